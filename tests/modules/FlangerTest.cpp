// The Flanger: the sweep of its bucket-brigade delay, its stereo offset, its tone tilt, bounded
// regeneration of either polarity, an exact dry path, and its reset.

#include "PatchPlayer.h"

#include "modules/effects/Flanger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tessivane::flanger_test
{
namespace
{
// Most tests build a FlangerState at 48 kHz and feed it one stereo pair per process call, which
// overwrites the pair with the output. They then judge either that output or the state's own
// members: the delay of its line, the phases of its lfo and its two tone filters. The last test
// instead runs the module inside a PatchPlayer, so that knobs, a cable and the host tempo together
// decide the rate it reads back from the same kind of state.
constexpr double rate = 48000.0;

TEST (Flanger, CentreAndDepthSetTheSweptDelay)
{
    struct Case
    {
        float centre, depth;
        double shortestMs, longestMs;
    };
    // At centre 1 the extremes of 0.1 and 11.9 ms put the middle at 6 ms with a swing of 5.9 ms.
    // Depth 0 leaves no swing, so both extremes equal the centre delay.
    const Case cases[] = {
        {0.5f, 1.0f, 0.1, 6.0},  // a = 3.05 ms, swinging by 2.95 ms either way
        {1.0f, 1.0f, 0.1, 11.9}, // the longest sweep
        {0.5f, 0.0f, 3.05, 3.05},
    };
    for (const auto& c : cases)
    {
        FlangerState state (rate);
        FlangerSettings controls;
        controls.centre = c.centre;
        controls.depth = c.depth;
        // At 5 Hz a sweep lasts 9600 samples, so the 0.8 s measured after the first 0.2 s holds
        // about four sweeps and meets both extremes.
        controls.rate = 5.0f;
        controls.mix = 1.0f;
        float shortest = 1.0e9f, longest = 0.0f;
        for (int i = 0; i < (int)rate; ++i)
        {
            float pair[2] = {};
            state.process (controls, pair);
            if (i > (int)(0.2 * rate)) // once the centre and depth ramps have settled
            {
                shortest = std::min (shortest, state.line.delay());
                longest = std::max (longest, state.line.delay());
            }
        }
        // The delay is read in samples: 0.1 ms is 4.8 samples and 11.9 ms is 571.2.
        EXPECT_NEAR (shortest, c.shortestMs * 0.001 * rate, 0.1) << c.centre << " " << c.depth;
        EXPECT_NEAR (longest, c.longestMs * 0.001 * rate, 0.1) << c.centre << " " << c.depth;
    }
}

TEST (Flanger, WidthOffsetsTheRightSweepAndResetKeepsTheOffset)
{
    FlangerState state (rate);
    FlangerSettings controls;
    controls.width = 1.0f;
    for (int i = 0; i < 1000; ++i)
    {
        float pair[2] = {0.5f, 0.5f};
        state.process (controls, pair);
    }
    // Each phase may have wrapped on its own, and fmod keeps the sign of its argument, so two full
    // turns are added first. A difference of -3/2 pi becomes 5/2 pi, which reduces to the quarter
    // turn expected for width 1.
    const double offset =
        std::fmod (state.lfo.phases[1] - state.lfo.phases[0] + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
    EXPECT_NEAR (offset, std::numbers::pi / 2.0, 1e-9);

    state.reset();
    EXPECT_EQ (state.lfo.phases[0], 0.0);
    EXPECT_NEAR (state.lfo.phases[1], std::numbers::pi / 2.0, 1e-12);
    // The line forgot what it heard: silence in, silence out.
    controls.mix = 1.0f;
    // 2000 samples, about 42 ms, outlast even the 11.9 ms sweep above, so any 0.5 left in the line
    // would come out within the loop.
    for (int i = 0; i < 2000; ++i)
    {
        float pair[2] = {};
        state.process (controls, pair);
        ASSERT_EQ (pair[0], 0.0f) << i;
    }
}

TEST (Flanger, RegenerationOfEitherPolarityStaysBoundedAndMixZeroIsDry)
{
    for (const float regen : {-1.0f, 1.0f})
    {
        FlangerState state (rate);
        FlangerSettings controls;
        controls.regen = regen;
        controls.mix = 1.0f;
        controls.depth = 1.0f;
        // A fixed seed gives both polarities the same noise, and the unsigned arithmetic wraps by
        // definition.
        std::uint32_t noise = 12345;
        float loudest = 0.0f;
        for (int i = 0; i < 2 * (int)rate; ++i)
        {
            noise = noise * 1664525u + 1013904223u;
            // The shift leaves 24 bits, so the quotient runs from 0 to just under 2 and x from -1
            // to just under 1. After 4800 samples the input is silent, and the remaining 1.9 s
            // show what regeneration does alone.
            const float x = i < (int)rate / 10 ? (float)(noise >> 8) / 8388608.0f - 1.0f : 0.0f;
            float pair[2] = {x, x};
            state.process (controls, pair);
            // This must come before the maximum: comparisons with NaN are false, so std::max would
            // keep the old loudest and hide it.
            ASSERT_TRUE (std::isfinite (pair[0]) && std::isfinite (pair[1]));
            loudest = std::max ({loudest, std::abs (pair[0]), std::abs (pair[1])});
        }
        EXPECT_LT (loudest, 3.0f) << regen;
        // The lower bound keeps a silent wet path from passing as a bounded one.
        EXPECT_GT (loudest, 0.05f) << regen;
    }

    // A fresh state must be dry from its very first sample, so mix 0 may not be reached by a ramp.
    // The right channel carries half the left, which would expose swapped or blended channels.
    FlangerState state (rate);
    FlangerSettings dry;
    dry.mix = 0.0f;
    for (int i = 0; i < 1000; ++i)
    {
        const float x = (float)std::sin (0.01 * i);
        float pair[2] = {x, 0.5f * x};
        state.process (dry, pair);
        ASSERT_EQ (pair[0], x);
        ASSERT_EQ (pair[1], 0.5f * x);
    }
}

TEST (Flanger, ToneTiltsTheShelvesAgainstEachOther)
{
    // Tone 0: the line hears highs 20 dB down and its output is lifted by 20 dB; tone 0.5 is flat.
    for (const auto& [tone, emphasisDb] : {std::pair{0.0f, -20.0}, {0.5f, 0.0}, {1.0f, 20.0}})
    {
        FlangerState state (rate);
        FlangerSettings controls;
        controls.tone = tone;
        float pair[2] = {};
        // One silent call hands the tone setting to the state before its two filters are driven
        // directly, since the loop below bypasses process.
        state.process (controls, pair);
        std::array<float, 2> peaks{};
        for (int i = 0; i < (int)rate / 4; ++i)
        {
            // 12 kHz is a quarter of the rate, so x steps through 0, 0.01, 0, -0.01 and its
            // sampled peak is the full 0.01 used as the reference.
            const float x = 0.01f * (float)std::sin (2.0 * std::numbers::pi * 12000.0 * i / rate);
            // Both filters get the same x rather than running in series, where their opposite
            // gains would cancel.
            const float pre = state.emphasis.processSample (0, x), post = state.deEmphasis.processSample (0, x);
            if (i > (int)rate / 8)
            {
                peaks[0] = std::max (peaks[0], std::abs (pre));
                peaks[1] = std::max (peaks[1], std::abs (post));
            }
        }
        // At tone 0 a peak of 0.001 gives 20 log10 (0.1) = -20 dB here, and the other filter's 0.1
        // gives +20 dB.
        EXPECT_NEAR (20.0 * std::log10 (peaks[0] / 0.01), emphasisDb, 0.5) << tone;
        EXPECT_NEAR (20.0 * std::log10 (peaks[1] / 0.01), -emphasisDb, 0.5) << tone;
    }
}
// The module's rate, as its processor plays it: free, the knob scaled by the RATE input and held to
// 0.001..32 Hz; synced, one cycle per division at the block's tempo.
TEST (Flanger, RateFollowsItsOwnSyncSwitch)
{
    struct Case
    {
        const char* name;
        float sync, division, freeRate, rateInput;
        double tempo, expected;
    };
    // A 1/1 at 120 is four beats of 0.5 s, hence 0.5 Hz; a 1/64 at 300 lasts 12.5 ms, or 80 Hz
    // before the limit. The synced rows set the knob to 7 Hz, which none of them expects, so a
    // rate taken from the knob would fail.
    const std::vector<Case> cases{
        {"free", 0.0f, 3.0f, 0.4f, 0.0f, 120.0, 0.4},
        {"free, held to 32 Hz", 0.0f, 3.0f, 16.0f, 0.5f, 120.0, 32.0},
        {"free, held to 0.001 Hz", 0.0f, 3.0f, 0.002f, -0.5f, 120.0, 0.001},
        {"1/1 at 120: one cycle a bar", 1.0f, 3.0f, 7.0f, 0.0f, 120.0, 0.5},
        {"8/1 at 20", 1.0f, 0.0f, 7.0f, 0.0f, 20.0, 20.0 / (32.0 * 60.0)},
        {"1/64 at 300, held to 32 Hz", 1.0f, 20.0f, 7.0f, 0.0f, 300.0, 32.0},
    };
    for (const auto& c : cases)
    {
        test::PatchPlayer player (rate, 64);
        player.add (1, kinds::audioInput);
        player.add (2, kinds::flanger);
        player.set (2, "sync", c.sync);
        player.set (2, "division", c.division);
        player.set (2, "rate", c.freeRate);
        player.connect (1, 1, 2, 2); // the host's right channel into RATE
        player.hostLeft.assign (64, 0.0f);
        player.hostRight.assign (64, c.rateInput);
        player.transport.tempo = c.tempo;
        player.start();
        // One block is enough for the processor to work out the rate that is read from its state
        // below.
        player.record (2, 0, 64);
        const auto* state = player.node (2)->runtime->kindStateAs<FlangerState>();
        ASSERT_NE (state, nullptr);
        EXPECT_NEAR (state->cachedRate, c.expected, 1e-6) << c.name;
    }
}
} // namespace
} // namespace tessivane::flanger_test
