#pragma once

#include <array>

// The interpolation kernels of the true-peak detector: 48-tap Blackman-windowed sincs for the points
// k/8 of the way between the two centre samples of a 48-sample window (k = 1..7), each normalised to
// unity gain at DC. The positions p and 1 - p are mirror images, so each of p = 1/8 .. 4/8 is stored as
// its even and odd halves and evaluates both positions at once. Built once per process.
namespace tessivane
{
struct TruePeakKernel
{
    static constexpr int taps = 48;
    static constexpr int halfTaps = taps / 2;
    static constexpr double ceilingMargin = 0.9803921568617647; // 1 / 1.02

    // [phase 0..3 for p = 1/8..4/8][j = 0..23]: (h (j) + h (47 - j)) / 2 and (h (j) - h (47 - j)) / 2.
    std::array<std::array<double, halfTaps>, 4> even{}, odd{};
    // A sample above this (relative to the ceiling) may have neighbouring points near the ceiling:
    // ceilingMargin over the largest ratio of absolute tap sum to tap sum.
    double armingThreshold = 1.0;
    // |interpolated point - linear interpolation of the centre samples| <= bound x the largest step
    // between neighbouring samples of the window.
    double linearDeviationBound = 0.0;

    // The seven points between window[23] and window[24], in order.
    std::array<double, 7> interpolate (const double* window) const noexcept;
};

// The kernel's tap k/8 of the way (k = 1..7) for tap j (0..47), before normalisation.
double truePeakKernelTap (int eighths, int tap) noexcept;

// The shared kernels, built on first use (thread-safe).
const TruePeakKernel& buildTruePeakKernel();
} // namespace tessivane
