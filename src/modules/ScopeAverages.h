#pragma once

#include "engine/interface/KindDisplayParts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// A panel scope drawn from the kind state's two 48-entry histories (ScopeHistory): two signals averaged
// over groups of samples, one entry per group in each history.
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

    // Adds one sample of each signal; a full group appends its averages to `scope`'s histories.
    void add (ScopeHistory& scope, float first, float second) noexcept
    {
        firstSum += (double)first;
        secondSum += (double)second;
        if (++counted < groupLength)
            return;
        scope.push ((float)(firstSum / counted), (float)(secondSum / counted));
        counted = 0;
        firstSum = secondSum = 0.0;
    }

    std::int32_t groupLength = 1;
    std::int32_t counted = 0;
    double firstSum = 0.0;
    double secondSum = 0.0;
};
} // namespace tessivane
