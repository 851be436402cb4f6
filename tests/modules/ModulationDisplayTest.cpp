// What the modulation sources and the Sequential Switch leave in their panel's record: the LFO's
// moving phase and rate (synced, the division it plays), the Advanced LFO's table and playhead value,
// the Random module's values and loop slots, and the switch's step and lights.

#include "PatchPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessivane::test::modulation_display
{
namespace
{
constexpr double rate = 48000.0;
constexpr std::int32_t hostId = 1, moduleId = 2;

// A module of `kind` whose panel is shown, the host's left input into `input` (-1 for none).
PatchPlayer& shown (PatchPlayer& player, Kind kind, int input = -1)
{
    player.add (hostId, kinds::audioInput);
    player.add (moduleId, kind);
    if (input >= 0)
        player.connect (hostId, 0, moduleId, input);
    player.showPanels();
    return player;
}

TEST (ModulationDisplay, LfoShowsItsPhaseAndRateOrTheDivisionItPlays)
{
    struct Case
    {
        const char* name;
        Kind kind;
        int rateSocket;
        float sync, rateKnob, rateInput;
        float displayValue;
    };
    const std::vector<Case> cases{
        {"LFO, free", kinds::lfo, 1, 0.0f, 0.5f, 0.0f, 0.5f},
        {"LFO, RATE +0.25 doubles it", kinds::lfo, 1, 0.0f, 0.5f, 0.25f, 1.0f},
        {"LFO at 1/4, RATE +0.1 one division faster", kinds::lfo, 1, 1.0f, 0.5f, 0.1f, 9.0f},
        {"Advanced LFO at 1/4, RATE -0.1 one division slower", kinds::advancedLfo, 2, 1.0f, 0.5f, -0.1f, 7.0f},
    };
    for (const auto& c : cases)
    {
        PatchPlayer player (rate, 100);
        shown (player, c.kind, c.rateSocket);
        player.set (moduleId, "rate", c.rateKnob);
        player.set (moduleId, "sync", c.sync);
        player.set (moduleId, "division", 8.0f);
        player.hostLeft.assign (24000, c.rateInput);
        player.start();
        player.record (moduleId, 0, 24000);
        const auto& record = player.panelOf (moduleId);
        EXPECT_FLOAT_EQ (record.displayValue, c.displayValue) << c.name;
    }

    // Free at 0.5 Hz, the display phase at the last of 24000 samples is a quarter cycle on.
    PatchPlayer player (rate, 100);
    shown (player, kinds::lfo);
    player.set (moduleId, "rate", 0.5f);
    player.start();
    player.record (moduleId, 0, 24000);
    EXPECT_NEAR (player.panelOf (moduleId).displayPhase, 0.25f, 1e-4f);
    EXPECT_NEAR (player.panelOf (moduleId).voicePhase[0], 0.25f, 1e-4f);
}

// At 0.5 Hz the playhead is at point 26.46 after 20000 samples (within the second of the generated table's
// eight levels): the panel shows the table the module
// plays (its drawn points, or the table it generated for the random preset) and the value under the playhead.
TEST (ModulationDisplay, AdvancedLfoShowsTheTableItPlaysAndTheValueUnderItsPlayhead)
{
    for (const int preset : {-1, 6})
    {
        SCOPED_TRACE (preset);
        PatchPlayer player (rate, 100);
        shown (player, kinds::advancedLfo);
        auto& module = player.module (moduleId);
        for (int point = 0; point < 128; ++point)
            module.lfoPoints[(size_t)point] = (float)point / 127.0f;
        module.lfoPreset = preset;
        player.set (moduleId, "rate", 0.5f);
        player.set (moduleId, "amount", 1.0f);
        player.start();
        const auto mix = player.record (moduleId, 0, 20000);
        const auto& record = player.panelOf (moduleId);

        if (preset == 6)
        {
            // Eight levels of sixteen points, two of them at +1 and two at -1.
            std::vector<float> levels;
            for (size_t point = 0; point < 128; ++point)
                if (point % 16 == 0)
                    levels.push_back (record.lfoTable[point]);
                else
                    EXPECT_EQ (record.lfoTable[point], record.lfoTable[point - 1]) << point;
            EXPECT_EQ (std::count (levels.begin(), levels.end(), 1.0f), 2);
            EXPECT_EQ (std::count (levels.begin(), levels.end(), -1.0f), 2);
        }
        else
            EXPECT_EQ (record.lfoTable, module.lfoPoints);

        const double phase = 19999.0 / 96000.0;
        const double x = 127.0 * phase;
        const auto i = (size_t)x;
        const float underPlayhead =
            record.lfoTable[i] + (float)(x - (double)i) * (record.lfoTable[i + 1] - record.lfoTable[i]);
        EXPECT_NEAR (record.lfoDisplayValue, underPlayhead, 1e-5f);
        EXPECT_NEAR (mix.back(), underPlayhead, 1e-4f);
        EXPECT_NEAR (record.displayPhase, phase, 1.0 / 96000.0 + 1e-7); // within a sample
    }
}

// Leaving the random preset keeps the drawn points; coming back draws a new random table.
TEST (ModulationDisplay, AdvancedLfoDrawsANewRandomTableWhenItsPresetComesBack)
{
    PatchPlayer player (rate, 100);
    shown (player, kinds::advancedLfo);
    auto& module = player.module (moduleId);
    module.lfoPreset = 6;
    player.set (moduleId, "rate", 0.1f); // no wrap while the test plays
    player.start();
    player.record (moduleId, 0, 1000);
    const auto first = player.panelOf (moduleId).lfoTable;

    player.module (moduleId).lfoPreset = -1;
    player.rebuild();
    player.record (moduleId, 0, 1000);
    EXPECT_EQ (player.panelOf (moduleId).lfoTable, player.module (moduleId).lfoPoints);

    player.module (moduleId).lfoPreset = 6;
    player.rebuild();
    player.record (moduleId, 0, 1000);
    EXPECT_NE (player.panelOf (moduleId).lfoTable, first);
}

// Loop "4" at 40 Hz for half a second: the loop has gone round several times, its four slots filled.
TEST (ModulationDisplay, RandomShowsItsLoopAndFlags)
{
    PatchPlayer player (rate, 100);
    shown (player, kinds::random, 2); // HOLD
    player.set (moduleId, "rate", 40.0f);
    player.set (moduleId, "loop", 4.0f);
    player.hostLeft.assign (24000, 1.0f); // hold from 0.25 s
    std::fill (player.hostLeft.begin(), player.hostLeft.begin() + 12000, 0.0f);
    player.start();
    player.record (moduleId, 0, 24000);
    const auto& record = player.panelOf (moduleId);
    EXPECT_FLOAT_EQ (record.randomValues[0], 40.0f);
    EXPECT_GE (record.randomValues[1], 0.0f);
    EXPECT_LT (record.randomValues[1], 4.0f);
    EXPECT_FLOAT_EQ (record.randomValues[2], 15.0f); // slots 0 to 3
    EXPECT_FLOAT_EQ (record.randomValues[4], 4.0f);
    EXPECT_FLOAT_EQ (record.randomValues[5], 2.0f); // held, not clocked
    for (size_t slot = 0; slot < 16; ++slot)
        EXPECT_EQ (record.randomIntegers[slot], slot < 4 ? 1 : 0) << slot;
}

// Two clocks: the first starts at step 0, the second moves to step 1 of four (POS 1/3).
TEST (ModulationDisplay, SequentialSwitchShowsItsStepAndPosition)
{
    PatchPlayer player (rate, 100);
    shown (player, kinds::sequentialSwitch, 4); // CLOCK
    player.hostLeft.assign (1000, 0.0f);
    std::fill (player.hostLeft.begin() + 100, player.hostLeft.begin() + 110, 1.0f);
    std::fill (player.hostLeft.begin() + 300, player.hostLeft.begin() + 310, 1.0f);
    player.start();
    player.record (moduleId, 1, 1000);
    const auto& record = player.panelOf (moduleId);
    EXPECT_EQ (record.liveValues[0], 1.0f);
    EXPECT_FLOAT_EQ (record.activity[1], 1.0f / 3.0f);
}
} // namespace
} // namespace tessivane::test::modulation_display
