// The Tape Echo and the Digital Delay (and, for edits, the BBD Echo): their memories, their times (free, synced, gliding), their
// feedback and mix, measured on impulses and bursts.

#include "PatchPlayer.h"

#include "modules/effects/DigitalDelay.h"
#include "modules/effects/TapeEcho.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tessivane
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
        clean.renderRun (&cleanLeft[(size_t)at], &right[(size_t)at], &unused[(size_t)at], &cleanRight[(size_t)at], count);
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
        {0.0f, 1.0f, 0.0f, 1.0f, 0.5f},
        {-1.0f, 1.0f, 0.0f, 0.75f, 0.0f},
        {1.0f, 1.0f, 0.0f, 0.0f, 0.75f},
        {-1.0f, 0.5f, 0.5f, 0.375f, 0.0f},
        {0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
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
    for (const auto& [kind, time] : {std::pair{kinds::tapeEcho, 0.1f}, {kinds::digitalDelay, 0.1f}, {kinds::bbdEcho, 100.0f}})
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
} // namespace tessivane
