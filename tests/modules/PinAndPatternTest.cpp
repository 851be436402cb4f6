// The Pin Sequencer's lanes and the Pattern Builder's CV steps.

#include "PatchPlayer.h"
#include "SequencerPlayback.h"

#include "engine/interface/LiveValueLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessivane::test::pin_and_pattern
{
namespace
{
// Plays each module in a PatchPlayer and checks the recorded lane or CV at exact sample positions.
// Times are set in milliseconds or steps per second and checked in samples at 48 kHz, so a 125 ms
// step and a rate of 8 both give 6,000. Pins and step values go into the parameters array by
// index, the other settings by name, and all of it before start. Later changes to settings or
// cables reach the running graph through rebuild, which keeps playback state such as the step
// position and the roll counter.
constexpr std::int32_t moduleId = 1;

// The lengths of the runs of non-zero samples.
std::vector<int> pulseLengths (const std::vector<float>& signal)
{
    std::vector<int> lengths;
    int run = 0;
    for (const float value : signal)
    {
        if (value != 0.0f)
            ++run;
        else if (run > 0)
        {
            lengths.push_back (run);
            run = 0;
        }
    }
    // A run still open at the end of the signal isn't counted. In the gate test the fifth pulse
    // has only 100 samples recorded, so four lengths come back.
    return lengths;
}

// Leaves lane A with just the given pins, free of the host tempo, at 125 ms a step. Settings made
// afterwards override these, as the tests with longer steps do with timeA.
Module& pinSequencer (PatchPlayer& player, std::initializer_list<int> pinsOfLaneA)
{
    auto& module = player.add (moduleId, kinds::vuraradiz);
    // Parameters 6 .. 21 are the 16 pins of lane A. All are cleared first, so no default pin adds
    // a pulse.
    for (int step = 0; step < 16; ++step)
        module.parameters[(size_t)(6 + step)] = 0.0f;
    for (const int pin : pinsOfLaneA)
        module.parameters[(size_t)(6 + pin)] = 1.0f;
    player.set (moduleId, "syncA", 0.0f);
    player.set (moduleId, "timeA", 125.0f);
    return module;
}

TEST (PinSequencer, GateLaneAtHalfWidthGivesHalfStepPulses)
{
    PatchPlayer player;
    pinSequencer (player, {0, 4, 8, 12});
    player.set (moduleId, "pulseA", 0.0f);
    player.set (moduleId, "width", 0.5f);
    player.start();
    // Sixteen steps are 96,000 samples. The extra 100 take the lane into its second cycle, which
    // gives the fifth edge and lets the cycle counter reach 1.
    const auto lane = player.record (moduleId, 0, 16 * 6000 + 100); // 125 ms steps of 6,000 samples
    EXPECT_EQ (risingEdges (lane), (std::vector<int>{0, 24000, 48000, 72000, 96000}));
    const auto lengths = pulseLengths (lane);
    // An assert, as the loop below indexes the first four lengths.
    ASSERT_GE (lengths.size(), 4u);
    for (size_t pulse = 0; pulse < 4; ++pulse)
        EXPECT_EQ (lengths[pulse], 3000) << pulse; // 62.5 ms
    EXPECT_EQ (player.node (moduleId)->runtime->liveValues[(size_t)live_values::pin_sequencer::cycles[0].index], 1.0f)
        << "one whole cycle of lane A";
}

TEST (PinSequencer, RatchetFourSplitsTheStepIntoFourDecayPulses)
{
    PatchPlayer player;
    pinSequencer (player, {0});
    // A 500 ms step is 24,000 samples, so four ratchets start 6,000 apart. Each decay of 1,920
    // samples ends well before the next one and leaves a gap to measure.
    player.set (moduleId, "timeA", 500.0f);
    player.set (moduleId, "pulseA", 3.0f);
    player.set (moduleId, "width", 0.9f); // a 40 ms decay
    player.start();
    const auto lane = player.record (moduleId, 0, 24000);
    EXPECT_EQ (risingEdges (lane), (std::vector<int>{0, 6000, 12000, 18000}));
    for (const int length : pulseLengths (lane))
        EXPECT_NEAR (length, 1920, 1); // 40 ms
}

TEST (PinSequencer, PercussiveLaneRingsAndDecaysWithinTheLevel)
{
    // The three percussive pulse kinds, all held to the same limits.
    for (const float pulse : {4.0f, 5.0f, 6.0f})
    {
        SCOPED_TRACE (pulse);
        PatchPlayer player;
        pinSequencer (player, {0});
        player.set (moduleId, "timeA", 1000.0f);
        player.set (moduleId, "pulseA", pulse);
        player.set (moduleId, "width", 0.1f); // the shortest decay
        player.set (moduleId, "levelA", 0.5f);
        player.start();
        const auto lane = player.record (moduleId, 0, 48000);
        EXPECT_GT (peakOf (lane, 0, 480), 0.05f);
        // The ring may overshoot the level by a quarter, up to 0.625 here.
        EXPECT_LE (peakOf (lane), 0.5f * 1.25f);
        // Exactly 0 from half a second on: the decay has to end, not just become quiet.
        EXPECT_EQ (peakOf (lane, 24000), 0.0f); // silent long before the next pin
    }
}

TEST (PatternBuilder, PendulumOverFourStepsTurnsAtBothEnds)
{
    PatchPlayer player;
    auto& pattern = player.add (moduleId, kinds::pattern);
    player.set (moduleId, "length", 4.0f);
    player.set (moduleId, "direction", 2.0f);
    player.set (moduleId, "sync", 0.0f);
    player.set (moduleId, "rate", 8.0f);
    // Step values start at parameter 7. They are 0.1 .. 0.4, so ten times the CV, rounded, is the
    // number of the step being played.
    for (int step = 0; step < 4; ++step)
        pattern.parameters[(size_t)(7 + step)] = 0.1f * (float)(step + 1);
    player.start();
    const auto cv = player.record (moduleId, 0, 8 * 6000);
    std::vector<float> played;
    for (int step = 0; step < 8; ++step)
        played.push_back (std::round (cv[(size_t)(step * 6000 + 100)] * 10.0f));
    // The end steps play once at each turn, so the pattern repeats after six steps: 1 2 3 4 3 2.
    EXPECT_EQ (played, (std::vector<float>{1, 2, 3, 4, 3, 2, 1, 2}));
}

TEST (PatternBuilder, GlideMovesLinearlyToTheNextStep)
{
    PatchPlayer player;
    auto& pattern = player.add (moduleId, kinds::pattern);
    player.set (moduleId, "length", 2.0f);
    player.set (moduleId, "sync", 0.0f);
    player.set (moduleId, "rate", 8.0f);
    player.set (moduleId, "glide", 0.01f); // 480 samples
    pattern.parameters[7] = -1.0f;
    pattern.parameters[8] = 1.0f;
    player.start();
    const auto cv = player.record (moduleId, 0, 7000);
    // Index 239 is the 240th of 480 glide samples: -1 + 2 x 240 / 480 = 0.
    EXPECT_NEAR (cv[6000 + 239], 0.0f, 0.01f); // half way from -1 to 1
    EXPECT_FLOAT_EQ (cv[6000 + 480], 1.0f);
}
// A new glide length ends the glide under way: the CV stands at the step's value from the first sample
// of the graph that brings it.
TEST (PatternBuilder, ANewGlideLengthStopsTheGlideAtTheStep)
{
    PatchPlayer player;
    auto& pattern = player.add (moduleId, kinds::pattern);
    player.set (moduleId, "length", 2.0f);
    player.set (moduleId, "sync", 0.0f);
    player.set (moduleId, "host", 0.0f);
    player.set (moduleId, "rate", 8.0f);
    player.set (moduleId, "glide", 0.1f); // 4800 samples
    pattern.parameters[7] = -1.0f;
    pattern.parameters[8] = 1.0f;
    player.start();
    // One step of 6,000 samples, then 2,400 of the 4,800 glide samples.
    const auto gliding = player.record (moduleId, 0, 6000 + 2400);
    EXPECT_NEAR (gliding.back(), 0.0f, 0.01f); // half way

    player.set (moduleId, "glide", 0.05f);
    player.rebuild();
    // The glide stood near 0, so a front sample of exactly 1 shows that it was dropped and not
    // continued at the new length.
    EXPECT_EQ (player.record (moduleId, 0, 32).front(), 1.0f);
}

// RANDOM without a cable counts as low, so patching it again to a high signal rolls the steps.
TEST (PatternBuilder, UnpatchingRandomForgetsItWasHigh)
{
    constexpr std::int32_t sourceId = 2;
    PatchPlayer player;
    player.add (sourceId, kinds::audioInput);
    player.add (moduleId, kinds::pattern);
    player.set (moduleId, "sync", 0.0f);
    player.set (moduleId, "host", 0.0f);
    player.connect (sourceId, 0, moduleId, 2);
    player.hostLeft.assign (48000, 1.0f); // RANDOM high throughout
    player.start();
    // Looks the node up on each call, so it reads the current one after a rebuild.
    const auto rolls = [&] { return player.node (moduleId)->runtime->randomStepValues()->changeCounter; };
    player.record (moduleId, 0, 480);
    // An input that is high from the first sample counts as one rise, and staying high adds no
    // more.
    EXPECT_EQ (rolls(), 1u);

    // A copy, so the same cable can be put back after the patch's list is cleared.
    const auto cable = player.patch.cables;
    player.patch.cables.clear();
    player.rebuild();
    player.record (moduleId, 0, 480);
    EXPECT_EQ (rolls(), 1u);

    player.patch.cables = cable;
    player.rebuild();
    player.record (moduleId, 0, 480);
    EXPECT_EQ (rolls(), 2u) << "the cable brings a rise";
}
} // namespace
} // namespace tessivane::test::pin_and_pattern
