// What the delay and modulation effects leave in their panel's record: their panel values, the Pitch
// Relay's level histories and the synced Phaser's cycle phase.

#include "PatchPlayer.h"

#include "engine/PreviewState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace tessivane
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
// With settled controls, each kind's first live values are its panel's values in the panel's order.
TEST (EffectDisplay, PanelValuesFollowTheEffectiveControls)
{
    struct Case
    {
        Kind kind;
        std::vector<std::pair<const char*, float>> settings;
        std::vector<float> shown;
        size_t first = 0; // the live value of shown[0]
    };
    const Case cases[] = {
        {kinds::chorus, {{"rate", 2.0f}, {"mix", 0.7f}}, {2.0f, 0.7f}},
        {kinds::cassette,
         {{"wobble", 0.3f}, {"mix", 0.8f}, {"noise", 0.1f}, {"drive", 0.4f}, {"wobbleRate", 2.0f}},
         {0.3f, 0.8f, 0.1f, 0.4f, 2.0f}},
        // The targets the pitch shifter aims at, its smoothed semitones and its latency in ms.
        {kinds::pitchShifter,
         {{"transpose", 7.0f}, {"fine", -30.0f}, {"mix", 0.6f}, {"mode", 2.0f}},
         {7.0f, -30.0f, 0.0f, 0.6f, 2.0f, 0.0f, 0.0f, 0.0f, 6.7f, 24.0f}},
    };
    for (const auto& c : cases)
    {
        ShownEffect shown (c.kind);
        for (const auto& [id, value] : c.settings)
            shown.player.set (effectId, id, value);
        shown.player.start();
        shown.player.record (effectId, 0, (int)(0.2 * rate));
        const auto& live = shown.record().liveValues;
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_NEAR (live[c.first + i], c.shown[i], 1e-5f) << c.kind << " value " << c.first + i;
    }
}
} // namespace
} // namespace tessivane
