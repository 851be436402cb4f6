// The Wavetable Filter with tables whose filter taps the test sets: a single tap anywhere on the
// warped line is an all-pass (flat magnitude), Mix 0 is the dry input, Position picks and blends
// frames, and FREQ moves the base frequency an octave per unit.

#include "PatchPlayer.h"
#include "SignalMeasures.h"

#include "modules/filters/WavetableFilter.h"
#include "wavetables/Wavetable.h"

#include <gtest/gtest.h>

namespace tessivane::wavetable_filter_test
{
namespace
{
using namespace measures;

constexpr double rate = 48000.0;

// A table of `frames` frames whose taps are set by the test.
std::shared_ptr<Wavetable> tableWithTaps (int frames)
{
    std::vector<float> samples ((size_t)(frames * Wavetable::frameLength));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * sineAt (1.0, Wavetable::frameLength, (int)(i % Wavetable::frameLength));
    auto table = std::make_shared<Wavetable> (*makeWavetable ("taps", samples));
    for (auto& taps : table->formants)
        taps.fill (0.0f);
    return table;
}

std::vector<float> render (const Wavetable& table, WavetableFilterSettings settings, double frequency, int samples)
{
    WavetableFilterState state{rate};
    std::vector<float> out;
    for (int i = 0; i < samples; ++i)
    {
        const float x = 0.5f * sineAt (frequency, rate, i);
        out.push_back (state.process (&table, settings, x, x).first);
    }
    return out;
}

TEST (WavetableFilter, OneTapOnTheWarpedLineIsAnAllPass)
{
    auto table = tableWithTaps (1);
    for (const size_t tap : {size_t{0}, size_t{1}, size_t{17}, size_t{63}})
    {
        table->formants[0].fill (0.0f);
        table->formants[0][tap] = 1.0f;
        for (const double frequency : {200.0, 3000.0, 15000.0})
        {
            auto out = render (*table, {0.0f, 1200.0f, 1.0f}, frequency, (int)rate / 2);
            out.erase (out.begin(), out.begin() + (long)(rate / 8));
            EXPECT_NEAR (decibels (amplitudeAt (out, frequency, rate) / 0.5), 0.0, 0.05)
                << "tap " << tap << ", " << frequency << " Hz";
        }
    }
}

TEST (WavetableFilter, MixZeroPassesTheInputUnchanged)
{
    auto table = tableWithTaps (2);
    table->formants[1][5] = 0.7f;
    WavetableFilterState state{rate};
    for (int i = 0; i < 1000; ++i)
    {
        const float x = 0.3f * sineAt (700.0, rate, i), y = -0.2f * sineAt (300.0, rate, i);
        const auto [l, r] = state.process (table.get(), {1.0f, 900.0f, 0.0f}, x, y);
        ASSERT_EQ (l, x);
        ASSERT_EQ (r, y);
    }
}

TEST (WavetableFilter, PositionOneUsesTheLastFrameAndBetweenFramesBlends)
{
    auto table = tableWithTaps (3);
    table->formants[2][0] = 0.25f; // last frame: the dry line at a quarter
    table->formants[1][0] = 0.75f;
    auto last = render (*table, {1.0f, 1200.0f, 1.0f}, 500.0, 4800);
    EXPECT_FLOAT_EQ (last.back(), 0.25f * 0.5f * sineAt (500.0, rate, 4799));
    // Position 0.75 is halfway between frames 1 and 2: (0.75 + 0.25) / 2.
    auto between = render (*table, {0.75f, 1200.0f, 1.0f}, 500.0, 4800);
    EXPECT_FLOAT_EQ (between.back(), 0.5f * 0.5f * sineAt (500.0, rate, 4799));
}

TEST (WavetableFilter, FrequencyInputMovesTheBaseFrequencyOneOctavePerUnit)
{
    EXPECT_FLOAT_EQ (wavetableFilterFrequency (1200.0f, 1.0f, rate), 2400.0f);
    EXPECT_FLOAT_EQ (wavetableFilterFrequency (1200.0f, -2.0f, rate), 300.0f);
    EXPECT_FLOAT_EQ (wavetableFilterFrequency (1200.0f, 9.0f, rate), 16000.0f);
    EXPECT_FLOAT_EQ (wavetableFilterFrequency (1200.0f, 9.0f, 22050.0), 9922.5f);
    // The warping puts the base frequency where the unwarped line has an eighth of the rate.
    EXPECT_NEAR (wavetableFilterWarp ((float)rate / 8.0f, rate), 0.0f, 1.0e-6f);
    EXPECT_LT (wavetableFilterWarp (1200.0f, rate), 0.0f);
}
// The tap gains ramp over 1 ms and Position and Frequency glide over 30 ms, each taken to the nearest
// whole sample with halves to the even neighbour.
TEST (WavetableFilter, RampLengthsRoundHalvesToEven)
{
    struct Case
    {
        double rate;
        std::int32_t taps, glide;
    };
    for (const auto c :
         {Case{44100.0, 44, 1323}, Case{44500.0, 44, 1335}, Case{45500.0, 46, 1365}, Case{48000.0, 48, 1440}})
    {
        const WavetableFilterState state{c.rate};
        EXPECT_EQ (state.rampLength, c.taps) << c.rate;
        EXPECT_EQ (state.glideLength, c.glide) << c.rate;
    }
}

// Position glides linearly and Frequency geometrically, landing exactly on the new values.
TEST (WavetableFilter, PositionAndFrequencyGlideOverThirtyMilliseconds)
{
    WavetableFilterState state{rate}; // 1440 samples
    state.takeParameters (0.2f, 1000.0f, false);
    EXPECT_EQ (state.advanceParameters(), (std::pair{0.2f, 1000.0f})) << "the first values are taken at once";
    state.takeParameters (0.8f, 4000.0f, false);
    for (int i = 1; i < 720; ++i)
        state.advanceParameters();
    const auto [position, frequency] = state.advanceParameters();
    EXPECT_NEAR (position, 0.5f, 1e-5f);
    EXPECT_NEAR (frequency, 2000.0f, 0.01f);
    for (int i = 721; i < 1440; ++i)
        state.advanceParameters();
    EXPECT_EQ (state.advanceParameters(), (std::pair{0.8f, 4000.0f}));
    state.takeParameters (0.3f, 500.0f, true);
    EXPECT_EQ (state.advanceParameters(), (std::pair{0.3f, 500.0f})) << "a morph moves them at once";
}

// In a playing patch the glide starts when a new graph brings new parameter values.
TEST (WavetableFilter, ANewGraphGlidesToItsPosition)
{
    test::PatchPlayer player (rate, 48);
    player.add (1, kinds::wavetableFilter).parameters[0] = 0.2f;
    player.showPanels();
    player.start();
    player.record (1, 0, 480);
    const auto livePosition = [&] { return player.node (1)->runtime->liveValues[0]; };
    EXPECT_FLOAT_EQ (livePosition(), 0.2f);

    player.module (1).parameters[0] = 0.8f;
    player.rebuild();
    player.record (1, 0, 720);
    EXPECT_NEAR (livePosition(), 0.5f, 1e-5f);
    player.record (1, 0, 720);
    EXPECT_FLOAT_EQ (livePosition(), 0.8f);
}
} // namespace
} // namespace tessivane::wavetable_filter_test
