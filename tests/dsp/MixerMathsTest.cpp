/*
 * Checks the mixers' per-sample arithmetic against values worked out by hand: gain smoothing, pan
 * laws, limits on control values, the summing of control inputs and the four weights of an XY
 * position. Stateless functions are called directly, some from tables of cases, while the stateful
 * ones are stepped sample by sample. A fresh state takes its first targets at once, so a settled
 * value can be checked after a single step. Later steps on the same state start from what the
 * earlier ones left.
 */
#include "dsp/MixerMaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace tessivane::mixer_maths_test
{
namespace
{
constexpr double rate = 48000.0;

TEST (MixerSmoothing, ALevelStepReaches63PercentAfter5MsWithoutAJump)
{
    const float c = onePoleCoefficient (rate, mixerSmoothingSeconds);
    MixerChannelState channel;
    channel.step (0.0f, 1.0f, PanLaw::none, 0.0f, 0.0f, c); // set-up starts at the knob
    EXPECT_FLOAT_EQ (channel.effectiveGain, 0.0f);

    float first = 0.0f;
    for (int i = 0; i < 240; ++i) // 5 ms
    {
        channel.step (1.0f, 1.0f, PanLaw::none, 0.0f, 0.0f, c);
        if (i == 0)
            first = channel.effectiveGain;
    }
    // At 48 kHz, 240 samples are one 5 ms time constant, in which a one-pole covers 1 - 1/e =
    // 0.632 of the step. The first sample covers about 1/240 = 0.004 of it, well under the 0.01
    // limit.
    EXPECT_LT (first, 0.01f);
    EXPECT_NEAR (channel.effectiveGain, 1.0 - std::exp (-1.0), 0.002);
}

TEST (MixerSmoothing, LandsExactlyOnItsTarget)
{
    OnePoleSmoother smoother;
    smoother.next (0.0f, 0.5f);
    for (int i = 0; i < 100; ++i)
        smoother.next (0.3f, 0.5f);
    // Compared exactly on purpose: an approach that halves the distance each time could stay a
    // rounding step away from 0.3f for good.
    EXPECT_EQ (smoother.value, 0.3f);
}

struct PanCase
{
    PanLaw law;
    float pan;
    float left;
    float right;
};

class PanLaws : public ::testing::TestWithParam<PanCase>
{
};

TEST_P (PanLaws, GiveTheirSideGains)
{
    const auto& c = GetParam();
    const auto gains = panGains (c.law, c.pan);
    EXPECT_NEAR (gains.left, c.left, 1e-4);
    EXPECT_NEAR (gains.right, c.right, 1e-4);
}

// Equal power gives sqrt(0.5) on both sides at the centre, and a pan of 5 is held to 1. Balance
// only turns down the side panned away from, so -0.5 leaves the left at 1 and halves the right.
// With no law the pan is ignored.
INSTANTIATE_TEST_SUITE_P (
    Laws, PanLaws,
    ::testing::Values (PanCase{PanLaw::equalPower, 0.0f, 0.70710678f, 0.70710678f},
                       PanCase{PanLaw::equalPower, 1.0f, 0.0f, 1.0f}, PanCase{PanLaw::equalPower, -1.0f, 1.0f, 0.0f},
                       PanCase{PanLaw::equalPower, 5.0f, 0.0f, 1.0f}, PanCase{PanLaw::balance, -0.5f, 1.0f, 0.5f},
                       PanCase{PanLaw::balance, 0.5f, 0.5f, 1.0f}, PanCase{PanLaw::none, 0.7f, 1.0f, 1.0f}));

// The table's tolerance of 1e-4 would let a tiny cosine remainder through, so hard right is
// compared with zero exactly here.
TEST (PanLaws, HardRightIsExactlySilentOnTheLeft)
{
    EXPECT_EQ (panGains (PanLaw::equalPower, 1.0f).left, 0.0f);
}

TEST (MixerChannel, LevelCvIsHeldToUnitAndANegativeCvMutes)
{
    EXPECT_EQ (levelCvFactor (2.0f, true), 1.0f);
    EXPECT_EQ (levelCvFactor (-0.3f, true), 0.0f);
    EXPECT_EQ (levelCvFactor (0.25f, true), 0.25f);
    // With the flag false the value is ignored and the factor is 1, so a 0 does not mute. With it
    // true, even a NaN must come out as 0 and not reach the gain.
    EXPECT_EQ (levelCvFactor (0.0f, false), 1.0f);
    EXPECT_EQ (levelCvFactor (std::nanf (""), true), 0.0f);
}

TEST (MixerChannel, PanCvAddsToTheKnobAndIsHeld)
{
    MixerChannelState channel;
    // 0.5 + 2.0 = 2.5 is held to 1, which is hard right under the balance law.
    const auto gains = channel.step (1.0f, 1.0f, PanLaw::balance, 0.5f, 2.0f, 0.1f);
    EXPECT_FLOAT_EQ (gains.left, 0.0f);
    EXPECT_FLOAT_EQ (gains.right, 1.0f);
}

// Each test gets a newly built fixture, so neither smoothing state nor changed parameters carry
// over from one test to the next.
class CvMixer : public ::testing::Test
{
protected:
    std::array<float, 10> parameters{1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 8> first{}, second{};
    std::array<bool, 8> flags{};
    CvMixerState state;

    CvMixerState::Result run (int count)
    {
        return state.step (first.data(), second.data(), flags.data(), count, parameters.data(), 0.1f);
    }
    void setInput (int i, float a, float b, bool flag)
    {
        first[(size_t)i] = a;
        second[(size_t)i] = b;
        flags[(size_t)i] = flag;
    }
};

TEST_F (CvMixer, OppositeAmountsCancel)
{
    parameters[1] = -1.0f;
    setInput (0, 1.0f, 1.0f, false);
    setInput (1, 1.0f, 1.0f, false);
    const auto result = run (2);
    EXPECT_FLOAT_EQ (result.sum, 0.0f);
    EXPECT_FALSE (result.flagged);
}

TEST_F (CvMixer, APlainSumIsHeldTo128)
{
    setInput (0, 200.0f, 200.0f, false);
    EXPECT_FLOAT_EQ (run (1).sum, 128.0f);
    // The state is the one already used above, yet the sum reaches the lower limit at once: inputs
    // are not smoothed.
    setInput (0, -1e30f, -1e30f, false);
    EXPECT_FLOAT_EQ (run (1).sum, -128.0f);
}

TEST_F (CvMixer, TheOffsetAloneComesThroughScaledByMaster)
{
    parameters[CvMixerState::offsetParameter] = 0.5f;
    EXPECT_FLOAT_EQ (run (2).sum, 0.5f);
}

TEST_F (CvMixer, AStereoPairStaysAStereoPair)
{
    setInput (0, 0.2f, 0.6f, true);
    const auto result = run (2);
    EXPECT_TRUE (result.flagged);
    EXPECT_FLOAT_EQ (result.sum, 0.2f);
    EXPECT_FLOAT_EQ (result.second, 0.6f);
}

TEST_F (CvMixer, AMutedInputLosesItsFlagAndRemovedInputsClearTheirProducts)
{
    setInput (0, 0.2f, 0.6f, true);
    setInput (2, 0.5f, 0.5f, false);
    // Set before the first run, so the amount starts at zero instead of gliding there, and the
    // flag is gone on the first step.
    parameters[CvMixerState::amountParameter (0)] = 0.0f;
    EXPECT_FALSE (run (3).flagged);
    EXPECT_FLOAT_EQ (state.products[2], 0.5f);
    // Running with two inputs after three must clear the product of the third, or its last value
    // of 0.5 would linger.
    run (2);
    EXPECT_EQ (state.products[2], 0.0f);
}

struct XyCase
{
    float x, y, law;
    XyWeights expected;
};

class XyMixerWeights : public ::testing::TestWithParam<XyCase>
{
};

TEST_P (XyMixerWeights, ShareTheInputsByPosition)
{
    const auto& c = GetParam();
    const auto w = xyWeights (c.x, c.y, c.law);
    EXPECT_NEAR (w.a, c.expected.a, 1e-6);
    EXPECT_NEAR (w.b, c.expected.b, 1e-6);
    EXPECT_NEAR (w.c, c.expected.c, 1e-6);
    EXPECT_NEAR (w.d, c.expected.d, 1e-6);
}

// At the centre, law 0 gives weights that add up to 1 (4 x 0.25), and law 1 gives weights whose
// squares do (4 x 0.5 x 0.5). In a corner one input has it all under either law.
INSTANTIATE_TEST_SUITE_P (Positions, XyMixerWeights,
                          ::testing::Values (XyCase{0.5f, 0.5f, 0.0f, {0.25f, 0.25f, 0.25f, 0.25f}},
                                             XyCase{0.5f, 0.5f, 1.0f, {0.5f, 0.5f, 0.5f, 0.5f}},
                                             XyCase{0.0f, 1.0f, 0.0f, {1.0f, 0.0f, 0.0f, 0.0f}},
                                             XyCase{1.0f, 0.0f, 1.0f, {0.0f, 0.0f, 0.0f, 1.0f}}));

TEST (XyMixer, CvPinsThePositionAndGainsCarryMasterAndTrim)
{
    XyMixerState state;
    const std::array<float, 8> parameters{0.5f, 1.0f, 0.5f, 0.0f, 0.8f, 1.0f, 1.0f, 1.0f};
    float x = 0.0f, y = 0.0f;
    state.step (parameters.data(), 2.0f, 0.0f, 0.1f, x, y);
    EXPECT_EQ (x, 1.0f);
    EXPECT_EQ (y, 1.0f);
    EXPECT_FLOAT_EQ (state.gains[1], 0.5f); // B alone, times master
    // The position crosses from one edge to the other in a single step, although the coefficient
    // is only 0.1. A's weight of 1 then gives 0.5 x 0.8 = 0.4.
    state.step (parameters.data(), -2.0f, 0.0f, 0.1f, x, y);
    EXPECT_EQ (x, 0.0f);
    EXPECT_FLOAT_EQ (state.gains[0], 0.5f * 0.8f); // A alone, times master and trim A
}
} // namespace
} // namespace tessivane::mixer_maths_test
