// The Tape Echo and the Digital Delay (and, for edits, the BBD Echo): their memories, their times (free, synced,
// gliding), their feedback and mix, measured on impulses and bursts.

#include "PatchPlayer.h"

#include "modules/effects/DigitalDelay.h"
#include "modules/effects/EffectTiming.h"
#include "modules/effects/TapeEcho.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace tessivane::delay_effects_test
{
namespace
{
using test::PatchPlayer;

constexpr double rate = 48000.0;

size_t firstNonZero (const std::vector<float>& signal)
{
    for (size_t i = 0; i < signal.size(); ++i)
        if (signal[i] != 0.0f)
            return i;
    return signal.size();
}

TEST (TapeEcho, FeedbackAboveNinetyFivePercentRunsAwayIntoTheRecordHead)
{
    for (const auto& [feedback, gain] : {std::pair{0.5f, 0.5f}, {0.95f, 0.95f}, {0.96f, 1.07f}, {1.0f, 1.55f}})
        EXPECT_NEAR (tapeEchoLoopGain (feedback), gain, 1e-5f) << feedback;

    // A burst with hiss at feedback 1 grows into a self-sustaining oscillation that the record head's
    // saturation bounds.
    TapeEchoState state (rate, 3, 0);
    TapeEchoSettings controls;
    controls.targetTime = 0.05;
    controls.feedback = 1.0f;
    controls.mix = 1.0f;
    controls.noise = 1.0f;
    float late = 0.0f;
    for (int i = 0; i < 10 * (int)rate; ++i)
    {
        const float burst = i < 480 ? 0.5f : 0.0f;
        const auto [l, r] = state.process (controls, burst, burst);
        ASSERT_LT (std::abs (l), 2.5f) << i;
        ASSERT_LT (std::abs (r), 2.5f) << i;
        if (i > 9 * (int)rate)
            late = std::max (late, std::abs (l));
    }
    EXPECT_GT (late, 0.3f);
}

TEST (TapeEcho, HoldsThirtyTwoSecondsOfTapeAndGlidesToANewTime)
{
    TapeEchoState state (rate, 1, 0);
    EXPECT_EQ (state.channels[0].tape.size(), (size_t)std::ceil (32.0018 * rate) + 2);

    // Without flutter the first repeat of an impulse comes exactly at the time.
    TapeEchoSettings controls;
    controls.targetTime = 0.01;
    controls.flutter = 0.0f;
    controls.mix = 1.0f;
    std::vector<float> out;
    for (int i = 0; i < 1000; ++i)
        out.push_back (state.process (controls, i == 0 ? 1.0f : 0.0f, 0.0f).first);
    EXPECT_EQ (firstNonZero (out), 480u);

    // From 1 s to 0.25 s the transport speeds up at most four times: at least 0.25 s of glide.
    TapeEchoState gliding (rate, 1, 0);
    controls.targetTime = 1.0;
    gliding.process (controls, 0.0f, 0.0f);
    controls.targetTime = 0.25;
    for (int i = 0; i < (int)(0.24 * rate); ++i)
        gliding.process (controls, 0.0f, 0.0f);
    EXPECT_GT (gliding.currentTime, 0.27);
    for (int i = 0; i < (int)rate; ++i)
        gliding.process (controls, 0.0f, 0.0f);
    EXPECT_NEAR (gliding.currentTime, 0.25, 1e-6);
}

// A short echo driven hard, with flutter and hiss, and two sines in whose left one an infinite sample
// (at 1000) drives that channel's recording to NaN.
struct StoppingRecording
{
    static constexpr int samples = 4096;
    TapeEchoSettings controls;
    std::vector<float> left = std::vector<float> (samples), right = std::vector<float> (samples);

    StoppingRecording()
    {
        controls.targetTime = 0.003;
        controls.feedback = 0.9f;
        controls.mix = 0.5f;
        controls.flutter = 0.7f;
        controls.noise = 0.6f;
        for (int i = 0; i < samples; ++i)
        {
            left[(size_t)i] = 0.6f * std::sin (0.031f * (float)i);
            right[(size_t)i] = 0.4f * std::sin (0.017f * (float)i);
        }
        left[1000] = std::numeric_limits<float>::infinity();
    }
};

// Runs of many samples give what one sample at a time gives, to the bit, also where a channel's
// recording stops being finite (an infinite input drives its filters to NaN): that channel starts again
// from silence after the sample, keeps what its tape held, and the other channel plays on untouched.
TEST (TapeEcho, RunsPlayAsTheSampleStepEvenWhereAChannelStops)
{
    const StoppingRecording fixture;
    constexpr int samples = StoppingRecording::samples;
    const auto& controls = fixture.controls;
    const auto& left = fixture.left;
    const auto& right = fixture.right;

    const auto bits = [] (float value) { return std::bit_cast<std::uint32_t> (value); };
    TapeEchoState stepped (rate, 5, 0), run (rate, 5, 0), clean (rate, 5, 0);
    run.follow (controls);
    clean.follow (controls);
    std::vector<float> cleanLeft = left, runLeft (samples), runRight (samples), cleanRight (samples), unused (samples);
    cleanLeft[1000] = 0.0f;
    for (int at = 0, length = 1; at < samples; at += length, length = (length * 5 + 3) % 64 + 1)
    {
        const int count = std::min (length, samples - at);
        run.renderRun (&left[(size_t)at], &right[(size_t)at], &runLeft[(size_t)at], &runRight[(size_t)at], count);
        clean.renderRun (&cleanLeft[(size_t)at], &right[(size_t)at], &unused[(size_t)at], &cleanRight[(size_t)at],
                         count);
    }
    int firstDifference = -1;
    for (int i = 0; i < samples && firstDifference < 0; ++i)
    {
        const auto [l, r] = stepped.process (controls, left[(size_t)i], right[(size_t)i]);
        if (bits (l) != bits (runLeft[(size_t)i]) || bits (r) != bits (runRight[(size_t)i]))
            firstDifference = i;
    }
    EXPECT_EQ (firstDifference, -1);
    EXPECT_EQ (runRight, cleanRight); // the stop stays in its channel
    // The stopped channel echoes again: its late output is finite and not silent.
    float late = 0.0f;
    for (int i = 1100; i < samples; ++i)
    {
        ASSERT_TRUE (std::isfinite (runLeft[(size_t)i])) << i;
        late = std::max (late, std::abs (runLeft[(size_t)i]));
    }
    EXPECT_GT (late, 0.1f);
}

// While nobody hears the right output, the right channel rests; the left output stays the same to the
// bit, through runs of any length and where the left channel's recording stops being finite.
TEST (TapeEcho, TheLeftOutputIsTheSameWhetherTheRightIsHeardOrNot)
{
    const StoppingRecording fixture;
    constexpr int samples = StoppingRecording::samples;
    const auto& controls = fixture.controls;
    const auto& left = fixture.left;
    const auto& right = fixture.right;

    TapeEchoState heard (rate, 5, 0), resting (rate, 5, 0);
    heard.follow (controls);
    resting.follow (controls);
    std::vector<float> heardLeft (samples), restingLeft (samples), heardRight (samples), restingRight (samples);
    int run = 0;
    for (int at = 0, length = 1; at < samples; at += length, length = (length * 5 + 3) % 64 + 1, ++run)
    {
        const int count = std::min (length, samples - at);
        resting.hearRight (run % 3 == 2); // rests two runs in three
        heard.renderRun (&left[(size_t)at], &right[(size_t)at], &heardLeft[(size_t)at], &heardRight[(size_t)at], count);
        resting.renderRun (&left[(size_t)at], &right[(size_t)at], &restingLeft[(size_t)at], &restingRight[(size_t)at],
                           count);
    }
    EXPECT_EQ (restingLeft, heardLeft);
}

// Through the engine: an echo whose R output has no cable plays L exactly as one whose R is heard; once
// R gets a cable, the right channel starts from the left one's tape and filters, so its first echoes are
// the left one's (a right channel starting from an empty or stale tape would differ by whole echoes).
TEST (TapeEcho, AnUnheardRightChannelStartsFromTheLeftOneWhenItIsHeard)
{
    const auto build = [] (PatchPlayer& player, bool watchRight)
    {
        const auto sine = player.add (1, kinds::oscillator).id;
        player.set (sine, "wave", 0.0f);
        const auto echo = player.add (2, kinds::tapeEcho).id;
        player.set (echo, "time", 0.05f);
        player.set (echo, "feedback", 0.8f);
        player.set (echo, "mix", 0.6f);
        player.set (echo, "flutter", 0.8f);
        player.set (echo, "noise", 0.3f);
        player.connect (sine, 0, echo, 0);
        player.watch (echo, 0);
        if (watchRight)
            player.watch (echo, 1);
        player.start();
        return echo;
    };
    PatchPlayer both (rate, 64), leftOnly (rate, 64);
    const auto echo = build (both, true);
    build (leftOnly, false);
    constexpr int samples = 24000;
    EXPECT_EQ (leftOnly.record (echo, 0, samples), both.record (echo, 0, samples));

    leftOnly.watch (echo, 1);
    leftOnly.rebuild();
    leftOnly.record (echo, 0, 2400);
    const auto& l = leftOnly.heard (echo, 0, 0);
    const auto& r = leftOnly.heard (echo, 1, 0);
    ASSERT_EQ (r.size(), l.size());
    float peak = 0.0f, apart = 0.0f;
    for (size_t i = 0; i < l.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (r[i])) << i;
        peak = std::max (peak, std::abs (l[i]));
        apart = std::max (apart, std::abs (r[i] - l[i]));
    }
    EXPECT_GT (peak, 0.2f);
    EXPECT_LT (apart, 0.1f * peak) << "peak " << peak;
}

TEST (DigitalDelay, RingHoldsTwoSecondsAndEchoesOnlyWhatWasWritten)
{
    DigitalDelayState state (rate);
    EXPECT_EQ (state.ring.size(), 96002u);

    // Feedback 0.5 at 10 ms: echoes at 480 and 960 samples, halving; nothing stale before them.
    DigitalDelayTargets targets;
    targets.delaySamples = 480.0;
    targets.feedback = 0.5f;
    targets.mix = 1.0f;
    std::vector<float> left, right;
    for (int i = 0; i < 1000; ++i)
    {
        const auto [l, r] = state.process (targets, i == 0 ? 1.0f : 0.0f, i == 0 ? 0.25f : 0.0f);
        left.push_back (l);
        right.push_back (r);
    }
    EXPECT_EQ (firstNonZero (left), 480u);
    EXPECT_FLOAT_EQ (left[480], 1.0f);
    EXPECT_FLOAT_EQ (right[480], 0.25f);
    EXPECT_FLOAT_EQ (left[960], 0.5f);
    EXPECT_EQ (firstNonZero (std::vector<float> (left.begin() + 481, left.begin() + 960)), 479u);
}

TEST (DigitalDelay, PanMovesOnlyTheEchoes)
{
    struct Case
    {
        float pan, mix;
        float dryL, wetL, wetR; // the left output at the input sample and at the echo, the right at the echo
    };
    // Echo of (1, 0.5): mono 0.75.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 1.0f, 0.5f},    {-1.0f, 1.0f, 0.0f, 0.75f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f, 0.75f},
        {-1.0f, 0.5f, 0.5f, 0.375f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        DigitalDelayState state (rate);
        DigitalDelayTargets targets;
        targets.delaySamples = 100.0;
        targets.mix = c.mix;
        targets.pan = c.pan;
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < 101; ++i)
            out.push_back (state.process (targets, i == 0 ? 1.0f : 0.0f, i == 0 ? 0.5f : 0.0f));
        EXPECT_FLOAT_EQ (out[0].first, c.dryL) << c.pan << " " << c.mix;
        EXPECT_FLOAT_EQ (out[100].first, c.wetL) << c.pan << " " << c.mix;
        EXPECT_FLOAT_EQ (out[100].second, c.wetR) << c.pan << " " << c.mix;
    }
}

// The staged run against the sample step. Each case plays a signal through two delays for some
// seconds, one rendered sample by sample with `process`, the other in runs with `renderRun`; the targets
// that the case holds over a run change only between runs (as parameters do), those it moves change
// every sample (as a cable does).
struct StagedRunCase
{
    const char* name;
    double rate = 1000.0; // a low rate fills and wraps the 2 s ring within seconds
    double delaySamples = 300.0;
    float mix = 0.5f, pan = 0.0f, feedback = 0.5f;
    bool timeMoves = false, feedbackMoves = false, mixMoves = false, panMoves = false;
    int timeHolds = 1;      // samples each value of a moving time holds
    bool timeRests = false; // a moving time holds still for the second half of every 400 samples
    int ownRightFrom = -1;  // the sample from which R has a signal of its own (-1: never)
    bool rightHeard = true;
    float level = 1.0f;   // the input's peak; near the float limit the feedback sums overflow
    bool oneSign = false; // the input a level of one sign in place of a tone: its echoes pile up
    int runLength = maxRunLength;
};

void PrintTo (const StagedRunCase& c, std::ostream* out)
{
    *out << c.name;
}

class DigitalDelayRunning : public testing::TestWithParam<StagedRunCase>
{
};

TEST_P (DigitalDelayRunning, RunsRenderWhatTheSampleStepRendersToTheBit)
{
    const auto& c = GetParam();
    const int samples = (int)(5.0 * c.rate);
    DigitalDelayState stepped (c.rate), staged (c.rate);
    const auto inputAt = [&] (int i, int channel)
    {
        const float tone = c.oneSign ? 1.0f : std::sin (0.05f * (float)i * (channel == 0 ? 1.0f : 1.37f));
        const float burst = (i / 700) % 3 == 0 ? 1.0f : 0.1f;
        return c.level * tone * burst;
    };
    // Held targets step between runs: at `run` (the run's first sample) the value of that run.
    const auto targetsAt = [&] (int i, int runStart)
    {
        DigitalDelayTargets t;
        const int held = runStart / c.runLength;
        // (At least one sample, as the processor's targets are.)
        const int step = (c.timeRests && i % 400 >= 200 ? i / 400 * 400 + 199 : i) / c.timeHolds;
        t.delaySamples =
            std::max (1.0, c.timeMoves ? c.delaySamples * (1.0 + 0.03 * std::sin (0.002 * step) + 1.0e-4 * (step % 7))
                                       : c.delaySamples * (held % 40 < 20 ? 1.0 : 0.61));
        t.feedback =
            c.feedbackMoves ? 0.5f + 0.45f * std::sin (0.003f * (float)i) : (held % 30 < 15 ? c.feedback : 0.2f);
        t.mix = c.mixMoves ? 0.5f + 0.5f * std::sin (0.004f * (float)i) : (held % 50 < 25 ? c.mix : 0.0f);
        t.pan = c.panMoves ? 0.0f : (held % 60 < 30 ? c.pan : -c.pan);
        t.panInput = c.panMoves ? 1.2f * std::sin (0.005f * (float)i) : 0.0f;
        return t;
    };
    const auto same = [] (float a, float b)
    { return std::bit_cast<std::uint32_t> (a) == std::bit_cast<std::uint32_t> (b); };
    int mismatches = 0, firstMismatch = -1;
    for (int start = 0; start < samples;)
    {
        // Now and then a run of one sample or of a few (a run cut short by an event).
        const int count = std::min (samples - start, (start / c.runLength) % 9 == 4 ? 1 + start % 5 : c.runLength);
        double delays[maxRunLength];
        float feedbacks[maxRunLength], mixes[maxRunLength], panInputs[maxRunLength];
        float left[maxRunLength], right[maxRunLength], outL[maxRunLength], outR[maxRunLength];
        const bool ownRight = c.ownRightFrom >= 0 && start >= c.ownRightFrom;
        for (int k = 0; k < count; ++k)
        {
            const int i = start + k;
            const auto t = targetsAt (i, start);
            delays[k] = t.delaySamples;
            feedbacks[k] = t.feedback;
            mixes[k] = t.mix;
            panInputs[k] = t.panInput;
            left[k] = inputAt (i, 0);
            right[k] = ownRight ? inputAt (i, 1) : left[k];
            const auto [l, r] = stepped.process (t, left[k], right[k]);
            outL[k] = l;
            outR[k] = r;
        }
        DigitalDelayRunTargets run;
        run.delaySamples = {delays, !c.timeMoves};
        run.feedback = {feedbacks, !c.feedbackMoves};
        run.mix = {mixes, !c.mixMoves};
        run.panInput = {panInputs, !c.panMoves};
        run.pan = targetsAt (start, start).pan;
        float gotL[maxRunLength], gotR[maxRunLength];
        staged.renderRun (run, left, ownRight ? right : left, gotL, c.rightHeard ? gotR : nullptr, count);
        for (int k = 0; k < count; ++k)
            if ((!same (gotL[k], outL[k]) || (c.rightHeard && !same (gotR[k], outR[k]))) && mismatches++ == 0)
                firstMismatch = start + k;
        start += count;
    }
    EXPECT_EQ (mismatches, 0) << c.name << ", first at sample " << firstMismatch;
    EXPECT_EQ (staged.writeIndex, stepped.writeIndex) << c.name;
    EXPECT_EQ (staged.filled, stepped.filled) << c.name;
    EXPECT_EQ (staged.delay.current, stepped.delay.current) << c.name;
    EXPECT_TRUE (same (staged.effectivePan, stepped.effectivePan)) << c.name;
    EXPECT_TRUE (same (staged.feedback.value(), stepped.feedback.value())) << c.name;
    EXPECT_TRUE (same (staged.mix.value(), stepped.mix.value())) << c.name;
    // The ring holds what the sample step wrote (both lanes), wrapped and filled.
    EXPECT_EQ (std::memcmp (staged.ring.data(), stepped.ring.data(), staged.ring.size() * sizeof (*staged.ring.data())),
               0)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P (
    DigitalDelay, DigitalDelayRunning,
    testing::Values (
        StagedRunCase{.name = "a lone L with a moving time"},
        StagedRunCase{.name = "every target moving",
                      .timeMoves = true,
                      .feedbackMoves = true,
                      .mixMoves = true,
                      .panMoves = true},
        StagedRunCase{.name = "held targets, panned", .pan = 0.6f},
        StagedRunCase{
            .name = "R of its own from the third second", .pan = -0.3f, .timeMoves = true, .ownRightFrom = 3000},
        StagedRunCase{.name = "stereo, R unheard", .timeMoves = true, .ownRightFrom = 0, .rightHeard = false},
        StagedRunCase{.name = "a delay shorter than the run", .delaySamples = 7.5, .feedback = 0.9f, .timeMoves = true},
        StagedRunCase{.name = "one sample, whole, and no mix", .delaySamples = 1.0, .mix = 0.0f},
        StagedRunCase{
            .name = "the longest delay at 48 kHz", .rate = 48000.0, .delaySamples = 93000.0, .timeMoves = true},
        StagedRunCase{.name = "sums that overflow",
                      .feedback = 0.99f,
                      .timeMoves = true,
                      .ownRightFrom = 0,
                      .level = 3.0e38f,
                      .oneSign = true},
        StagedRunCase{.name = "sums of a lone L that overflow",
                      .feedback = 0.99f,
                      .timeMoves = true,
                      .level = 3.0e38f,
                      .oneSign = true},
        StagedRunCase{.name = "short runs", .pan = 1.0f, .timeMoves = true, .runLength = 5},
        StagedRunCase{.name = "a time that moves in steps", .timeMoves = true, .timeHolds = 9},
        StagedRunCase{.name = "a time that moves and rests", .timeMoves = true, .timeRests = true}));

// A free time that a cable moves has its targets worked out a run at a time: they are what the sample
// step works out for each value, to the bit, beyond the octave limits and at zero of either sign too.
TEST (DigitalDelay, FreeTimesWorkedOutTogetherAreTheSampleStepsTargets)
{
    std::vector<float> controls{-100.0f, -10.0f, -8.0f, -7.99f, -1.0f, -0.0f, 0.0f,  1.0e-30f,
                                0.0096f, 0.5f,   1.0f,  7.9f,   8.0f,  9.0f,  100.0f};
    for (float v = -9.0f; v < 9.0f; v += 0.0137f)
        controls.push_back (v);
    int mismatches = 0;
    for (const double sampleRate : {1000.0, 44100.0, 48000.0, 96000.0})
        for (const float freeTime : {0.001f, 0.375f, 2.0f})
            for (size_t from = 0, run = 0; from < controls.size(); from += (size_t)maxRunLength, ++run)
            {
                // Runs of many lengths up to the longest, so each lane and the tail take part.
                const int count = (int)std::min (controls.size() - from, (size_t)(1 + (run * 7) % maxRunLength));
                double targets[maxRunLength];
                freeDelayTargets (controls.data() + from, count, freeTime, sampleRate, targets);
                for (int k = 0; k < count; ++k)
                {
                    const double seconds =
                        effectTiming::delaySeconds (false, 9.0f, freeTime, controls[from + (size_t)k], 1.0, 120.0);
                    mismatches += std::bit_cast<std::uint64_t> (targets[k]) !=
                                  std::bit_cast<std::uint64_t> (delayTargetSamples (seconds, sampleRate));
                }
            }
    EXPECT_EQ (mismatches, 0);
}

// An impulse from the host through a delay kind; the module's left output.
struct EchoPatch
{
    static constexpr std::int32_t inputId = 1, delayId = 2;

    explicit EchoPatch (Kind kind)
    {
        player.add (inputId, kinds::audioInput);
        player.add (delayId, kind);
        player.connect (inputId, 0, delayId, 0);
        player.set (delayId, "mix", 1.0f);
    }

    PatchPlayer player{rate};
};

TEST (DigitalDelay, SyncedTimeFollowsTheTempo)
{
    for (const double tempo : {120.0, 60.0})
    {
        EchoPatch patch (kinds::digitalDelay);
        patch.player.set (EchoPatch::delayId, "sync", 1.0f);
        patch.player.set (EchoPatch::delayId, "division", 14.0f); // 1/16: a quarter beat
        patch.player.transport.tempo = tempo;
        patch.player.start();
        patch.player.hostLeft = {1.0f};
        const auto out = patch.player.record (EchoPatch::delayId, 0, 20000);
        EXPECT_EQ (firstNonZero (out), (size_t)std::lround (0.25 * 60.0 / tempo * rate)) << tempo;
    }
}

// With R unpatched the delay works out one channel for both; that must be what the same signal on both
// inputs gives, to the bit, wherever the pan puts the echoes.
TEST (DigitalDelay, ALoneLeftInputGivesWhatTheSameSignalOnBothInputsGives)
{
    std::vector<float> burst (4800);
    std::uint32_t seed = 12345u;
    for (auto& sample : burst)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = (float)(seed >> 8) * 0x1p-23f - 1.0f;
    }
    const auto play = [&burst] (bool rightPatched, float pan, int port)
    {
        EchoPatch patch (kinds::digitalDelay);
        if (rightPatched)
            patch.player.connect (EchoPatch::inputId, 1, EchoPatch::delayId, 1);
        patch.player.set (EchoPatch::delayId, "time", 0.005f);
        patch.player.set (EchoPatch::delayId, "feedback", 0.8f);
        patch.player.set (EchoPatch::delayId, "mix", 0.6f);
        patch.player.set (EchoPatch::delayId, "pan", pan);
        patch.player.start();
        patch.player.hostLeft = burst;
        return patch.player.record (EchoPatch::delayId, port, 9600);
    };
    for (const float pan : {0.0f, 0.5f, -1.0f})
        for (const int port : {0, 1})
        {
            const auto lone = play (false, pan, port);
            if (port == 0) // no pan here moves every echo to the right
            {
                EXPECT_GT (test::peakOf (lone, 4800, 9600), 0.01f) << pan; // the echoes outlast the burst
            }
            EXPECT_EQ (lone, play (true, pan, port)) << "pan " << pan << ", output " << port;
        }
}

TEST (DelayEffects, AParameterEditKeepsTheRuntimeAndItsTail)
{
    // 0.1 s in each kind's unit; the sweeps are off.
    for (const auto& [kind, time] :
         {std::pair{kinds::tapeEcho, 0.1f}, {kinds::digitalDelay, 0.1f}, {kinds::bbdEcho, 100.0f}})
    {
        EchoPatch patch (kind);
        patch.player.set (EchoPatch::delayId, "time", time);
        patch.player.set (EchoPatch::delayId, "feedback", 0.5f);
        if (kind == kinds::tapeEcho)
            patch.player.set (EchoPatch::delayId, "flutter", 0.0f);
        if (kind == kinds::bbdEcho)
            patch.player.set (EchoPatch::delayId, "mod-depth", 0.0f);
        patch.player.start();
        const auto* runtime = patch.player.node (EchoPatch::delayId)->runtime.get();
        patch.player.hostLeft = {1.0f};
        patch.player.record (EchoPatch::delayId, 0, 2400); // half of the first echo's wait

        patch.player.set (EchoPatch::delayId, "mix", 0.9f);
        patch.player.rebuild();
        patch.player.hostLeft.clear();
        const auto after = patch.player.record (EchoPatch::delayId, 0, 9600);
        EXPECT_EQ (patch.player.node (EchoPatch::delayId)->runtime.get(), runtime) << kind;
        // The echoes of the impulse played before the edit still come, at 0.1 s and 0.2 s.
        EXPECT_GT (test::peakOf (after, 2400 - 100, 2400 + 200), 0.05f) << kind;
        EXPECT_GT (test::peakOf (after, 7200 - 100, 7200 + 200), 0.02f) << kind;
    }
}
} // namespace
} // namespace tessivane::delay_effects_test
