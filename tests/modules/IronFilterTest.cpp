// The Iron VCF measured with sines and pings: a two-pole low-pass for small signals, a ping that rings
// it once per rising edge, silence for silence, and a level that mutes at -100 dB.

#include "SignalMeasures.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "modules/filters/IronFilter.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace tessivane::iron_filter_test
{
namespace
{
using namespace measures;

constexpr double rate = 48000.0;

IronFilterBlock cleanBlock()
{
    IronFilterBlock block;
    block.resonance = 0.0f;
    block.drive = 0.0f;
    block.instability = 0.0f;
    block.asymmetry = 0.0f;
    block.level = 0.0f;
    return block;
}

std::vector<float> lowPassOf (const IronFilterBlock& block, double frequency, float amplitude, int samples)
{
    IronFilterChannel channel{rate, 1234u};
    std::vector<float> out;
    for (int i = 0; i < samples; ++i)
        out.push_back (processIronFilter (channel, false, block, amplitude * sineAt (frequency, rate, i)).lowPass);
    return out;
}

TEST (IronFilter, SmallSignalsSeeATwoPoleLowPass)
{
    auto block = cleanBlock();
    auto low = lowPassOf (block, 100.0, 0.01f, (int)rate);
    low.erase (low.begin(), low.begin() + 12000);
    EXPECT_NEAR (decibels (amplitudeAt (low, 100.0, rate) / 0.01), 0.0, 0.5);
    auto high = lowPassOf (block, 9600.0, 0.01f, (int)rate);
    high.erase (high.begin(), high.begin() + 12000);
    EXPECT_LT (decibels (amplitudeAt (high, 9600.0, rate) / 0.01), -30.0); // three octaves above 1.2 kHz
}

TEST (IronFilter, ARisingPingRingsTheFilterOnceAndHoldingItDoesNothingMore)
{
    auto block = cleanBlock();
    block.resonance = 0.8f;
    IronFilterChannel once{rate, 7u}, held{rate, 7u};
    std::vector<float> ringing;
    for (int i = 0; i < (int)rate / 2; ++i)
    {
        const auto a = processIronFilter (once, i == 100, block, 0.0f);
        const auto b = processIronFilter (held, i >= 100, block, 0.0f);
        ASSERT_EQ (a.bandPass, b.bandPass) << i;
        ringing.push_back (a.bandPass);
    }
    const std::vector<float> before (ringing.begin(), ringing.begin() + 100);
    EXPECT_EQ (peak (before), 0.0f); // silence in, silence out
    EXPECT_GT (peak (ringing), 0.01f);
}

TEST (IronFilter, LevelAtMinus100DecibelsMutes)
{
    auto block = cleanBlock();
    block.level = -100.0f;
    EXPECT_EQ (peak (lowPassOf (block, 300.0, 0.5f, 4800)), 0.0f);
}

TEST (IronFilter, FullResonanceAndHostileInputsStayFinite)
{
    IronFilterBlock block;
    block.resonance = 1.0f;
    block.drive = 1.0f;
    block.instability = 1.0f;
    block.asymmetry = -1.0f;
    IronFilterChannel channel{rate, 99u};
    for (const float x : {1.0e30f, -1.0e30f, std::nanf (""), 0.0f, 3.0f})
        for (int i = 0; i < 100; ++i)
        {
            const auto out = processIronFilter (channel, i % 7 == 0, block, x);
            ASSERT_TRUE (std::isfinite (out.lowPass) && std::isfinite (out.bandPass)) << x;
        }
}
// The noise that drives the instability starts from a fixed word for every module's first voice, and
// from a word of its own for each further voice.
TEST (IronFilter, NoiseStartsFromTheFixedWordOfItsVoice)
{
    for (const std::int32_t id : {1, 7, 300})
        for (const std::int32_t voice : {0, 1, 5})
        {
            const auto module = makeCatalogueModule (id, kinds::ironVcf, 0.0f, 0.0f);
            ModuleNode node;
            NodeRuntime runtime;
            makeIronFilterState (runtime, {module, node, rate, voice});
            const auto* state = runtime.kindStateAs<IronFilterState>();
            ASSERT_NE (state, nullptr);
            const auto expected = (std::uint32_t)voice * 0x9E3779B9u ^ 0x4723AB19u;
            EXPECT_EQ (state->left.noise, expected) << id << " " << voice;
            EXPECT_EQ (state->right.noise, expected);
        }
}

// The decimation kernel: a Blackman-windowed sinc whose stored taps are summed in double and divided
// by that sum (rounded to float) in single precision.
TEST (IronFilter, DecimationKernelIsTheNormalisedSingleprecisionSinc)
{
    std::array<float, 33> raw{};
    double sum = 0.0;
    for (int n = 0; n < 33; ++n)
    {
        const double pi = std::numbers::pi;
        const double w = 0.42 - 0.5 * std::cos (2.0 * pi * n / 32.0) + 0.08 * std::cos (4.0 * pi * n / 32.0);
        const double s = n == 16 ? 0.225 : std::sin (0.225 * pi * (n - 16)) / (pi * (n - 16));
        raw[(size_t)n] = (float)(s * w);
        sum += raw[(size_t)n];
    }
    const IronFilterChannel channel{rate, 1u};
    float total = 0.0f;
    for (size_t n = 0; n < 33; ++n)
    {
        EXPECT_EQ (channel.taps[n], raw[n] / (float)sum) << n;
        EXPECT_EQ (channel.taps[n], channel.taps[32 - n]) << n;
        total += channel.taps[n];
    }
    EXPECT_NEAR (total, 1.0f, 1e-6f);
}
} // namespace
} // namespace tessivane::iron_filter_test
