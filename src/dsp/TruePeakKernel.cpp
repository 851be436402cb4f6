/*
 * Builds the fractional-position kernels at run time and applies them to a window of samples. The
 * raw tap formula feeds a normalising pass, whose results give both the bounds and the folded
 * tables; interpolation then reads only those tables.
 */
#include "dsp/TruePeakKernel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
using Kernel = std::array<double, TruePeakKernel::taps>;

Kernel normalisedKernel (int eighths)
{
    Kernel h{};
    double sum = 0.0;
    for (int j = 0; j < TruePeakKernel::taps; ++j)
        sum += h[(size_t)j] = truePeakKernelTap (eighths, j);
    for (auto& tap : h)
        tap /= sum;
    return h;
}

TruePeakKernel makeKernel()
{
    TruePeakKernel kernel;
    double largestRatio = 1.0;
    for (int eighths = 1; eighths <= 7; ++eighths)
    {
        const auto h = normalisedKernel (eighths);
        double absolute = 0.0, total = 0.0;
        for (double tap : h)
        {
            absolute += std::abs (tap);
            total += tap;
        }
        largestRatio = std::max (largestRatio, absolute / total);

        // Summation by parts against the linear interpolation of taps 23 and 24.
        const double p = eighths / 8.0;
        // Both tap sets sum to 1, so the running difference ends near 0 and the interpolation
        // error is a sum of running differences times sample-to-sample steps. Adding their
        // magnitudes therefore gives the bound.
        double partial = 0.0, deviation = 0.0;
        for (int j = 0; j < TruePeakKernel::taps; ++j)
        {
            const double linear = j == 23 ? 1.0 - p : j == 24 ? p : 0.0;
            partial += h[(size_t)j] - linear;
            deviation += std::abs (partial);
        }
        kernel.linearDeviationBound = std::max (kernel.linearDeviationBound, deviation);

        // Kernels 5 to 7 count towards both bounds but are not stored, being mirrors: k = 1, j =
        // 24 has e = 0.875, and k = 7, j = 23 has e = -0.875.
        if (eighths <= 4)
            for (int j = 0; j < TruePeakKernel::halfTaps; ++j)
            {
                const double near = h[(size_t)j], far = h[(size_t)(TruePeakKernel::taps - 1 - j)];
                kernel.even[(size_t)eighths - 1][(size_t)j] = (near + far) / 2.0;
                kernel.odd[(size_t)eighths - 1][(size_t)j] = (near - far) / 2.0;
            }
    }
    kernel.armingThreshold = TruePeakKernel::ceilingMargin / largestRatio;
    return kernel;
}
} // namespace

double truePeakKernelTap (int eighths, int tap) noexcept
{
    // For eighths 1..7 this is never a whole number, so the division below never meets 0; its
    // magnitude stays within 23.875, inside the window's half-width of 24.
    const double e = (double)tap - (eighths / 8.0 + 23.0);
    const double sinc = std::sin (std::numbers::pi * e) / (std::numbers::pi * e);
    const double window =
        0.42 + 0.5 * std::cos (std::numbers::pi * e / 24.0) + 0.08 * std::cos (2.0 * std::numbers::pi * e / 24.0);
    return sinc * window;
}

std::array<double, 7> TruePeakKernel::interpolate (const double* window) const noexcept
{
    std::array<double, halfTaps> sums{}, differences{};
    for (int j = 0; j < halfTaps; ++j)
    {
        sums[(size_t)j] = window[j] + window[taps - 1 - j];
        differences[(size_t)j] = window[j] - window[taps - 1 - j];
    }
    std::array<double, 7> points{};
    for (size_t phase = 0; phase < 4; ++phase)
    {
        double e = 0.0, o = 0.0;
        for (size_t j = 0; j < (size_t)halfTaps; ++j)
        {
            e += even[phase][j] * sums[j];
            o += odd[phase][j] * differences[j];
        }
        // Phase 3 writes points[3] twice; at p = 1/2 the odd half vanishes apart from rounding, so
        // both values agree.
        points[phase] = e + o;     // p = (phase + 1) / 8
        points[6 - phase] = e - o; // 1 - p
    }
    return points;
}

const TruePeakKernel& buildTruePeakKernel()
{
    static const TruePeakKernel kernel = makeKernel();
    return kernel;
}
} // namespace tessivane
