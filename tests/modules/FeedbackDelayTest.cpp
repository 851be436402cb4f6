// The Feedback Delay: a return of one sample or more whatever order its loop runs in, held to full
// scale, with its delay from whole samples or a time, and no state when bypassed or unpatched.

#include "PatchPlayer.h"

#include "modules/effects/FeedbackDelay.h"

#include <gtest/gtest.h>

namespace tessivane::feedback_delay_test
{
namespace
{
using test::PatchPlayer;

TEST (FeedbackDelay, DelayComesFromWholeSamplesOrATime)
{
    struct Case
    {
        float time, samples;
        bool inSamples;
        double rate, delay;
    };
    const Case cases[] = {
        {0.0f, 1.0f, true, 48000.0, 1.0},     {0.0f, 100000.0f, true, 44100.0, 88200.0}, // held to two seconds
        {0.0f, 0.0f, true, 48000.0, 1.0},     {0.0f, 2.5f, true, 48000.0, 3.0},          // rounded half away from zero
        {0.0f, 1.0f, false, 48000.0, 1.0},                                               // "ms" at 0: one sample
        {0.01f, 1.0f, false, 48000.0, 480.0}, {5.0f, 1.0f, false, 48000.0, 96000.0},
    };
    for (const auto& c : cases)
    {
        const float parameters[4] = {c.time, 1.0f, c.samples, c.inSamples ? 1.0f : 0.0f};
        EXPECT_NEAR (feedbackDelaySamples (parameters, c.rate), c.delay, 1e-3) << c.time << " " << c.samples;
    }
}

// An Audio Input into a Feedback Delay, added in either order, so the delay runs before or after it.
struct ReturnPatch
{
    static constexpr std::int32_t inputId = 1, delayId = 2;

    ReturnPatch (bool delayFirst, float samples)
    {
        if (delayFirst)
            player.add (delayId, kinds::feedbackDelay);
        player.add (inputId, kinds::audioInput);
        if (!delayFirst)
            player.add (delayId, kinds::feedbackDelay);
        player.connect (inputId, 0, delayId, 0);
        player.set (delayId, "timeUnit", 1.0f);
        player.set (delayId, "timeSamples", samples);
        player.set (delayId, "level", 1.0f);
    }

    PatchPlayer player{48000.0};
};

TEST (FeedbackDelay, ReturnsThePastWhateverTheOrderAndHeldToFullScale)
{
    for (const bool delayFirst : {false, true})
        for (const float samples : {1.0f, 5.0f})
        {
            ReturnPatch patch (delayFirst, samples);
            patch.player.start();
            patch.player.hostLeft = {0.0f, 0.0f, 0.25f, 3.0f, -0.5f};
            const auto out = patch.player.record (ReturnPatch::delayId, 0, 64);
            const auto right = patch.player.record (ReturnPatch::delayId, 1, 64);
            const auto n = (size_t)samples;
            for (size_t i = 0; i < out.size(); ++i)
            {
                const float input =
                    i >= n && i - n < patch.player.hostLeft.size() ? patch.player.hostLeft[i - n] : 0.0f;
                EXPECT_EQ (out[i], std::clamp (input, -1.0f, 1.0f)) << delayFirst << " " << samples << " at " << i;
            }
            for (const float value : right)
                EXPECT_EQ (value, 0.0f); // only L has a cable
        }
}

TEST (FeedbackDelay, BypassedOrUnpatchedHasNoStateAndReturnsSilence)
{
    for (const bool bypassed : {true, false})
    {
        PatchPlayer player (48000.0);
        player.add (1, kinds::audioInput);
        player.add (2, kinds::feedbackDelay).bypassed = bypassed;
        if (bypassed)
            player.connect (1, 0, 2, 0);
        player.start();
        player.hostLeft = std::vector<float> (64, 0.5f);
        const auto out = player.record (2, 0, 64);
        EXPECT_EQ (player.node (2)->runtime->hasKindState(), false) << bypassed;
        for (const float value : out)
            EXPECT_EQ (value, 0.0f) << bypassed;
    }
}
} // namespace
} // namespace tessivane::feedback_delay_test
