#pragma once

#include "engine/interface/KindDisplayParts.h"
#include "engine/interface/RuntimeDisplay.h"

#include <array>
#include <cstdint>

// What the VCA's display draws of its output: a history of 48 entries over two seconds (each the
// sample of largest magnitude in its group, sign kept, so an audio signal shows its swing rather than
// an average of zero), the trace's head position, which runs once across the history in the time it
// spans, and the output peaks. Written only while the editor shows the module.
namespace tessivane
{
struct VcaTrace
{
    static constexpr double groupsPerSecond = 24.0;

    void setUp (double sampleRate) noexcept;

    // One run of output samples, left and right (the right may be the left).
    void addRun (ScopeHistory& scope, RuntimeDisplay& display, std::array<float, 3>& peaks, const float* left,
                 const float* right, int count) noexcept;
    // A run whose outputs hold one value each.
    void addHeld (ScopeHistory& scope, RuntimeDisplay& display, std::array<float, 3>& peaks, float left, float right,
                  int count) noexcept;

    std::int32_t groupLength = 1;
    std::int32_t counted = 0;
    float loudest = 0.0f; // the sample of largest magnitude in the group so far
    double phaseStep = 0.0;

private:
    void advancePhase (RuntimeDisplay& display, int count) const noexcept;
};
} // namespace tessivane
