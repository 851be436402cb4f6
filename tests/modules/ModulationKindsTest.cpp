// LFO, Advanced LFO, Random, Slew / Glide, Sample & Hold and Slope Pair in the engine: rates, steps, glides and holds
// measured on their outputs.

#include "PatchPlayer.h"

#include "catalogue/KindPositions.h"

#include "modules/modulation/AdvancedLfo.h"
#include "modules/modulation/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace tessivane::test::modulation_kinds
{
namespace
{
constexpr std::int32_t sourceId = 1;
constexpr std::int32_t moduleId = 2;
constexpr double rate = 48000.0;

// A player with an Audio Input whose left side feeds input `input` of a module of `kind`.
PatchPlayer& withHostInto (PatchPlayer& player, Kind kind, int input)
{
    player.add (sourceId, kinds::audioInput);
    player.add (moduleId, kind);
    player.connect (sourceId, 0, moduleId, input);
    player.watch (moduleId, 0);
    return player;
}

TEST (Lfo, RateInputAddsFourOctavesPerUnit)
{
    struct Case
    {
        float control;
        double hertz;
    };
    for (const auto& c : {Case{0.0f, 1.0}, Case{0.5f, 4.0}, Case{1.0f, 16.0}, Case{-0.25f, 0.5}})
    {
        SCOPED_TRACE (c.control);
        PatchPlayer player (rate);
        withHostInto (player, kinds::lfo, 1);
        player.set (moduleId, "rate", 1.0f);
        player.start();
        player.hostLeft.assign ((size_t)(8 * rate), c.control);
        const auto mix = player.record (moduleId, 0, (int)(8 * rate));
        EXPECT_NEAR (zeroCrossingFrequency (mix, rate), c.hertz, c.hertz * 0.01);
    }
}

TEST (Lfo, RateInputIsLimitedToTwelveOctaves)
{
    PatchPlayer player (rate);
    withHostInto (player, kinds::lfo, 1);
    player.set (moduleId, "rate", 1.0f);
    player.start();
    player.hostLeft.assign ((size_t)rate, 3.5f);
    const auto mix = player.record (moduleId, 0, (int)rate);
    EXPECT_NEAR (zeroCrossingFrequency (mix, rate), 4096.0, 4096.0 * 0.01);
}

TEST (Lfo, PosAndNegSplitMixByPolarity)
{
    PatchPlayer player (rate);
    player.add (moduleId, kinds::lfo);
    player.set (moduleId, "rate", 5.0f);
    player.watch (moduleId, 0);
    player.watch (moduleId, 1);
    player.watch (moduleId, 2);
    player.start();
    const auto mix = player.record (moduleId, 0, 9600);
    const auto pos = player.heard (moduleId, 1, 0);
    const auto neg = player.heard (moduleId, 2, 0);
    ASSERT_EQ (pos.size(), mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
    {
        EXPECT_EQ (pos[i], mix[i] > 0.0f ? mix[i] : 0.0f);
        EXPECT_EQ (neg[i], mix[i] < 0.0f ? mix[i] : 0.0f);
    }
    EXPECT_NEAR (peakOf (mix), 1.0f, 1e-3f);
}

// An LFO writes only the outputs that cables read (and the editor meters), except at the block's last
// sample, where the panel's readouts look at all three: one whose POS alone has a cable plays the
// same POS as one whose MIX alone has a cable, and both end each block with all three outputs written.
TEST (Lfo, OutputsWithoutCablesStillEndEachBlockWithTheirValues)
{
    constexpr int blockSize = 32;
    for (const bool rateCabled : {false, true})
    {
        SCOPED_TRACE (rateCabled ? "RATE with a cable" : "free running");
        PatchPlayer player (rate, blockSize);
        player.add (sourceId, kinds::audioInput);
        constexpr std::int32_t mixOnly = 3, posOnly = 4;
        for (const auto id : {mixOnly, posOnly})
        {
            player.add (id, kinds::lfo);
            player.set (id, "rate", 90.0f);
            player.set (id, "offset", -0.25f);
            if (rateCabled)
                player.connect (sourceId, 0, id, 1);
        }
        player.watch (mixOnly, 0);
        player.watch (posOnly, 1);
        player.start();
        player.hostLeft.assign (4800, 0.3f);
        std::vector<float> mixes, positives;
        for (int block = 0; block < 4800 / blockSize; ++block)
        {
            const auto mix = player.record (mixOnly, 0, blockSize);
            const auto& pos = player.heard (posOnly, 1, 0);
            mixes.insert (mixes.end(), mix.begin(), mix.end());
            positives.insert (positives.end(), pos.begin(), pos.end());
            const auto* node = player.node (posOnly);
            ASSERT_NE (node, nullptr);
            const float last = mix.back();
            EXPECT_EQ (node->output (0)[blockSize - 1], last);
            EXPECT_EQ (node->output (1)[blockSize - 1], last > 0.0f ? last : 0.0f);
            EXPECT_EQ (node->output (2)[blockSize - 1], last < 0.0f ? last : 0.0f);
        }
        ASSERT_EQ (positives.size(), mixes.size());
        for (size_t i = 0; i < mixes.size(); ++i)
            ASSERT_EQ (positives[i], mixes[i] > 0.0f ? mixes[i] : 0.0f) << "sample " << i;
        EXPECT_GT (peakOf (mixes), 0.5f);
        EXPECT_LT (*std::min_element (mixes.begin(), mixes.end()), -0.5f);
    }
}

// A free-running LFO with no cable in renders its runs in stretches that skip the sample step's tests;
// it plays, to the bit, what the sample step plays with the same settings (reached here through a silent
// cable into OFFSET): every wave, from rates whose wraps are rare (and whose saw and square corrections
// span many samples) to the highest, where every sample takes one.
TEST (Lfo, FreeRunsPlayAsTheSampleStepToTheBit)
{
    namespace position = positions::lfo;
    constexpr std::int32_t freeId = 3, cabledId = 4;
    for (const float wave : {0.0f, 1.0f, 2.0f, 3.0f})
        for (const float lfoRate : {0.02f, 7.0f, 200.0f, 1700.0f, 20000.0f})
        {
            SCOPED_TRACE (testing::Message() << "wave " << wave << ", rate " << lfoRate);
            PatchPlayer player (rate, 64);
            player.add (sourceId, kinds::audioInput);
            for (const auto id : {freeId, cabledId})
            {
                player.add (id, kinds::lfo);
                player.set (id, "wave", wave);
                player.set (id, "rate", lfoRate);
                player.set (id, "offset", 0.1f);
                player.watch (id, position::output::mix);
            }
            player.connect (sourceId, 0, cabledId, position::input::offset);
            player.start();
            const auto free = player.record (freeId, position::output::mix, 24000);
            const auto& cabled = player.heard (cabledId, position::output::mix, 0);
            ASSERT_EQ (free.size(), cabled.size());
            for (size_t i = 0; i < free.size(); ++i)
                ASSERT_EQ (free[i], cabled[i]) << "sample " << i;
        }
}

// A free-running LFO keeps what its knobs make of a run from one run to the next; a knob moved while
// it plays (a new graph taking over its running state) is heard from the new graph on, as in the
// sample step (reached through a silent cable into OFFSET).
TEST (Lfo, AKnobMovedWhileAFreeRunPlaysIsHeardAsInTheSampleStep)
{
    namespace position = positions::lfo;
    constexpr std::int32_t freeId = 3, cabledId = 4;
    const std::pair<const char*, float> moves[] = {
        {"rate", 37.0f}, {"depth", 0.4f}, {"offset", -0.3f}, {"wave", 2.0f}, {"sync", 1.0f}};
    for (const auto& [knob, value] : moves)
    {
        SCOPED_TRACE (knob);
        PatchPlayer player (rate, 64);
        player.add (sourceId, kinds::audioInput);
        for (const auto id : {freeId, cabledId})
        {
            player.add (id, kinds::lfo);
            player.set (id, "rate", 7.0f);
            player.set (id, "offset", 0.1f);
            player.watch (id, position::output::mix);
        }
        player.connect (sourceId, 0, cabledId, position::input::offset);
        player.start();
        const auto before = player.record (freeId, position::output::mix, 4800);
        for (const auto id : {freeId, cabledId})
            player.set (id, knob, value);
        player.rebuild();
        const auto free = player.record (freeId, position::output::mix, 4800);
        const auto& cabled = player.heard (cabledId, position::output::mix, 0);
        ASSERT_EQ (free.size(), cabled.size());
        for (size_t i = 0; i < free.size(); ++i)
            ASSERT_EQ (free[i], cabled[i]) << "sample " << i << " after the move";
        EXPECT_NE (free, before);
    }
}

TEST (Lfo, SyncedQuarterNoteStartsEveryBeatAtPhaseZero)
{
    PatchPlayer player (rate);
    player.add (moduleId, kinds::lfo);
    player.set (moduleId, "sync", 1.0f); // "1/4" by default
    player.watch (moduleId, 0);
    player.start();
    player.transport.tempo = 120.0; // a beat every 24000 samples
    const auto mix = player.record (moduleId, 0, 96000);
    for (int beat = 0; beat < 4; ++beat)
    {
        SCOPED_TRACE (beat);
        EXPECT_NEAR (mix[(size_t)beat * 24000], 0.0f, 1e-3f);
        EXPECT_NEAR (mix[(size_t)beat * 24000 + 6000], 1.0f, 1e-3f);
    }
}

// An Advanced LFO whose drawn table rises by 0.05 a point from 0.25 at point 10 to 0.75 at point 20.
PatchPlayer& drawnLfo (PatchPlayer& player, int loopStart, int loopEnd)
{
    withHostInto (player, kinds::advancedLfo, 1); // RESET from the host
    auto& module = player.module (moduleId);
    for (int point = 0; point < 128; ++point)
        module.lfoPoints[(size_t)point] = std::clamp (0.25f + 0.05f * (float)(point - 10), -1.0f, 1.0f);
    module.lfoStart = loopStart;
    module.lfoEnd = loopEnd;
    module.lfoPreset = -1;
    player.set (moduleId, "amount", 1.0f);
    player.set (moduleId, "rate", 1.0f);
    return player;
}

TEST (AdvancedLfo, PlaysItsTableBetweenTheLoopStartAndEnd)
{
    struct Case
    {
        int loopStart, loopEnd;
        float atQuarter, atHalf;
    };
    for (const auto& c : {Case{10, 20, 0.375f, 0.5f}, Case{0, 20, 0.0f, 0.25f}})
    {
        SCOPED_TRACE (c.loopStart);
        PatchPlayer player (rate);
        drawnLfo (player, c.loopStart, c.loopEnd);
        player.start();
        const auto mix = player.record (moduleId, 0, 48000);
        EXPECT_NEAR (mix[12000], c.atQuarter, 2e-3f);
        EXPECT_NEAR (mix[24000], c.atHalf, 2e-3f);
    }
}

TEST (AdvancedLfo, AWindowThatDoesNotOpenPlaysItsStartAndTheNextPoint)
{
    std::array<float, 128> table{};
    table[10] = 0.2f;
    table[11] = 0.6f;
    EXPECT_FLOAT_EQ (loopedTableValue (table, 10, 5, 0.0), 0.2f);
    EXPECT_FLOAT_EQ (loopedTableValue (table, 10, 5, 0.5), 0.4f);
    EXPECT_FLOAT_EQ (loopedTableValue (table, 10, 10, 0.75), 0.5f);
}

// A new runtime's generator is never left at 0, the one state the generator cannot leave.
TEST (AdvancedLfo, NewRuntimeSeedIsNeverZero)
{
    EXPECT_EQ (advancedLfoInitialSeed (0, 0), 0x6D2B79F5u);
    EXPECT_EQ (advancedLfoInitialSeed (0x6D2B79F5, 0), 0x6D2B79F5u);
    EXPECT_NE (advancedLfoInitialSeed (2, 0), advancedLfoInitialSeed (3, 0));
    EXPECT_NE (advancedLfoInitialSeed (2, 0), advancedLfoInitialSeed (2, 1));
}

TEST (AdvancedLfo, DelayHoldsTheOutputAtZeroAfterARestartThenStartsAtTheLoopStart)
{
    PatchPlayer player (rate);
    drawnLfo (player, 10, 20);
    player.set (moduleId, "delay", 1.0f);
    player.start();
    player.hostLeft.assign (60000, 0.0f);
    player.hostLeft[100] = 1.0f;
    const auto mix = player.record (moduleId, 0, 60000);
    EXPECT_NE (mix[99], 0.0f);
    EXPECT_EQ (std::count (mix.begin() + 100, mix.begin() + 100 + 48000, 0.0f), 48000);
    EXPECT_NEAR (mix[100 + 48000], 0.25f, 1e-6f);
    EXPECT_GT (mix[100 + 48000 + 100], 0.25f);
}

TEST (Slew, MovesANoteAnOctaveInItsTime)
{
    PatchPlayer player (rate);
    player.add (sourceId, kinds::midiIn);
    player.add (moduleId, kinds::slewGlide);
    player.connect (sourceId, 0, moduleId, 0);
    player.set (moduleId, "time", 0.15f);
    player.watch (moduleId, 0);
    player.start();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 72, 1.0f), 4800);
    const auto out = player.record (moduleId, 0, 24000, midi);
    EXPECT_FLOAT_EQ (out[4799], 60.0f);
    // 12 note units in 0.15 s: 7200 samples at 48 kHz, half of it halfway.
    EXPECT_NEAR (out[4800 + 3600], 66.0f, 0.01f);
    EXPECT_LT (out[4800 + 7198], 72.0f);
    EXPECT_FLOAT_EQ (out[4800 + 7200], 72.0f);
}

TEST (Slew, ControlValuesMoveTwelveUnitsPerTimeAndZeroTimeFollows)
{
    struct Case
    {
        float time;
        int samplesToOne; // 0: at once
    };
    for (const auto& c : {Case{0.15f, 600}, Case{0.0f, 0}})
    {
        SCOPED_TRACE (c.time);
        PatchPlayer player (rate);
        withHostInto (player, kinds::slewGlide, 0);
        player.set (moduleId, "time", c.time);
        player.start();
        player.hostLeft.assign (2000, 0.0f);
        std::fill (player.hostLeft.begin() + 1000, player.hostLeft.end(), 1.0f);
        const auto out = player.record (moduleId, 0, 2000);
        EXPECT_EQ (out[999], 0.0f);
        if (c.samplesToOne == 0)
            EXPECT_EQ (out[1000], 1.0f);
        else
        {
            // 0.0125 s for one unit.
            EXPECT_NEAR (out[(size_t)(1000 + c.samplesToOne / 2 - 1)], 0.5f, 0.01f);
            EXPECT_LT (out[(size_t)(1000 + c.samplesToOne - 2)], 1.0f);
            EXPECT_FLOAT_EQ (out[(size_t)(1000 + c.samplesToOne)], 1.0f);
        }
    }
}

TEST (Random, WalkReflectsAtTheEdges)
{
    EXPECT_FLOAT_EQ (walkStep (0.9f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ (walkStep (-0.9f, -1.0f), -0.75f);
    EXPECT_FLOAT_EQ (walkStep (0.0f, 0.5f), 0.175f);
}

TEST (Random, WalkNeverLeavesItsRange)
{
    PatchPlayer player (rate);
    player.add (moduleId, kinds::random);
    player.set (moduleId, "rate", 40.0f);
    player.set (moduleId, "motion", 1.0f);
    player.set (moduleId, "amount", 1.0f);
    player.watch (moduleId, 0);
    player.start();
    const auto step = player.record (moduleId, 0, (int)(5 * rate));
    std::set<float> values (step.begin(), step.end());
    EXPECT_GT (values.size(), 150u); // 200 steps, nearly all different
    EXPECT_LE (peakOf (step), 1.0f);
    for (size_t i = 1; i < step.size(); ++i)
        EXPECT_LE (std::abs (step[i] - step[i - 1]), 0.35f + 1e-6f) << i;
}

// The stepped values: one per step of a free Random at 40 Hz (1200 samples at 48 kHz).
std::vector<float> stepsOf (const std::vector<float>& step)
{
    std::vector<float> values;
    for (size_t i = 600; i < step.size(); i += 1200)
        values.push_back (step[i]);
    return values;
}

PatchPlayer& fastRandom (PatchPlayer& player, float loop)
{
    withHostInto (player, kinds::random, 1); // RESET from the host
    player.set (moduleId, "rate", 40.0f);
    player.set (moduleId, "amount", 1.0f);
    player.set (moduleId, "loop", loop);
    player.start();
    return player;
}

TEST (Random, LoopWithoutMutationRepeatsItsSteps)
{
    PatchPlayer player (rate);
    fastRandom (player, 4.0f);
    const auto steps = stepsOf (player.record (moduleId, 0, 12 * 1200));
    ASSERT_EQ (steps.size(), 12u);
    for (size_t i = 4; i < steps.size(); ++i)
        EXPECT_EQ (steps[i], steps[i % 4]) << i;
    EXPECT_NE (steps[0], steps[1]);
}

TEST (Random, ResetReplaysTheSeed)
{
    PatchPlayer player (rate);
    fastRandom (player, 0.0f);
    const int length = 12 * 1200;
    const auto first = stepsOf (player.record (moduleId, 0, length));
    player.hostLeft.assign ((size_t)length, 0.0f);
    player.hostLeft[0] = 1.0f;
    const auto replay = stepsOf (player.record (moduleId, 0, length));
    EXPECT_EQ (replay, first);
    player.hostLeft[0] = 0.0f;
    const auto onward = stepsOf (player.record (moduleId, 0, length));
    EXPECT_NE (onward, first);
}

TEST (SampleHold, TrackFollowsWhileClockIsHighAndFreezesOnTheFall)
{
    PatchPlayer player (rate);
    player.add (sourceId, kinds::audioInput);
    player.add (moduleId, kinds::sampleHold);
    player.connect (sourceId, 0, moduleId, 0); // IN from the left
    player.connect (sourceId, 1, moduleId, 1); // CLOCK from the right
    player.set (moduleId, "mode", 1.0f);       // Track
    player.set (moduleId, "edge", 1.0f);       // TRIG on the falling edge
    player.watch (moduleId, 0);
    player.watch (moduleId, 1);
    player.start();
    const int length = 400;
    player.hostLeft.resize (length);
    player.hostRight.assign (length, 0.0f);
    for (int i = 0; i < length; ++i)
        player.hostLeft[(size_t)i] = (float)i * 0.01f;
    std::fill (player.hostRight.begin() + 100, player.hostRight.begin() + 200, 1.0f);
    const auto hold = player.record (moduleId, 0, length);
    const auto trig = player.heard (moduleId, 1, 0);
    EXPECT_EQ (hold[50], 0.0f); // the initial value before any clock
    EXPECT_FLOAT_EQ (hold[150], 1.5f);
    EXPECT_FLOAT_EQ (hold[199], 1.99f);
    EXPECT_FLOAT_EQ (hold[300], 1.99f);
    EXPECT_EQ (trig[100], 0.0f); // the rise fires nothing with "Falling"
    EXPECT_EQ (trig[200], 1.0f);
    EXPECT_EQ (std::count (trig.begin(), trig.end(), 1.0f), 48); // one 1 ms pulse
}

TEST (SlopePair, RiseAndFallLastTheirShareOfTheCycle)
{
    PatchPlayer player (rate);
    player.add (moduleId, kinds::slopePair);
    player.set (moduleId, "rate", 1.0f);
    player.set (moduleId, "riseA", 0.25f);
    player.set (moduleId, "curveA", 0.0f);
    player.watch (moduleId, 0);
    player.start();
    const auto a = player.record (moduleId, 0, 2 * 48000);
    // Linear: a quarter second up, three quarters down, again.
    EXPECT_NEAR (a[6000], 0.5f, 1e-3f);
    EXPECT_NEAR (a[12000], 1.0f, 1e-3f);
    EXPECT_NEAR (a[12000 + 18000], 0.5f, 1e-3f);
    EXPECT_NEAR (a[48000 + 6000], 0.5f, 2e-3f);
}

TEST (SlopePair, CascadeStartsBOnEachEndOfAAndEndBPulsesAtEachEndOfB)
{
    PatchPlayer player (rate);
    player.add (moduleId, kinds::slopePair);
    player.set (moduleId, "rate", 10.0f);  // A: 0.1 s cycles
    player.set (moduleId, "ratioB", 1.0f); // B: as long
    player.set (moduleId, "modeB", 1.0f);  // Trigger
    player.set (moduleId, "link", 1.0f);   // Cascade
    player.watch (moduleId, 1);
    player.watch (moduleId, 3);
    player.start();
    const auto b = player.record (moduleId, 1, 48000);
    const auto end = player.heard (moduleId, 3, 0);
    EXPECT_EQ (b[4700], 0.0f); // B waits for A's first end at 4800
    EXPECT_GT (b[4800 + 1000], 0.0f);
    // B ends 0.1 s after it started, each time: END B pulses 1 ms every 0.1 s.
    std::vector<size_t> pulses;
    for (size_t i = 1; i < end.size(); ++i)
        if (end[i] == 1.0f && end[i - 1] == 0.0f)
            pulses.push_back (i);
    ASSERT_GE (pulses.size(), 7u);
    EXPECT_NEAR ((double)pulses.front(), 9600.0, 3.0);
    for (size_t k = 1; k < pulses.size(); ++k)
        EXPECT_NEAR ((double)(pulses[k] - pulses[k - 1]), 4800.0, 2.0);
    EXPECT_EQ (std::count (end.begin() + (long)pulses.front(), end.begin() + (long)pulses.front() + 100, 1.0f), 48);
}

TEST (SlopePair, GateModeHoldsAtTheTopUntilTheGateFalls)
{
    PatchPlayer player (rate);
    player.add (sourceId, kinds::audioInput);
    player.add (moduleId, kinds::slopePair);
    player.connect (sourceId, 0, moduleId, 1); // TRIG A
    player.set (moduleId, "modeA", 2.0f);
    player.set (moduleId, "rate", 10.0f);
    player.set (moduleId, "curveA", 0.0f);
    player.watch (moduleId, 0);
    player.start();
    player.hostLeft.assign (20000, 0.0f);
    std::fill (player.hostLeft.begin() + 100, player.hostLeft.begin() + 10100, 1.0f);
    const auto a = player.record (moduleId, 0, 20000);
    EXPECT_EQ (a[99], 0.0f);
    EXPECT_EQ (a[5000], 1.0f);
    EXPECT_EQ (a[10099], 1.0f);
    EXPECT_LT (a[10200], 1.0f); // falling from 1 once the gate is low
    EXPECT_EQ (a[19999], 0.0f);
}
// Synced "Alternate": one combined cycle is A's cycle, then B's. B's end counts when the combined cycle
// changes, and also when a jump of the host leaves B's part for A's part of the same combined cycle.
TEST (SlopePair, SyncedAlternateEndsBWhenItsPartOfTheCycleIsOver)
{
    PatchPlayer player (rate, 100);
    player.add (moduleId, kinds::slopePair);
    player.set (moduleId, "ratioB", 1.0f); // a combined cycle of two divisions
    player.set (moduleId, "link", 2.0f);   // Alternate
    player.set (moduleId, "sync", 1.0f);
    player.set (moduleId, "division", 8.0f); // "1/4": one beat
    player.watch (moduleId, 3);
    player.transport.tempo = 120.0;
    player.transport.ppqValid = player.transport.hostPositionValid = true;
    player.start();
    struct Step
    {
        double beats;
        bool endB;
    };
    const Step steps[] = {
        {1.5, false},              // B's part of combined cycle 0; the first synced sample only records the cycle
        {1.6, false}, {0.5, true}, // back to A's part of the same combined cycle: B's part is over
        {1.5, false}, {2.5, true}, // into combined cycle 1
    };
    for (const auto& step : steps)
    {
        player.transport.ppqPosition = step.beats;
        const auto end = player.record (moduleId, 3, 100);
        EXPECT_EQ (end[0] == 1.0f, step.endB) << step.beats;
    }
}
} // namespace
} // namespace tessivane::test::modulation_kinds
