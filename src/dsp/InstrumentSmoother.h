#pragma once

#include <cmath>

// The test instruments' parameter smoother: a one-pole glide in double precision that takes its
// first target at once and lands on the target once within 1e-9 of it.
namespace tessivane
{
struct InstrumentSmoother
{
    double value = 0.0;
    double coefficient = 1.0;
    bool initialised = false;

    void setTime (double seconds, double sampleRate) noexcept
    {
        coefficient = -std::expm1 (-1.0 / (seconds * sampleRate));
    }

    double next (double target) noexcept
    {
        if (!initialised)
        {
            initialised = true;
            return value = target;
        }
        value += (target - value) * coefficient;
        if (std::abs (target - value) < 1e-9)
            value = target;
        return value;
    }
};
} // namespace tessivane
