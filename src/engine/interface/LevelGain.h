#pragma once

#include <cmath>

namespace tessivane
{
// A level in dB as a gain; -100 dB and below is silence.
inline float decibelsToGain (float decibels) noexcept
{
    return decibels <= -100.0f ? 0.0f : (float)std::pow (10.0, (double)decibels / 20.0);
}
} // namespace tessivane
