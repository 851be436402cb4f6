// The grain clouds the two granular kinds draw: each refresh of the module's grain display area lists
// its grains (where each reads, its pan and its window) up to the quality's limit, and the Granular FX
// also draws the captured audio's envelope over a window that holds its grains' reach.

#include "PatchPlayer.h"

#include "modules/effects/GranularFx.h"
#include "modules/samples/GranularOscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace tessivane::test::grain_display
{
namespace
{
constexpr double rate = 48000.0;
constexpr int block = 800; // the grain display refreshes every block above the lowest quality
constexpr std::int32_t inputId = 1, moduleId = 2;

struct ShownGrains
{
    ShownGrains (Kind kind, const std::vector<std::pair<const char*, float>>& parameters, int voices = 1,
                 std::int32_t quality = 1)
    {
        player.patch.voices = voices;
        player.engine.setRenderQuality (quality);
        player.add (inputId, kinds::audioInput);
        if (voices > 1)
            player.add (moduleId, kind).voiceMode = VoiceMode::polyphonic;
        else
            player.add (moduleId, kind);
        for (const auto& [id, value] : parameters)
            player.set (moduleId, id, value);
        if (kind == kinds::granularFx)
            player.connect (inputId, 0, moduleId, 0);
        player.showDisplays();
        player.start();
    }

    // Plays `seconds` of a constant `level` into the module's input (and, the first time, a held note
    // for each voice); returns its grain area.
    const GrainDisplayArea& play (double seconds, float level = 0.0f)
    {
        const int blocks = (int)std::lround (seconds * rate / block);
        player.hostLeft.assign ((size_t)block, level);
        for (int i = 0; i < blocks; ++i)
        {
            juce::MidiBuffer notes;
            for (int voice = 0; voice < player.patch.voices && !started; ++voice)
                notes.addEvent (juce::MidiMessage::noteOn (1, 60 + voice, 0.8f), 0);
            started = true;
            player.feedHostInput (0, block);
            player.renderBlock (notes);
        }
        return area();
    }

    const GrainDisplayArea& area() const { return player.recordOf (moduleId).grains; }

    template <typename State>
    const State& state (int voice = 0) const
    {
        const auto* node = player.node (moduleId, voice);
        EXPECT_NE (node, nullptr);
        const auto* found = node->runtime->kindStateAs<State>();
        EXPECT_NE (found, nullptr);
        return *found;
    }

    PatchPlayer player{rate, block};
    bool started = false;
};

// With tune 0 and no scatter every grain reads a slice of its size that ends the lookback before
// the newest audio: 60 ms + one sample + 65 ms back at its start, and 65 ms long.
TEST (GranularFxGrains, EntriesShowEachGrainsSliceBehindTheNewestAudio)
{
    ShownGrains shown (
        kinds::granularFx,
        {{"lookback", 60.0f}, {"size", 65.0f}, {"density", 100.0f}, {"scatter", 0.0f}, {"spread", 1.0f}});
    const auto& area = shown.play (0.5, 0.1f);
    const auto& fx = shown.state<GranularFx>();
    EXPECT_EQ (area.ownerId, moduleId);
    ASSERT_GT (fx.active, 3);
    EXPECT_EQ (area.totalGrains, fx.active);
    EXPECT_EQ (area.entryCount, fx.active);
    const float length = 3119.0f * 1000.0f / (float)rate; // round(65 ms) - 1 samples
    bool panned = false;
    for (int g = 0; g < (int)area.entryCount; ++g)
    {
        const auto& entry = area.entries[(size_t)g];
        EXPECT_NEAR (entry[1], 125.0f, 1e-3f) << g; // (2880 + 1 + 3119) samples at 48 kHz
        EXPECT_NEAR (entry[0] - entry[2], length, 1e-3f) << g;
        EXPECT_GE (entry[0], entry[1]) << g;
        EXPECT_GE (entry[4], 0.0f) << g;
        EXPECT_LE (entry[4], 1.0f) << g;
        EXPECT_LE (std::abs (entry[3]), 1.0f) << g;
        panned = panned || std::abs (entry[3]) > 0.1f;
    }
    EXPECT_TRUE (panned);
}

// The envelope: 128 peaks over the last 250 ms (the window that holds 0.18 x 250 + 60 + 65 + 65 ms),
// newest last. A frozen ring keeps its envelope; a recording one scrolls on.
TEST (GranularFxGrains, EnvelopeDrawsTheCapturedAudioAndHoldsWhileFrozen)
{
    ShownGrains shown (kinds::granularFx, {{"lookback", 60.0f}, {"size", 65.0f}});
    shown.play (0.5, 0.0f);
    const auto& area = shown.play (0.1, 0.8f);
    EXPECT_FLOAT_EQ (area.windowMs, 250.0f);
    EXPECT_FLOAT_EQ (area.windowSource[0], 60.0f);
    EXPECT_FLOAT_EQ (area.windowSource[1], 65.0f);
    // Points of about 1.95 ms: the newest 50 lie inside the last 100 ms, the oldest 60 before it.
    for (int j = 0; j < 50; ++j)
        EXPECT_FLOAT_EQ (area.envelope[(size_t)(127 - j)], 0.8f) << j;
    for (int j = 54; j < 128; ++j)
        EXPECT_EQ (area.envelope[(size_t)(127 - j)], 0.0f) << j;

    shown.player.set (moduleId, "freeze", 1.0f);
    shown.player.rebuild();
    shown.play (0.2, 0.0f);
    EXPECT_EQ (area.frozen, 1);
    EXPECT_FLOAT_EQ (area.envelope[127], 0.8f) << "the frozen ring is what the grains read";

    shown.player.set (moduleId, "freeze", 0.0f);
    shown.player.rebuild();
    shown.play (0.3, 0.0f);
    EXPECT_EQ (area.frozen, 0);
    for (int j = 0; j < 128; ++j)
        EXPECT_EQ (area.envelope[(size_t)j], 0.0f) << j;
}

// A Granular Oscillator lists the grains of all its voices, slot by slot, up to 24 entries at the
// lowest quality and 64 above it; without a sample its sine grains show where they started.
TEST (GranularOscillatorGrains, EntriesRunOverSlotsAndVoicesUpToTheLimit)
{
    for (const auto& [quality, limit] : {std::pair{0, 24}, std::pair{1, 64}})
    {
        ShownGrains shown (kinds::granularOscillator,
                           {{"position", 0.25f}, {"scatter", 0.0f}, {"density", 100.0f}, {"size", 200.0f}}, 4, quality);
        const auto& area = shown.play (0.3);
        int total = 0;
        for (int voice = 0; voice < 4; ++voice)
            total += shown.state<GrainEngineState> (voice).activeGrains;
        ASSERT_GT (total, 64);
        if (quality > 0) // refreshed at the end of the last block
        {
            EXPECT_EQ (area.totalGrains, total);
        }
        EXPECT_GT (area.totalGrains, 64);
        EXPECT_EQ (area.entryCount, limit);
        EXPECT_EQ (shown.player.recordOf (moduleId).status, 1);
        for (int e = 0; e < limit; ++e)
        {
            const auto& entry = area.entries[(size_t)e];
            EXPECT_FLOAT_EQ (entry[0], 0.25f) << e;
            EXPECT_FLOAT_EQ (entry[2], 0.25f) << e;
            EXPECT_GE (entry[1], 0.0f) << e;
            EXPECT_LT (entry[1], 1.0f) << e;
        }
        // Entry 1 is slot 0 of voice 1: its window is that grain's.
        const auto& second = shown.state<GrainEngineState> (1).grains[0];
        if (quality > 0)
        {
            EXPECT_NEAR (area.entries[1][4], 0.5 - 0.5 * std::cos (2.0 * std::numbers::pi * second.age / second.length),
                         2e-3);
        }
    }
}

// Silenced by its gate, the oscillator's grains die out and the area says so once, then stays.
TEST (GranularOscillatorGrains, AClosedGateEmptiesTheCloud)
{
    ShownGrains shown (kinds::granularOscillator, {{"density", 50.0f}, {"size", 20.0f}});
    shown.player.connect (inputId, 0, moduleId, 1); // GATE from the silent host input: closed
    shown.player.rebuild();
    const auto& area = shown.play (0.2);
    EXPECT_EQ (area.totalGrains, 0);
    EXPECT_EQ (area.entryCount, 0);
    EXPECT_EQ (shown.player.recordOf (moduleId).status, 0);
}
} // namespace
} // namespace tessivane::test::grain_display
