#pragma once

#include <algorithm>
#include <cmath>

namespace tessivane
{
// The cubic ease 3t² - 2t³ from 0 to 1, with t held to 0 .. 1: crossfades and soft thresholds.
inline float smoothstep (float t) noexcept
{
    t = std::clamp (t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Zero for a magnitude below `threshold`: decaying filter state settles on exact zero instead of
// running on through denormals. Each caller names the threshold its state's scale allows.
template <typename Value>
Value flushedBelow (Value value, Value threshold) noexcept
{
    return std::abs (value) < threshold ? Value{0} : value;
}
} // namespace tessivane
