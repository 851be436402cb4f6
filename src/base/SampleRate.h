#pragma once

#include <cmath>

namespace tessivane
{
// The rate that set-ups run at: one that is not a positive finite number (a host that has not said,
// a broken device) counts as 44100 Hz.
inline double usableSampleRate (double sampleRate) noexcept
{
    return std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : 44100.0;
}
} // namespace tessivane
