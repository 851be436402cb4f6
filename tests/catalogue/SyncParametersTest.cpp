/*
 * Checks where each module kind keeps its Free/Sync switch and how tempo and note division turn
 * into rates. The first tests hold syncParameterIndex against the real catalogue in both
 * directions, so the table and the definitions cannot drift apart. The rate tests then fill a
 * parameter array through that index, call refreshSyncState and read the result from the node's
 * state. The last group does the same for the sequencer lanes, where computeClockPeriod turns
 * time, pulse mode and division into a phase increment and a pulse width.
 */
#include "catalogue/SyncParameters.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "catalogue/ModuleCatalogue.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tessivane::sync_parameters_test
{
namespace
{
// The lookup is a table of its own; it must point at the switch each kind's definition really has,
// or macros would pick the wrong member of a rate pair.
TEST (SyncParameterIndex, PointsAtAFreeSyncSwitchOfEveryKindThatHasOne)
{
    int kindsWithSwitch = 0;
    for (const auto& definition : moduleCatalogue())
    {
        const int index = syncParameterIndex (definition.kind);
        // A negative index means the kind has no switch. The loop would skip a wrong -1 as well,
        // which the total at the end guards against.
        if (index < 0)
            continue;

        ++kindsWithSwitch;
        // Fatal, like the check of the choice count below, because the following subscripts depend
        // on both.
        ASSERT_LT (index, (int)definition.parameters.size()) << definition.id;
        const auto& choices = definition.parameters[(size_t)index].choices;
        ASSERT_EQ (choices.size(), 2) << definition.id;
        EXPECT_EQ (choices[0], "Free") << definition.id;
        EXPECT_EQ (choices[1], "Sync") << definition.id;
        // The synced twin of parameter 0 follows the switch.
        EXPECT_LT (index + 1, (int)definition.parameters.size()) << definition.id;
    }
    // A kind added with a switch raises this number.
    EXPECT_EQ (kindsWithSwitch, 20);
}

// The converse: a kind whose entry has the Free/Sync switch ahead of its division is answered by it,
// so a kind added with one cannot be left running free.
TEST (SyncParameterIndex, FindsTheSwitchOfEveryEntryThatHasOne)
{
    for (const auto& definition : moduleCatalogue())
    {
        const auto& parameters = definition.parameters;
        // Written as index + 1 < size because size - 1 would wrap round for an entry without
        // parameters. It also keeps the read of the following parameter in range.
        for (size_t index = 0; index + 1 < parameters.size(); ++index)
            if (parameters[index].id == "sync" && parameters[index].choices == juce::StringArray{"Free", "Sync"} &&
                parameters[index + 1].id == "division")
                EXPECT_EQ (syncParameterIndex (definition.kind), (int)index) << definition.id;
    }
}

TEST (SyncParameterIndex, KindsWithoutSwitchAndOutOfRangeKindsAnswerMinusOne)
{
    for (const Kind kind : {kinds::midiIn, kinds::oscillator, kinds::mixer, kinds::vuraradiz, kinds::external,
                            kinds::cassette, -1, kinds::count, 100000})
        EXPECT_EQ (syncParameterIndex (kind), -1) << kind;
    // With the switch at 3, the LFO's division is parameter 4, and its free rate is parameter 0.
    EXPECT_EQ (syncParameterIndex (kinds::lfo), 3);
    EXPECT_EQ (syncParameterIndex (kinds::tapEcho), 24);
}
} // namespace
} // namespace tessivane::sync_parameters_test

namespace tessivane::sync_parameters_test
{
namespace
{
// Fills only the three values the refresh is tested on and leaves the rest at zero. The division
// goes right after the switch, the order the catalogue tests above establish.
std::array<float, maxParametersPerModule> lfoParameters (float freeRate, bool synced, float division)
{
    std::array<float, maxParametersPerModule> parameters{};
    const int sync = syncParameterIndex (kinds::lfo);
    parameters[0] = freeRate;
    parameters[(size_t)sync] = synced ? 1.0f : 0.0f;
    parameters[(size_t)sync + 1] = division;
    return parameters;
}

struct SyncedRateCase
{
    float division;
    // In quarter notes per minute, so 120 makes a quarter last half a second.
    double tempo;
    double rate;
};

class SyncedRate : public ::testing::TestWithParam<SyncedRateCase>
{
};

TEST_P (SyncedRate, FollowsTempoAndDivision)
{
    const auto& c = GetParam();
    NodeSyncState state;
    // The free rate of 3 differs from every expected rate, so a refresh that ignored the switch
    // would fail.
    const auto parameters = lfoParameters (3.0f, true, c.division);
    refreshSyncState (state, parameters.data(), syncParameterIndex (kinds::lfo), c.tempo);
    EXPECT_NEAR (state.syncedRate, c.rate, 1e-12);
    // NaN never compares equal, not even to itself, so it has to be tested with isnan.
    EXPECT_TRUE (std::isnan (state.cachedControl));
}

// At 120 a quarter lasts 0.5 s, which gives 2 cycles per second. 8/1 is 32 quarters or 16 s, hence
// 1/16, and 1/64 is a sixteenth of a quarter, hence 32. At 90 a quarter lasts two thirds of a
// second, hence 1.5.
INSTANTIATE_TEST_SUITE_P (Divisions, SyncedRate,
                          ::testing::Values (SyncedRateCase{8.0f, 120.0, 2.0},         // "1/4"
                                             SyncedRateCase{0.0f, 120.0, 1.0 / 16.0},  // "8/1"
                                             SyncedRateCase{25.0f, 120.0, 32.0},       // beyond the table: "1/64"
                                             SyncedRateCase{-3.0f, 120.0, 1.0 / 16.0}, // below it: "8/1"
                                             SyncedRateCase{8.0f, 90.0, 1.5}));

TEST (SyncState, FreeNodesTakeTheirOwnRateAndFreshNodesAlwaysRefresh)
{
    NodeSyncState state;
    // A state that has never been refreshed must ask for it at an ordinary tempo, or its first
    // block would run without a computed rate.
    EXPECT_TRUE (state.needsRefresh (120.0));
    const auto parameters = lfoParameters (3.0f, false, 8.0f);
    refreshSyncState (state, parameters.data(), syncParameterIndex (kinds::lfo), 120.0);
    EXPECT_DOUBLE_EQ (state.syncedRate, 3.0);
    EXPECT_FALSE (state.needsRefresh (120.0));
    // A tempo change alone is enough for the next block to refresh.
    EXPECT_TRUE (state.needsRefresh (121.0));
}

TEST (NoteDivisionIndex, RoundsHalfToEvenThenHoldsToTheTable)
{
    // Ties go to the even neighbour: 2.5 falls to 2 while 3.5 rises to 4. For the same reason 20.5
    // gives 20 before any limit applies.
    EXPECT_EQ (noteDivisionIndex (2.5f), 2);
    EXPECT_EQ (noteDivisionIndex (3.5f), 4);
    EXPECT_EQ (noteDivisionIndex (-0.5f), 0);
    EXPECT_EQ (noteDivisionIndex (20.5f), 20);
    // Converting a float this large to int is undefined in C++, so the value has to be limited
    // before the conversion. NaN needs an answer of its own for the same reason.
    EXPECT_EQ (noteDivisionIndex (1e30f), 20);
    EXPECT_EQ (noteDivisionIndex (std::numeric_limits<float>::quiet_NaN()), 0);
}

// Pin Sequencer lanes.
class LaneClocks : public ::testing::Test
{
protected:
    std::array<float, maxParametersPerModule> parameters{};
    LaneClockState state;

    void SetUp() override
    {
        // Set before each test because periodMs multiplies by it.
        state.sampleRate = 48000.0;
        parameters[5] = 0.9f; // width
    }
    // Each setting has a block of four slots, one per lane, so lane must be 0 to 3. Lane 4 would
    // write its pulse to slot 74, which is the sync switch of lane 0.
    void setLane (int lane, float timeMs, int pulse, bool synced, float division)
    {
        parameters[(size_t)lane] = timeMs;
        parameters[(size_t)(70 + lane)] = (float)pulse;
        parameters[(size_t)(74 + lane)] = synced ? 1.0f : 0.0f;
        parameters[(size_t)(78 + lane)] = division;
    }
    // The increment is in cycles per sample, so multiplying by the sample rate gives cycles per
    // second. An increment of 1/4800 at 48000 Hz is 10 cycles per second, or 100 ms. Call it only
    // after computeClockPeriod has filled the lane.
    double periodMs (int lane) const { return 1000.0 / (state.lane[(size_t)lane].phaseIncrement * state.sampleRate); }
};

TEST_F (LaneClocks, SyncedQuarterAt120IsHalfASecondAndBrokenTempoCountsAs120)
{
    setLane (0, 100.0f, 0, true, 8.0f);
    for (const double tempo : {120.0, 0.0, std::numeric_limits<double>::quiet_NaN(), -5.0})
    {
        computeClockPeriod (state, parameters.data(), tempo);
        EXPECT_NEAR (periodMs (0), 500.0, 1e-9) << tempo;
    }
}

TEST_F (LaneClocks, FreeTimesAreHeldTo10To10000Ms)
{
    // The lanes take one limit each: 2 ms is raised to 10 and 50000 ms is lowered to 10000.
    setLane (0, 2.0f, 0, false, 0.0f);
    setLane (1, 50000.0f, 0, false, 0.0f);
    computeClockPeriod (state, parameters.data(), 120.0);
    EXPECT_NEAR (periodMs (0), 10.0, 1e-9);
    EXPECT_NEAR (periodMs (1), 10000.0, 1e-6);
}

TEST_F (LaneClocks, PulsesNeverFillTheirStep)
{
    setLane (0, 100.0f, 0, false, 0.0f);  // Gate
    setLane (1, 100.0f, 3, false, 0.0f);  // Ratchet 4: 4 x 40 ms decay would be 1.6 steps
    setLane (2, 1000.0f, 1, false, 0.0f); // Trigger: one 40 ms decay
    computeClockPeriod (state, parameters.data(), 120.0);
    // The width knob is a float: 0.9 arrives as 0.89999998.
    EXPECT_NEAR (state.pulseDecayMs, 40.0, 1e-4);
    // The gate follows the width knob, so the expected value starts from the float 0.9f. The
    // ratchet lane below is held by a limit in double precision and therefore starts from 0.9.
    EXPECT_DOUBLE_EQ (state.lane[0].pulseWidth, (double)0.9f - 1e-10);
    EXPECT_DOUBLE_EQ (state.lane[1].pulseWidth, 0.9 - 1e-10); // capped, not 1.6
    // The pulse setting counts from zero, so 3 means four pulses in a step.
    EXPECT_EQ (state.lane[1].pulsesPerStep, 4);
    // One 40 ms decay in a 1000 ms step fills 0.04 of it, far below the limit, so nothing is cut.
    EXPECT_NEAR (state.lane[2].pulseWidth, 0.04, 1e-7);
}
} // namespace
} // namespace tessivane::sync_parameters_test
