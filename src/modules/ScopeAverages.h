#pragma once

#include "engine/interface/RuntimeDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// A panel scope drawn from the runtime's two 48-entry histories: two signals averaged over groups of
// samples, one entry per group in each history.
namespace tessivane
{
struct ScopeAverages
{
    // Groups of `groupsPerSecond` per second at `sampleRate` (at least one sample each).
    ScopeAverages (double sampleRate, double groupsPerSecond) noexcept
        : groupLength (
              std::max (1, (int)std::lround ((std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : 44100.0) /
                                             groupsPerSecond)))
    {
    }

    // Adds one sample of each signal; a full group appends its averages to `display`'s histories.
    void add (RuntimeDisplay& display, float first, float second) noexcept
    {
        firstSum += (double)first;
        secondSum += (double)second;
        if (++counted < groupLength)
            return;
        display.pushScopeHistory ((float)(firstSum / counted), (float)(secondSum / counted));
        counted = 0;
        firstSum = secondSum = 0.0;
    }

    std::int32_t groupLength = 1;
    std::int32_t counted = 0;
    double firstSum = 0.0;
    double secondSum = 0.0;
};
} // namespace tessivane
