#pragma once

#include "catalogue/ModuleDefinition.h"

#include <algorithm>

namespace tessivane::sample_region
{
// A Sample Player plays from `start` to `end` (proportions of the sample), and every edit keeps the
// start a small gap below the end.
inline constexpr Kind kind = kinds::samplePlayer;
inline constexpr int start = 3;
inline constexpr int end = 4;
inline constexpr float gap = 0.000001f;

// The highest start that stays below `endValue`.
inline float highestStart (float endValue) noexcept
{
    return std::max (endValue - gap, 0.0f);
}

// The lowest end above `startValue`.
inline float lowestEnd (float startValue) noexcept
{
    return std::min (startValue + gap, 1.0f);
}

// `endValue` raised above `startValue` where it is not, and never past 1.
inline float endAbove (float endValue, float startValue) noexcept
{
    return std::min (std::max (endValue, lowestEnd (startValue)), 1.0f);
}

// `startValue` lowered below `endValue` where it is not.
inline float startBelow (float startValue, float endValue) noexcept
{
    return std::min (startValue, highestStart (endValue));
}
} // namespace tessivane::sample_region
