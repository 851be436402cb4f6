#pragma once

#include "catalogue/ModuleDefinition.h"

#include <array>
#include <cstdint>

namespace tessivane
{
// The notes a Random Notes module may draw: every MIDI note of its range, ascending and at most once,
// that its keyboard filter lets through once transposed. The notes are held untransposed, since the
// transpose is applied when a note plays. The list remembers the values it was built from, so an
// update with the same ones leaves it as it is. Plain data: a node carries it to the audio thread.
struct NoteCandidateList
{
    static constexpr int capacity = 128;

    std::array<std::uint8_t, capacity> notes{};
    float noteMin = 0.0f;
    float noteMax = 0.0f;
    float transpose = 0.0f;
    std::uint32_t mask = 0;
    std::int32_t count = 0;
    bool built = false;

    // Rebuilds the list from the module's note range and transpose (parameters 1 to 3; the velocity
    // range, 4 and 5, never excludes a note) and the pitch-class mask (bit k = pitch class k from C),
    // unless it was built from these very values.
    void update (const std::array<float, maxParametersPerModule>& parameters, std::uint32_t pitchClassMask) noexcept;
};
} // namespace tessivane
