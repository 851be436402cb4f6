// The BBD Echo and the Chorus: how their times become clocks of the bucket-brigade line, their sweeps,
// their feedback and their mix.

#include "modules/effects/BbdEcho.h"
#include "modules/effects/Chorus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessivane::bbd_effects_test
{
namespace
{
constexpr double rate = 48000.0;

TEST (BbdEcho, TheTimeSetsTheClockAndTheClockTheDarkness)
{
    struct Case
    {
        float timeMs;
        double clock;
        float cutoff;
    };
    const Case cases[] = {
        {300.0f, 3413.3333, 1706.6667f},
        {1200.0f, 853.3333, 426.6667f},
        {20.0f, 51200.0, 0.49f * (float)rate}, // the anti-alias cutoff is held below the rate
    };
    for (const auto& c : cases)
    {
        BbdEchoState state (rate);
        BbdEchoSettings controls;
        controls.timeMs = c.timeMs;
        controls.modDepth = 0.0f;
        float pair[2] = {};
        state.process (controls, pair);
        EXPECT_NEAR (state.line.clock, c.clock, 0.01) << c.timeMs;
        EXPECT_NEAR (state.line.cutoff(), c.cutoff, 0.01f) << c.timeMs;
        EXPECT_NEAR (state.line.delay(), c.timeMs * 0.001f * (float)rate, 0.01f) << c.timeMs;
    }
}

TEST (BbdEcho, RepeatsAtItsTimeAndStaysBoundedAtFullFeedback)
{
    BbdEchoState state (rate);
    BbdEchoSettings controls;
    controls.timeMs = 100.0f;
    controls.modDepth = 0.0f;
    controls.feedback = 0.0f;
    controls.mix = 1.0f;
    controls.tone = 1.0f;
    std::vector<float> out;
    for (int i = 0; i < 9600; ++i)
    {
        float pair[2] = {i < 48 ? 0.5f : 0.0f, 0.0f};
        state.process (controls, pair);
        out.push_back (pair[0]);
    }
    const auto loudest =
        std::max_element (out.begin(), out.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
    // The burst's middle, 100 ms later, plus the chip filters' and the hold's delay of a few samples.
    EXPECT_NEAR ((double)(loudest - out.begin()), 4800.0 + 24.0, 40.0);

    // Feedback 1 with the tone open rings, but the line's saturation bounds it.
    BbdEchoState ringing (rate);
    controls.feedback = 1.0f;
    controls.timeMs = 50.0f;
    float late = 0.0f;
    for (int i = 0; i < 5 * (int)rate; ++i)
    {
        float pair[2] = {i < 480 ? 0.9f : 0.0f, i < 480 ? -0.9f : 0.0f};
        ringing.process (controls, pair);
        ASSERT_LE (std::abs (pair[0]), 1.0f) << i;
        ASSERT_LE (std::abs (pair[1]), 1.0f) << i;
        if (i > 4 * (int)rate)
            late = std::max (late, std::abs (pair[0]));
    }
    EXPECT_GT (late, 0.0f);
}

TEST (Chorus, ModelModeAndRateSetTheSweep)
{
    struct Case
    {
        bool laterModel;
        int mode;
        float multiplier, hertz;
    };
    const Case cases[] = {
        {true, 0, 1.0f, 0.513f}, {true, 0, 4.0f, 2.052f}, {false, 1, 1.0f, 0.67f},
        {true, 2, 1.0f, 9.75f},  {true, 7, 1.0f, 9.75f}, // a mode beyond the choices is held to "I+II"
        {false, -3, 1.0f, 0.4f},
    };
    for (const auto& c : cases)
    {
        ChorusState state (rate, 1, 0);
        ChorusSettings controls;
        controls.laterModel = c.laterModel;
        controls.mode = c.mode;
        controls.rateMultiplier = c.multiplier;
        state.process (controls, 0.0f, 0.0f);
        EXPECT_NEAR (state.lfoFrequency.value(), c.hertz, 1e-5f) << c.mode << " x" << c.multiplier;
    }
}

TEST (Chorus, MixGivesTheWetPathThreeDecibelsAndSilentNoiseRests)
{
    // Mix 0: dry only; the wet path is silent for the first 1.66 ms anyway, so a step shows the dry gain.
    for (const auto& [mix, dry] : {std::pair{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}})
    {
        ChorusState state (rate, 1, 0);
        ChorusSettings controls;
        controls.mix = mix;
        controls.noise = 0.0f;
        const auto seed = state.noise.state;
        const auto [left, right] = state.process (controls, 0.5f, 0.5f);
        EXPECT_NEAR (left, 0.5f * dry, 1e-6f) << mix;
        EXPECT_NEAR (right, 0.5f * dry, 1e-6f) << mix;
        EXPECT_EQ (state.noise.state, seed);
    }

    // A low tone comes through the wet path at +3 dB (the line and its filters pass it at unity).
    ChorusState state (rate, 1, 0);
    ChorusSettings controls;
    controls.mix = 1.0f;
    controls.noise = 0.0f;
    float peak = 0.0f;
    for (int i = 0; i < (int)rate; ++i)
    {
        const float x = 0.1f * (float)std::sin (2.0 * 3.14159265358979 * 200.0 * i / rate);
        const auto [left, right] = state.process (controls, x, x);
        if (i > (int)rate / 2)
            peak = std::max (peak, std::abs (left));
    }
    EXPECT_NEAR (peak / 0.1f, 1.4125375f, 0.1f);
}
} // namespace
} // namespace tessivane::bbd_effects_test
