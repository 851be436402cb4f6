// The VCA and Bass Mono in the engine, fed from the host's input through an Audio Input module.

#include "PatchPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tessivane::test::vca_bass_mono
{
namespace
{
constexpr std::int32_t inputId = 1;
constexpr std::int32_t moduleId = 2;
constexpr double rate = 48000.0;
constexpr double pi = 3.14159265358979323846;

TEST (Vca, ControlSignalScalesTheGainLinearlyOrSquared)
{
    struct Case
    {
        float response, gain, cv, expected;
    };
    // L = 1 and CV from the host's right side.
    for (const auto& c : {Case{1.0f, 1.0f, 0.5f, 0.25f}, Case{0.0f, 1.0f, 0.5f, 0.5f}, Case{0.0f, 2.0f, 0.25f, 0.5f},
                          Case{0.0f, 1.0f, -0.5f, 0.0f}, Case{1.0f, 1.5f, 2.0f, 1.5f}})
    {
        SCOPED_TRACE (::testing::Message() << "response " << c.response << ", cv " << c.cv);
        PatchPlayer player (rate);
        player.add (inputId, kinds::audioInput);
        player.add (moduleId, kinds::vca);
        player.connect (inputId, 0, moduleId, 0);
        player.connect (inputId, 1, moduleId, 1);
        player.set (moduleId, "gain", c.gain);
        player.set (moduleId, "response", c.response);
        player.start();
        player.hostLeft.assign (960, 1.0f);
        player.hostRight.assign (960, c.cv);
        const auto left = player.record (moduleId, 0, 960);
        EXPECT_EQ (left.back(), c.expected);
    }
}

// A VCA at a gain of 50 % with the host's left input on L and CV unpatched, started.
void vcaAtHalfGain (PatchPlayer& player)
{
    player.add (inputId, kinds::audioInput);
    player.add (moduleId, kinds::vca);
    player.connect (inputId, 0, moduleId, 0);
    player.set (moduleId, "gain", 0.5f);
    player.start();
}

TEST (Vca, UnpatchedControlAppliesTheGainAlone)
{
    PatchPlayer player (rate);
    vcaAtHalfGain (player);
    player.hostLeft.assign (960, 0.8f);
    const auto left = player.record (moduleId, 0, 960);
    const auto right = player.record (moduleId, 1, 32);
    EXPECT_FLOAT_EQ (left.back(), 0.4f);
    EXPECT_FLOAT_EQ (right.back(), 0.4f); // R follows L when unpatched
}

TEST (Vca, AGainGlidingWithASnapshotMorphIsFollowedExactly)
{
    PatchPlayer player (rate);
    vcaAtHalfGain (player);
    player.hostLeft.assign (2000, 1.0f);
    player.record (moduleId, 0, 960);

    player.set (moduleId, "gain", 1.5f);
    SnapshotMorph morph;
    morph.morphTime = 10.0f; // 480 samples
    morph.morphMasks[moduleId].set (0);
    player.engine.build (player.released, player.patch, true, morph);
    const auto out = player.record (moduleId, 0, 960);
    // Through the 5 ms ramp the gain would lag the glide; it follows it sample by sample instead.
    for (const int k : {0, 60, 240, 478})
        EXPECT_NEAR (out[(size_t)k], 0.5f + (float)(k + 1) / 480.0f, 1e-5f) << k;
    EXPECT_FLOAT_EQ (out[959], 1.5f);
}

// Inside a feedback loop the pass renders one sample at a time, so each call of the VCA starts inside
// the run: its control must be read at that call's own start. Here the LFO's positive output is the
// control, and the VCA's output returns to the LFO's offset through a feedback cable, which makes the
// loop; L is 1, so the VCA plays its gain times the control it read.
TEST (Vca, ACallThatStartsInsideTheRunReadsItsControlAtItsStart)
{
    constexpr std::int32_t lfoId = 3;
    struct Case
    {
        const char* name;
        bool squared;
        float gain;
    };
    for (const auto& c : {Case{"linear", false, 1.0f}, Case{"squared", true, 1.0f}, Case{"half gain", false, 0.5f}})
    {
        SCOPED_TRACE (c.name);
        PatchPlayer player (rate);
        player.add (inputId, kinds::audioInput);
        player.add (lfoId, kinds::lfo);
        player.add (moduleId, kinds::vca);
        player.set (lfoId, "rate", 300.0f);
        player.set (moduleId, "gain", c.gain);
        player.set (moduleId, "response", c.squared ? 1.0f : 0.0f);
        player.connect (inputId, 0, moduleId, 0);
        player.connect (lfoId, 1, moduleId, 1);
        player.patch.cables.push_back ({{moduleId, 0, true}, {lfoId, 3, false}, true});
        player.watch (lfoId, 1);
        player.watch (moduleId, 0);
        player.start();
        player.hostLeft.assign (480, 1.0f);
        player.record (moduleId, 0, 480);
        const auto& control = player.heard (lfoId, 1, 0);
        const auto& played = player.heard (moduleId, 0, 0);
        ASSERT_EQ (played.size(), control.size());
        int moving = 0;
        for (size_t i = 1; i < played.size(); ++i)
        {
            const float cv = std::clamp (control[i], 0.0f, 1.0f);
            EXPECT_FLOAT_EQ (played[i], c.gain * (c.squared ? cv * cv : cv)) << "sample " << i;
            moving += control[i] != control[i - 1] ? 1 : 0;
        }
        EXPECT_GT (moving, 20) << "the control moves";
    }
}

TEST (BassMono, IdenticalSidesPassBitForBit)
{
    PatchPlayer player (rate);
    player.add (inputId, kinds::audioInput);
    player.add (moduleId, kinds::bassMono);
    player.connect (inputId, 0, moduleId, 0);
    player.connect (inputId, 1, moduleId, 1);
    player.start();
    juce::Random random (7);
    player.hostLeft.resize (4800);
    for (auto& sample : player.hostLeft)
        sample = random.nextFloat() * 2.0f - 1.0f;
    player.hostRight = player.hostLeft;
    const auto left = player.record (moduleId, 0, 4800);
    EXPECT_EQ (left, player.hostLeft);
}

TEST (BassMono, SideBelowTheCutoffFallsAtTwentyFourDecibelsPerOctave)
{
    // A pure side signal two octaves below a 500 Hz cutoff: a fourth-order Butterworth high-pass
    // passes (1/4)^4 / sqrt (1 + (1/4)^8) of it, about -48 dB; one octave above, nearly all of it.
    for (const auto& [frequency, expectedDb] : {std::pair{125.0, -48.2}, std::pair{2000.0, -0.0}})
    {
        SCOPED_TRACE (frequency);
        PatchPlayer player (rate);
        player.add (inputId, kinds::audioInput);
        player.add (moduleId, kinds::bassMono);
        player.connect (inputId, 0, moduleId, 0);
        player.connect (inputId, 1, moduleId, 1);
        player.set (moduleId, "cutoff", 500.0f);
        player.start();
        const int length = (int)rate;
        for (int i = 0; i < length; ++i)
        {
            const auto s = (float)(0.5 * std::sin (2.0 * pi * frequency * i / rate));
            player.hostLeft.push_back (0.25f + s);
            player.hostRight.push_back (0.25f - s);
        }
        const auto left = player.record (moduleId, 0, length);
        // Skip the first quarter second while the filter settles; the mono part (0.25) passes.
        std::vector<float> side;
        for (size_t i = (size_t)length / 4; i < left.size(); ++i)
            side.push_back (left[i] - 0.25f);
        const double gainDb = 20.0 * std::log10 (rmsOf (side) / (0.5 / std::sqrt (2.0)));
        EXPECT_NEAR (gainDb, expectedDb, 1.0);
    }
}
} // namespace
} // namespace tessivane::test::vca_bass_mono
