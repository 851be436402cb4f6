// The true-peak detector's interpolation kernels and the bound that lets it skip them.

#include "dsp/TruePeakKernel.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tessivane::true_peak_kernel_test
{
namespace
{
TEST (TruePeakKernel, PointsOfAWindowedSincReconstructABandLimitedSignal)
{
    const auto& kernel = buildTruePeakKernel();
    // A sine at a fifth of the rate: every point between the centre samples is the sine itself.
    const double frequency = 0.2, phase = 0.3;
    // The kernel works on 48 samples and fills the gap between the middle pair, indices 23 and 24.
    std::array<double, 48> window{};
    for (int j = 0; j < 48; ++j)
        window[(size_t)j] = std::sin (2.0 * std::numbers::pi * frequency * j + phase);
    const auto points = kernel.interpolate (window.data());
    // Point k lies k eighths past sample 23 and is stored at k - 1: k = 4 reads points[3] and is
    // held against the sine at 23.5.
    for (int k = 1; k <= 7; ++k)
        EXPECT_NEAR (points[(size_t)k - 1], std::sin (2.0 * std::numbers::pi * frequency * (23.0 + k / 8.0) + phase),
                     2e-3)
            << k;
    EXPECT_GT (kernel.armingThreshold, 0.25);
    EXPECT_LT (kernel.armingThreshold, TruePeakKernel::ceilingMargin);
}

TEST (TruePeakKernel, LinearDeviationBoundHoldsForEveryWindow)
{
    const auto& kernel = buildTruePeakKernel();
    // The fixed seed gives the same 200 windows on each run, so a failure can be repeated.
    juce::Random random (11);
    for (int trial = 0; trial < 200; ++trial)
    {
        std::array<double, 48> window{};
        // Taken over the whole window, not just the centre pair, because the outer samples weigh
        // on the points too.
        double largestStep = 0.0;
        for (size_t j = 0; j < window.size(); ++j)
        {
            window[j] = random.nextDouble() * 2.0 - 1.0;
            if (j > 0)
                largestStep = std::max (largestStep, std::abs (window[j] - window[j - 1]));
        }
        const auto points = kernel.interpolate (window.data());
        for (int k = 1; k <= 7; ++k)
        {
            // The straight line between the centre pair: from 0.0 to 0.8, k = 2 gives 0.2.
            const double linear = window[23] + (window[24] - window[23]) * k / 8.0;
            ASSERT_LE (std::abs (points[(size_t)k - 1] - linear), kernel.linearDeviationBound * largestStep + 1e-12);
        }
    }
}

} // namespace
} // namespace tessivane::true_peak_kernel_test
