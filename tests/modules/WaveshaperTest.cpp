// The Waveshaper measured with sines: transparent (apart from its DC blocker) with no drive and no
// fold, harmonics once driven (odd only unless asymmetric), and an antiderivative whose slope is the
// transfer curve it anti-aliases.

#include "SignalMeasures.h"

#include "modules/effects/Waveshaper.h"
#include "modules/effects/WaveshaperCurve.h"

#include <gtest/gtest.h>

namespace tessivane::waveshaper_test
{
namespace
{
using namespace measures;

constexpr double rate = 48000.0;

std::vector<float> shapeSine (WaveshaperSettings settings, double frequency, float amplitude, int samples = (int)rate)
{
    WaveshaperState state{rate};
    std::vector<float> out;
    for (int i = 0; i < samples; ++i)
    {
        const float x = amplitude * sineAt (frequency, rate, i);
        float pair[2] = {x, x};
        state.process (settings, false, pair);
        out.push_back (pair[0]);
    }
    out.erase (out.begin(), out.begin() + samples / 4);
    return out;
}

TEST (Waveshaper, NoDriveAndNoFoldIsTransparentApartFromTheDcBlocker)
{
    WaveshaperSettings clean{0.0f, 0.0f, 1.0f, 1.0f, false};
    for (const double frequency : {100.0, 1000.0, 5000.0})
    {
        const auto out = shapeSine (clean, frequency, 0.8f);
        // On a straight line the antiderivative step averages neighbouring samples: a gain of
        // cos (pi f / fs), -0.47 dB at 5 kHz, nothing else.
        const double averaging = decibels (std::cos (std::numbers::pi * frequency / rate));
        EXPECT_NEAR (decibels (amplitudeAt (out, frequency, rate) / 0.8), averaging, 0.02) << frequency << " Hz";
        EXPECT_LT (decibels (amplitudeAt (out, 3.0 * frequency, rate) / 0.8), -80.0) << frequency << " Hz";
    }

    // A constant is blocked: 5 Hz, so gone within half a second.
    WaveshaperState state{rate};
    float pair[2] = {};
    for (int i = 0; i < (int)rate / 2; ++i)
    {
        pair[0] = pair[1] = 0.5f;
        state.process (clean, false, pair);
    }
    EXPECT_LT (std::abs (pair[0]), 0.001f);
}

TEST (Waveshaper, DriveAddsOddHarmonicsAndAsymmetryAddsEvenOnes)
{
    const auto symmetric = shapeSine ({1.0f, 0.0f, 1.0f, 1.0f, false}, 500.0, 0.8f);
    EXPECT_GT (decibels (amplitudeAt (symmetric, 1500.0, rate)), -30.0);
    EXPECT_LT (decibels (amplitudeAt (symmetric, 1000.0, rate)), -80.0);
    EXPECT_LT (peak (symmetric), 2.0f);

    const auto asymmetric = shapeSine ({1.0f, 0.0f, 1.0f, 1.0f, true}, 500.0, 0.8f);
    EXPECT_GT (decibels (amplitudeAt (asymmetric, 1000.0, rate)), -40.0);
}

TEST (Waveshaper, AntiderivativeSlopeIsTheTransferCurve)
{
    for (const bool asymmetric : {false, true})
        for (const auto& [drive, fold] : {std::pair{0.0f, 0.0f}, {0.5f, 0.0f}, {0.3f, 0.6f}, {1.0f, 1.0f}})
        {
            const auto curve = WaveshaperCurve::make (drive, fold);
            for (const float x : {-1.5f, -0.7f, -0.2f, 0.15f, 0.6f, 1.2f})
            {
                const float h = 1.0e-3f;
                const float slope = (waveshaperAntiderivative (curve, asymmetric, x + h) -
                                     waveshaperAntiderivative (curve, asymmetric, x - h)) /
                                    (2.0f * h);
                EXPECT_NEAR (slope, waveshaperTransfer (curve, asymmetric, x), 0.03f)
                    << "drive " << drive << ", fold " << fold << ", asymmetric " << asymmetric << ", x " << x;
            }
            // Both halves meet at 0.
            EXPECT_NEAR (waveshaperAntiderivative (curve, asymmetric, 1.0e-6f),
                         waveshaperAntiderivative (curve, asymmetric, -1.0e-6f), 1.0e-4f);
        }
}

TEST (Waveshaper, HostileInputsLeaveFiniteOutputs)
{
    WaveshaperState state{rate};
    const WaveshaperSettings hot{1.0f, 1.0f, 0.3f, 0.7f, true};
    for (const float x : {1.0e30f, -1.0e30f, 3.0e38f, 0.5f, -0.5f, 0.0f})
    {
        float pair[2] = {x, -x};
        state.process (hot, true, pair);
        EXPECT_TRUE (std::isfinite (pair[0]) && std::isfinite (pair[1])) << x;
    }
}
} // namespace
} // namespace tessivane::waveshaper_test
