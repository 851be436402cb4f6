// The drum voice (Kick, Snare, Glintra, Clapper) on its own, and the drums in the engine: triggers,
// PITCH, DECAY and ACC.

#include "PatchPlayer.h"

#include "engine/interface/DrumVoice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test::drums
{
namespace
{
constexpr double rate = 48000.0;
constexpr double twoPi = 6.283185307179586;

// Plays `samples` samples of a voice struck at the first one.
std::vector<float> strike (DrumVoice& voice, const DrumVoice::Parameters& values, int samples, float velocity = 1.0f)
{
    std::vector<float> out;
    for (int i = 0; i < samples; ++i)
        out.push_back (voice.process (true, false, false, values, DrumVoice::noTap, velocity).sample);
    return out;
}

DrumVoice prepared (Kind kind, double sampleRate = rate)
{
    DrumVoice voice;
    voice.prepare (kind, sampleRate, 3, 0);
    return voice;
}

TEST (DrumVoice, KickSweepStartsAtNineTimesItsFrequencyAndFallsBack)
{
    // No click, no drive: a plain sine whose pitch the sweep envelope raises.
    auto swept = prepared (kinds::kick);
    strike (swept, {50.0f, 2.0f, 8.0f, 0.0f, 0.0f, 1.0f}, 1);
    EXPECT_NEAR (swept.phases[0], 9.0 * 50.0 / rate, 1e-12);

    auto steady = prepared (kinds::kick);
    const auto plain = strike (steady, {50.0f, 2.0f, 0.0f, 0.0f, 0.0f, 1.0f}, 4800);
    EXPECT_NEAR (zeroCrossingFrequency (plain, rate, 10), 50.0, 0.1);

    // A 65 ms sweep: half a second later the pitch is back at the knob's.
    auto late = prepared (kinds::kick);
    const auto tail = strike (late, {50.0f, 3.0f, 8.0f, 0.0f, 0.0f, 1.0f}, 48000);
    const std::vector<float> lastPart (tail.begin() + 24000, tail.end());
    EXPECT_NEAR (zeroCrossingFrequency (lastPart, rate), 50.0, 0.2);
}

TEST (DrumVoice, ALowSampleRateRunsAtEightKilohertz)
{
    struct Case
    {
        Kind kind;
        double lowPass; // the fixed noise low-pass at 8 kHz
    };
    for (const auto& c : {Case{kinds::glintra, 3200.0}, Case{kinds::snare, 650.0}})
    {
        auto voice = prepared (c.kind, 4000.0);
        EXPECT_EQ (voice.sampleRate, 8000.0);
        EXPECT_FLOAT_EQ (voice.noiseLowPass, (float)(1.0 - std::exp (-twoPi * c.lowPass / 8000.0)));
        strike (voice, {0.1f, 0.5f, 35.0f, 0.5f, 0.5f, 1.0f}, 800);
        EXPECT_NEAR (voice.time, 0.1, 1e-9); // 800 samples of 1/8000 s
    }
}

TEST (DrumVoice, ATriggerHeldHighStrikesOnceAndSilenceIsExact)
{
    auto voice = prepared (kinds::snare);
    const DrumVoice::Parameters values{180.0f, 0.03f, 0.65f, 0.65f, 0.65f, 0.75f};
    const auto held = strike (voice, values, 48000);
    EXPECT_GT (peakOf (held, 0, 480), 0.1f);
    EXPECT_EQ (peakOf (held, 24000), 0.0f) << "a held trigger does not strike again, and the tail ends on 0";

    voice.process (false, false, false, values, DrumVoice::noTap, 1.0f);
    EXPECT_GT (peakOf (strike (voice, values, 480)), 0.1f) << "a trigger that fell strikes again";
}

TEST (DrumVoice, VelocityScalesTheHitWithinZeroToOne)
{
    const DrumVoice::Parameters values{52.0f, 0.5f, 3.0f, 0.25f, 0.15f, 0.75f};
    auto full = prepared (kinds::kick);
    auto accented = prepared (kinds::kick);
    auto half = prepared (kinds::kick);
    auto negative = prepared (kinds::kick);
    const auto reference = strike (full, values, 960, 1.0f);
    EXPECT_EQ (strike (accented, values, 960, 2.0f), reference);
    const auto quieter = strike (half, values, 960, 0.5f);
    EXPECT_NEAR (peakOf (quieter), 0.5f * peakOf (reference), 0.02f * peakOf (reference));
    EXPECT_EQ (peakOf (strike (negative, values, 960, -1.0f)), 0.0f);
}

TEST (DrumVoice, ClapperWithOneClapIsOneBurstShapedByTheDecay)
{
    // One clap: no bursts, so the level only falls; three claps 12 ms apart: the level rises again at
    // each of the later claps.
    const auto envelopeRises = [] (float claps)
    {
        auto voice = prepared (kinds::clapper);
        const auto out = strike (voice, {1300.0f, 0.3f, claps, 12.0f, 0.65f, 1.0f}, 4800);
        int rises = 0;
        for (int window = 1; window < 10; ++window)
        {
            const int size = 288; // 6 ms
            if (peakOf (out, (size_t)(window * size), (size_t)((window + 1) * size)) >
                1.5f * peakOf (out, (size_t)((window - 1) * size), (size_t)(window * size)))
                ++rises;
        }
        return rises;
    };
    EXPECT_EQ (envelopeRises (1.0f), 0);
    EXPECT_GE (envelopeRises (3.0f), 2);
}

TEST (DrumVoice, GlintraClosedHitReplacesTheOpenOneAndChokeSilences)
{
    const DrumVoice::Parameters values{0.07f, 0.7f, 35.0f, 0.75f, 0.2f, 0.75f};
    const auto rms = [] (const std::vector<float>& s) { return rmsOf (s); };

    auto ringing = prepared (kinds::glintra);
    ringing.process (false, true, false, values, DrumVoice::noTap, 1.0f); // open hit
    EXPECT_TRUE (ringing.open);
    std::vector<float> open;
    for (int i = 0; i < 9600; ++i)
        open.push_back (ringing.process (false, true, false, values, DrumVoice::noTap, 1.0f).sample);

    auto closedAfter = prepared (kinds::glintra);
    closedAfter.process (false, true, false, values, DrumVoice::noTap, 1.0f);
    closedAfter.process (true, true, false, values, DrumVoice::noTap, 1.0f); // closed hit on a later sample
    EXPECT_FALSE (closedAfter.open);
    std::vector<float> closed;
    for (int i = 0; i < 9600; ++i)
        closed.push_back (closedAfter.process (true, true, false, values, DrumVoice::noTap, 1.0f).sample);
    // 200 ms on, the open hit (0.7 s) still rings and the closed one (70 ms) has all but gone.
    const std::vector<float> openTail (open.begin() + 8640, open.end());
    const std::vector<float> closedTail (closed.begin() + 8640, closed.end());
    EXPECT_LT (rms (closedTail), 0.02 * rms (openTail));

    auto choked = prepared (kinds::glintra);
    choked.process (false, true, false, values, DrumVoice::noTap, 1.0f);
    for (int i = 0; i < 192; ++i) // 4 ms of choke: 60 dB down
        choked.process (false, true, true, values, DrumVoice::noTap, 1.0f);
    EXPECT_LT (choked.mainEnvelope, 1.01e-3f);
}

TEST (DrumVoice, PadTapsStrikeWithoutATrigger)
{
    auto voice = prepared (kinds::glintra);
    const DrumVoice::Parameters values{0.07f, 0.7f, 35.0f, 0.75f, 0.2f, 0.75f};
    EXPECT_EQ (voice.process (false, false, false, values, DrumVoice::noTap, 1.0f).envelope, 0.0f);
    EXPECT_GT (voice.process (false, false, false, values, DrumVoice::openTap, 1.0f).envelope, 0.0f);
    EXPECT_TRUE (voice.open);
    voice.process (false, false, false, values, DrumVoice::hitTap, 1.0f);
    EXPECT_FALSE (voice.open);
}

// ---- In the engine ------------------------------------------------------------------------------

constexpr std::int32_t inputId = 1;
constexpr std::int32_t drumId = 2;

TEST (Drums, PitchAndDecayInputsMoveTheVoiceWithinItsRange)
{
    struct Case
    {
        Kind kind;
        const char* knob;
        float knobValue;
        int input;      // PITCH or DECAY
        float cv;       // from the host's right input
        float expected; // the panel's first or second value
        int shown;
    };
    // PITCH 72 is +1 V: an octave up; DECAY +1 multiplies the decay by 16, within the kind's range.
    for (const auto& c :
         {Case{kinds::snare, "frequency", 180.0f, 2, 1.0f, 360.0f, 0},
          Case{kinds::snare, "frequency", 300.0f, 2, 1.0f, 400.0f, 0},
          Case{kinds::kick, "decay", 0.1f, 3, 1.0f, 1.6f, 1}, Case{kinds::kick, "decay", 0.5f, 3, 1.0f, 3.0f, 1},
          Case{kinds::clapper, "decay", 0.3f, 3, 1.0f, 2.0f, 1}, Case{kinds::glintra, "decay", 0.07f, 5, 1.0f, 0.5f, 1},
          Case{kinds::glintra, "color", 35.0f, 4, 0.25f, 60.0f, 0}})
    {
        SCOPED_TRACE (::testing::Message() << c.kind << " " << c.knob);
        PatchPlayer player (rate);
        player.add (inputId, kinds::audioInput);
        player.add (drumId, c.kind);
        player.connect (inputId, 1, drumId, c.input);
        player.set (drumId, c.knob, c.knobValue);
        player.start();
        player.showPanels();
        player.hostLeft.assign (64, 0.0f);
        player.hostRight.assign (64, c.cv);
        player.record (drumId, 0, 64);
        EXPECT_NEAR (player.panelOf (drumId).kindValues[(size_t)c.shown], c.expected, 1e-3f);
    }
}

TEST (Drums, ATriggerStrikesAndBypassIsSilent)
{
    for (const bool bypassed : {false, true})
    {
        PatchPlayer player (rate);
        player.add (inputId, kinds::audioInput);
        player.add (drumId, kinds::kick).bypassed = bypassed;
        player.connect (inputId, 0, drumId, 0);
        player.start();
        player.hostLeft.assign (4800, 1.0f);
        const auto out = player.record (drumId, 0, 4800);
        const auto envelope = player.record (drumId, 1, 32);
        EXPECT_EQ (peakOf (out) > 0.1f, !bypassed);
        EXPECT_EQ (envelope.back() > 0.0f, !bypassed);
    }
}
} // namespace
} // namespace tessivane::test::drums
