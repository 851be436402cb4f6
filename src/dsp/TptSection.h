#pragma once

#include <cmath>
#include <numbers>

// One topology-preserving state-variable section in double precision: prewarped g, damping k and
// d = 1 / (1 + g (g + k)), with its two states; all three responses from one step.
namespace tessivane
{
struct TptSection
{
    double g = 0.0, k = 0.0, d = 1.0;
    double s1 = 0.0, s2 = 0.0;

    struct Outputs
    {
        double high, band, low;
    };

    void design (double newG, double newK) noexcept
    {
        g = newG;
        k = newK;
        d = 1.0 / (1.0 + g * (g + k));
    }

    // g for a frequency in Hz.
    static double prewarp (double frequency, double sampleRate) noexcept
    {
        return std::tan (std::numbers::pi * frequency / sampleRate);
    }

    Outputs run (double x) noexcept
    {
        const double high = (x - (k + g) * s1 - s2) * d;
        const double band = g * high + s1;
        const double low = g * band + s2;
        s1 = g * high + band;
        s2 = g * band + low;
        return {high, band, low};
    }

    void clear() noexcept { s1 = s2 = 0.0; }
};
} // namespace tessivane
