#pragma once

#include <cmath>

namespace tessivane
{
// One step of a one-pole glide toward `target`; the value lands on the target once a step no longer
// moves it or leaves it within 1e-7.
inline float glideToward (float value, float target, float coefficient) noexcept
{
    const float next = value + (target - value) * coefficient;
    return next == value || std::abs (next - target) <= 1.0e-7f ? target : next;
}
} // namespace tessivane
