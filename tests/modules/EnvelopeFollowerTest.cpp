// The Envelope Follower stepped sample by sample: where its envelope settles, where its gate opens and
// closes, how long its trigger lasts, and its limits.

#include "modules/effects/EnvelopeFollower.h"

#include <gtest/gtest.h>

#include <array>

namespace tessivane::envelope_follower_test
{
namespace
{
struct Follower
{
    explicit Follower (double rate = 48000.0)
        : follower (rate)
    {
    }

    // attack, release, gain, threshold, amount, detector
    std::array<float, 6> parameters{0.0001f, 0.001f, 0.0f, -18.0f, 1.0f, 0.0f};
    EnvelopeFollower follower;

    EnvelopeFollowerOutputs hold (float level, int samples)
    {
        EnvelopeFollowerOutputs out;
        for (int i = 0; i < samples; ++i)
            out = follower.step (parameters.data(), level, level);
        return out;
    }
};

TEST (EnvelopeFollower, GateAtMinus18DecibelsOpensAt0_1259AndClosesBelow0_0891)
{
    Follower f;
    struct Step
    {
        float level;
        float gate;
    };
    // Rising: closed just below -18 dB (0.12589), open just above; falling: open down to -21 dB
    // (0.08913), closed just below.
    for (const auto step :
         {Step{0.1255f, 0.0f}, Step{0.1263f, 1.0f}, Step{0.0895f, 1.0f}, Step{0.0887f, 0.0f}, Step{0.1255f, 0.0f}})
        EXPECT_EQ (f.hold (step.level, 4800).gate, step.gate) << "level " << step.level;
}

TEST (EnvelopeFollower, TriggerLastsOneMillisecondFromEachOpening)
{
    for (const double rate : {48000.0, 44100.0})
    {
        Follower f (rate);
        (void)f.hold (0.0f, 100);
        int high = 0;
        for (int i = 0; i < 2000; ++i)
            high += f.follower.step (f.parameters.data(), 0.5f, 0.5f).trigger > 0.0f ? 1 : 0;
        EXPECT_EQ (high, (int)std::lround (0.001 * rate)) << rate << " Hz";
    }
}

TEST (EnvelopeFollower, ConstantInputSettlesAtItsLevelInPeakAndRmsModes)
{
    for (const float detector : {0.0f, 1.0f})
    {
        Follower f;
        f.parameters[5] = detector;
        f.parameters[0] = 0.01f;
        f.parameters[1] = 0.12f;
        const auto out = f.hold (0.5f, 48000);
        EXPECT_NEAR (out.envelope, 0.5f, 1.0e-4f) << "detector " << detector;
        EXPECT_FLOAT_EQ (out.inverted, -out.envelope);
    }
}

TEST (EnvelopeFollower, EnvelopeNeverExceedsTheAmount)
{
    Follower f;
    f.parameters[2] = 24.0f; // x 15.85 on a full-scale input
    f.parameters[4] = 0.7f;
    const auto out = f.hold (1.0f, 4800);
    EXPECT_FLOAT_EQ (out.envelope, 0.7f);
    EXPECT_LE (f.follower.envelope, 16.0f);
}

TEST (EnvelopeFollower, StereoInputFollowsTheLouderSide)
{
    Follower f;
    EnvelopeFollowerOutputs out;
    for (int i = 0; i < 4800; ++i)
        out = f.follower.step (f.parameters.data(), 0.1f, -0.4f);
    EXPECT_NEAR (out.envelope, 0.4f, 1.0e-4f);
}
} // namespace
} // namespace tessivane::envelope_follower_test
