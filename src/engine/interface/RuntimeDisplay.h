#pragma once

#include <array>
#include <cstdint>

// What a module's processor leaves in its runtime for the editor besides its live values and activity
// lights; the publication copies it into the module's preview record at the end of every block. The
// kinds say what each field means for them. What only some kinds keep (a scope's histories, random
// step values) is in their kind states (KindDisplayParts.h).
namespace tessivane
{
struct RuntimeDisplay
{
    double phase = 0.0;
    double secondPhase = 0.0;
    float lfoValue = 0.0f;
    std::int32_t note = 0;
    std::int32_t state = 0;
    float level = 0.0f;
    float value = 0.0f;
    float gain = 0.0f;

    // The output kinds' bus meters, carried from block to block: a held peak pair and a mean-square pair.
    std::array<float, 2> busPeak{};
    std::array<float, 2> busMeanSquare{};
};
} // namespace tessivane
