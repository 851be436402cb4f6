// What the delay, modulation and reverb effects leave in their panel's record: their panel values, the
// Pitch Relay's level histories and the synced Phaser's cycle phase.

#include "PatchPlayer.h"

#include "engine/PreviewState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tessivane::effect_display_test
{
namespace
{
using test::PatchPlayer;

constexpr double rate = 48000.0;
constexpr std::int32_t inputId = 1, effectId = 2;

// The host's input through one effect, with its panel shown.
struct ShownEffect
{
    explicit ShownEffect (Kind kind)
    {
        player.add (inputId, kinds::audioInput);
        player.add (effectId, kind);
        player.connect (inputId, 0, effectId, 0);
        player.preview = preview.get();
        preview->displayWanted.store (1);
    }

    const ModulePreviewRecord& record() const
    {
        for (const auto& candidate : preview->records)
            if (candidate.moduleId == effectId)
                return candidate;
        throw std::logic_error ("no record of the effect");
    }

    PatchPlayer player{rate, 100};
    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
};

// A steady 0.5 for 0.5 s: the input history gains one 0.5 entry per 24th of a second (12 of its 48),
// and the echo history stays silent until the 0.28 s echo arrives.
TEST (EffectDisplay, PitchRelayHistoriesHoldInputAndEchoLevels)
{
    ShownEffect shown (kinds::pitchRelay);
    shown.player.set (effectId, "time", 0.28f);
    shown.player.start();
    shown.player.hostLeft.assign ((size_t)(0.5 * rate), 0.5f);
    shown.player.record (effectId, 0, (int)(0.5 * rate));

    const auto& history = shown.record().scopeHistory;
    for (int i = 0; i < 48; ++i)
        EXPECT_NEAR (history[0][(size_t)i], i < 36 ? 0.0f : 0.5f, 1e-6f) << i; // oldest first
    for (int i = 36; i < 42; ++i)
        EXPECT_EQ (history[1][(size_t)i], 0.0f) << i; // up to 0.25 s: before the first echo
    EXPECT_GT (history[1][47], 0.1f);
    EXPECT_LE (history[1][47], 1.0f);
}

// Synced to a whole note (four beats), the display phase is the fraction of the cycle at the block's
// last sample (a whole cycle may show as 0 or 1).
TEST (EffectDisplay, SyncedPhaserShowsTheCycleFraction)
{
    ShownEffect shown (kinds::phaser);
    shown.player.set (effectId, "sync", 1.0f);
    shown.player.set (effectId, "division", 3.0f); // 1/1
    shown.player.transport.tempo = 120.0;
    shown.player.transport.ppqValid = shown.player.transport.hostPositionValid = true;
    shown.player.start();
    const double lastSample = 99.0 / 24000.0; // in beats: a 100-sample block at 120 BPM
    for (const auto& [beats, phase] : {std::pair{1.0, 0.25}, {7.0, 0.75}, {4.0, 0.0}, {2.5, 0.625}})
    {
        shown.player.transport.ppqPosition = beats - lastSample;
        shown.player.record (effectId, 0, 100);
        EXPECT_NEAR (std::remainder (shown.record().displayPhase - phase, 1.0), 0.0, 1e-6) << beats;
    }
}
// A tap's light takes the tap's meter when the tap sounds and then fades with the activity decay.
TEST (EffectDisplay, TapEchoLightsHoldTheirTapsAndFade)
{
    ShownEffect shown (kinds::tapEcho);
    shown.player.set (effectId, "time", 0.02f);
    shown.player.set (effectId, "tail", 0.0f);
    shown.player.hostLeft.assign (100, 0.5f); // a burst; the last tap sounds before 0.1 s
    shown.player.start();
    shown.player.record (effectId, 0, (int)(0.2 * rate));
    const float lit = shown.record().activity[0];
    EXPECT_GT (lit, 0.1f);
    EXPECT_LE (lit, 0.8f);
    EXPECT_EQ (shown.record().activity[1], 0.0f); // tap 2 has level 0

    shown.player.record (effectId, 0, 100);
    const float decay = std::exp (-(100.0f / (float)rate) / 0.15f);
    EXPECT_NEAR (shown.record().activity[0], lit * decay, 1e-6f);
}

// The tape decks turn with their tape: the Tape Echo's spools by clamp(0.12 / time, 0.15, 2) turns a
// second, the Cassette's tape a pass every 1800 s from 0.29 of a pass.
TEST (EffectDisplay, TapeDecksShowWhereTheirTapeIs)
{
    struct Case
    {
        Kind kind;
        std::vector<std::pair<const char*, float>> settings;
        double phase; // after half a second
    };
    for (const auto& c : {Case{kinds::tapeEcho, {{"time", 0.5f}}, 0.12}, Case{kinds::tapeEcho, {{"time", 2.0f}}, 0.075},
                          Case{kinds::cassette, {{"wobble", 0.0f}}, 0.29 + 0.5 / 1800.0}})
    {
        SCOPED_TRACE (c.kind);
        ShownEffect shown (c.kind);
        for (const auto& [id, value] : c.settings)
            shown.player.set (effectId, id, value);
        shown.player.start();
        shown.player.record (effectId, 0, (int)(0.5 * rate));
        EXPECT_NEAR (shown.record().displayPhase, c.phase, 1e-4);
    }
}

// With settled controls, the live values of a kind's knobs show their effective values (after their
// control inputs, or synced, the division played) and its readouts what it plays; the knobs a kind
// does not show stay the block's copies of its parameters.
TEST (EffectDisplay, PanelValuesFollowTheEffectiveControls)
{
    struct Case
    {
        const char* name;
        Kind kind;
        std::vector<std::pair<const char*, float>> settings;
        std::vector<std::pair<int, float>> controls; // socket, steady value
        std::vector<std::pair<size_t, float>> shown; // live value, expected
        std::optional<float> displayValue = {};
        std::optional<std::int32_t> status = {};
    };
    const Case cases[] = {
        {"chorus", kinds::chorus, {{"rate", 2.0f}, {"mix", 0.7f}}, {}, {{0, 2.0f}, {1, 0.7f}}},
        {"cassette",
         kinds::cassette,
         {{"wobble", 0.3f}, {"mix", 0.8f}, {"noise", 0.1f}, {"drive", 0.4f}, {"wobbleRate", 2.0f}},
         {},
         {{0, 0.3f}, {1, 0.8f}, {2, 0.1f}, {3, 0.4f}, {4, 2.0f}}},
        {"phaser, DEPTH +0.2",
         kinds::phaser,
         {{"rate", 2.0f}, {"depth", 0.5f}, {"feedback", 0.3f}, {"mix", 0.6f}},
         {{3, 0.2f}},
         {{0, 2.0f}, {1, 0.7f}, {2, 0.3f}, {3, 0.6f}}},
        {"phaser synced, RATE +0.1 one division faster",
         kinds::phaser,
         {{"sync", 1.0f}, {"division", 8.0f}},
         {{2, 0.1f}},
         {{0, 9.0f}, {6, 1.0f}, {7, 8.0f}}},
        {"flanger, REGEN held to -1",
         kinds::flanger,
         {{"rate", 1.0f}, {"depth", 0.4f}, {"feedback", -0.5f}},
         {{4, -0.7f}},
         {{0, 1.0f}, {1, 0.4f}, {2, -1.0f}}},
        {"flanger, RATE +0.25 doubles the rate", kinds::flanger, {{"rate", 1.5f}}, {{2, 0.25f}}, {{0, 3.0f}}},
        {"BBD echo, TIME +0.5 doubles the time",
         kinds::bbdEcho,
         {{"time", 300.0f}, {"feedback", 0.4f}, {"mod-depth", 0.15f}},
         {{2, 0.5f}},
         {{0, 600.0f}, {1, 0.4f}, {5, 0.15f}, {8, 600.0f}, {9, 0.4f}}},
        {"BBD echo synced, TIME +0.1 one division longer",
         kinds::bbdEcho,
         {{"sync", 1.0f}, {"division", 9.0f}},
         {{2, 0.1f}},
         {{0, 8.0f}, {8, 500.0f}}}, // "1/4" at 120 BPM
        {"pitch relay, SHIFT +0.5 adds six semitones",
         kinds::pitchRelay,
         {{"time", 0.28f}, {"transpose", 7.0f}, {"feedback", 0.38f}, {"mix", 0.45f}},
         {{3, 0.5f}},
         {{0, 0.28f}, {1, 13.0f}, {4, 0.38f}, {5, 0.45f}, {9, 0.28f}, {10, 13.0f}, {11, 0.38f}}},
        {"pitch relay synced, TIME -0.1 one division shorter",
         kinds::pitchRelay,
         {{"sync", 1.0f}, {"division", 11.0f}, {"transpose", -5.0f}, {"fine", 50.0f}},
         {{2, -0.1f}},
         {{0, 12.0f}, {1, -5.0f}, {10, -4.5f}}},
        {"resonator, SIZE +0.7 held to 1",
         kinds::resonator,
         {{"size", 0.4f}, {"density", 0.2f}, {"brightness", 0.7f}},
         {{2, 0.7f}},
         {{0, 1.0f}, {1, 0.2f}, {2, 0.7f}}},
        {"diffuser, DECAY +1 eight times longer",
         kinds::diffuser,
         {{"size", 0.5f}, {"decay", 1.5f}},
         {{3, 1.0f}},
         {{0, 0.5f}, {1, 12.0f}, {10, 0.5f}, {11, 12.0f}, {12, 0.0f}}},
        {"tape echo synced, TIME +0.1 one division longer",
         kinds::tapeEcho,
         {{"sync", 1.0f}, {"division", 9.0f}},
         {{1, 0.1f}},
         {{0, 8.0f}}},
        {"digital delay synced, TIME -0.2 two divisions shorter",
         kinds::digitalDelay,
         {{"sync", 1.0f}, {"division", 9.0f}},
         {{2, -0.2f}},
         {{0, 11.0f}}},
        {"spring reverb, DISP +0.2 and DAMP held to 1",
         kinds::springReverb,
         {{"dispersion", 0.5f}, {"damping", 0.9f}},
         {{2, 0.2f}, {3, 0.2f}},
         {{2, 0.7f}, {3, 1.0f}}},
        {"room reverb, MIX +0.5", kinds::roomReverb, {{"mix", 0.25f}}, {{2, 0.5f}}, {}, 0.75f},
        {"hall reverb, REV high", kinds::hallReverb, {{"mix", 0.35f}}, {{3, 1.0f}}, {}, 0.35f, 1},
        {"hall reverb, forward", kinds::hallReverb, {{"mix", 0.35f}}, {}, {}, 0.35f, 0},
        {"feedback delay, 480 samples, LEVEL 0.5",
         kinds::feedbackDelay,
         {{"timeUnit", 1.0f}, {"timeSamples", 480.0f}, {"level", 0.8f}},
         {{3, 0.5f}},
         {{0, 0.01f}, {1, 480.0f}, {2, 0.4f}}},
        {"tap echo, TAIL +0.4", kinds::tapEcho, {{"time", 0.5f}, {"tail", 0.3f}}, {{3, 0.4f}}, {{0, 0.5f}, {1, 0.7f}}},
        {"tap echo synced, TIME -0.2 two divisions shorter",
         kinds::tapEcho,
         {{"sync", 1.0f}, {"division", 9.0f}, {"tail", 0.2f}},
         {{2, -0.2f}},
         {{0, 11.0f}, {1, 0.2f}}},
        {"pitch shifter, TRANSPOSE +2 held to 24 semitones",
         kinds::pitchShifter,
         {{"transpose", 7.0f}, {"fine", -30.0f}, {"mix", 0.6f}, {"mode", 2.0f}},
         {{2, 2.0f}},
         {{0, 24.0f}, {1, -30.0f}, {3, 0.6f}, {4, 2.0f}, {8, 23.7f}, {9, 24.0f}}}, // latency 1152 samples
        {"frequency shifter, SHIFT +0.2 adds 200 Hz",
         kinds::frequencyShifter,
         {{"shift", 300.0f}, {"feedback", 0.4f}, {"mix", 0.5f}},
         {{2, 0.2f}},
         {{0, 500.0f}, {1, 0.4f}, {2, 0.5f}, {8, 500.0f}}},
        {"granular FX, SIZE +0.5 scales the size by 1.5",
         kinds::granularFx,
         {{"lookback", 100.0f}, {"size", 50.0f}, {"density", 20.0f}, {"tune", 3.0f}, {"jitter", 0.2f}, {"mix", 0.4f}},
         {{3, 0.5f}},
         {{0, 100.0f}, {1, 75.0f}, {2, 20.0f}, {3, 3.0f}, {4, 0.0f}, {5, 0.2f}, {8, 0.4f}, {15, 0.0f}}},
    };
    for (const auto& c : cases)
    {
        ShownEffect shown (c.kind);
        for (const auto& [id, value] : c.settings)
            shown.player.set (effectId, id, value);
        const size_t samples = (size_t)(0.2 * rate);
        for (const auto& [socket, value] : c.controls)
        {
            shown.player.connect (inputId, 1, effectId, socket);
            shown.player.hostLeft.assign (samples, 0.0f);
            shown.player.hostRight.assign (samples, value);
        }
        shown.player.transport.tempo = 120.0;
        shown.player.start();
        shown.player.record (effectId, 0, (int)samples);
        const auto& live = shown.record().liveValues;
        for (const auto& [index, expected] : c.shown)
            EXPECT_NEAR (live[index], expected, 1e-5f * std::max (1.0f, std::abs (expected)))
                << c.name << ", live value " << index;
        if (c.displayValue)
        {
            EXPECT_NEAR (shown.record().displayValue, *c.displayValue, 1e-5f) << c.name;
        }
        if (c.status)
        {
            EXPECT_EQ (shown.record().status, *c.status) << c.name;
        }
    }
}
} // namespace
} // namespace tessivane::effect_display_test
