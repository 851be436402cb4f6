/*
 * Moves macros on a whole document through setMacro and checks the outcome in the patch, the undo
 * history and the engine. Each test installs macroPatch with chosen macros in their slots, makes
 * its moves, then reads parameters and macro positions back. Parameterised suites cover ignored
 * moves, continuous ranges and stepped lists. The other tests cover the single edit per move,
 * macros that follow another one, and targets that affect each other through switches and limits.
 */
#include "MacroTestSupport.h"

#include <limits>

namespace tessivane::test::macro_values
{
namespace
{
//==============================================================================
// Calls that change nothing

struct IgnoredMove
{
    // Also becomes part of the test's name, so it must be unique in the suite and made of letters,
    // digits and underscores.
    const char* name;
    int slot;
    float position;
};

void PrintTo (const IgnoredMove& move, std::ostream* os)
{
    *os << move.name;
}

// MacroDocumentTest already brings in the GoogleTest base class, so only the parameter interface
// is added; TestWithParam would bring in that base a second time.
class IgnoredMacroMoves : public MacroDocumentTest, public ::testing::WithParamInterface<IgnoredMove>
{
};

TEST_P (IgnoredMacroMoves, LeaveNoTraceAndKeepTheStoredValue)
{
    // Slot 0 has a target that a bad position could wrongly move. Slot 1 has none, so even the
    // valid position 0.8 must leave its stored 0.3 alone.
    installWithMacros ({{0, macroOf ({targetOn (ids::drum, 2)}, 0.3f)}, {1, macroOf ({}, 0.3f)}});
    const auto before = trace();
    const auto stateBefore = state();

    document.setMacro (GetParam().slot, GetParam().position);

    EXPECT_EQ (trace(), before);
    EXPECT_EQ (macro (0).value, stateBefore.patch.macros[0].value);
    EXPECT_EQ (macro (1).value, 0.3f);
    // modules[1] is the drum, because macroPatch adds its modules in the order of ids that start
    // at 1.
    EXPECT_EQ (parameter (ids::drum, 2), stateBefore.patch.modules[1].parameters[2]);
}

// Infinite positions are refused like NaN, whereas finite ones beyond the ends are clamped and do
// write, as the continuous cases below show with 1.7 and -0.5.
INSTANTIATE_TEST_SUITE_P (Cases, IgnoredMacroMoves,
                          ::testing::Values (IgnoredMove{"slotPastTheEnd", 64, 0.5f},
                                             IgnoredMove{"negativeSlot", -1, 0.5f},
                                             IgnoredMove{"notANumber", 0, std::numeric_limits<float>::quiet_NaN()},
                                             IgnoredMove{"infinite", 0, std::numeric_limits<float>::infinity()},
                                             IgnoredMove{"minusInfinite", 0, -std::numeric_limits<float>::infinity()},
                                             IgnoredMove{"slotWithoutTargets", 1, 0.8f}),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
// The value each target selects

TEST_F (MacroDocumentTest, AFullRangeMacroOnAFiveStepParameterStoresWhereTheRoundedValueSits)
{
    installWithMacros ({{0, macroOf ({targetOn (ids::analyser, 1)})}});

    document.setMacro (0, 0.6f);

    EXPECT_EQ (parameter (ids::analyser, 1), 2.0f); // 2.4 rounded
    // A macro with one full-range target settles where the rounded parameter sits: 2 in 0..4 is
    // 0.5, not the 0.6 asked for. This belongs to the same edit, hence one undo entry and one
    // engine call.
    EXPECT_EQ (macro (0).value, 0.5f);
    EXPECT_EQ (document.undoDepth(), 1);
    EXPECT_EQ (engineCalls, 1);
}

struct ContinuousCase
{
    const char* name;
    std::pair<float, float> range;
    bool inverted;
    float position;
    float expected; // color, linear 0..100
};

void PrintTo (const ContinuousCase& c, std::ostream* os)
{
    *os << c.name;
}

class ContinuousTargets : public MacroDocumentTest, public ::testing::WithParamInterface<ContinuousCase>
{
};

TEST_P (ContinuousTargets, WriteTheValueAtTheirProportion)
{
    const auto& c = GetParam();
    // A second target keeps the macro from storing its single target's position.
    installWithMacros ({{0, macroOf ({targetOn (ids::drum, 2, c.range, c.inverted), targetOn (ids::drum, 3)}, 0.25f)}});

    document.setMacro (0, c.position);

    EXPECT_NEAR (parameter (ids::drum, 2), c.expected, 1.0e-4f);
    EXPECT_EQ (macro (0).value, std::clamp (c.position, 0.0f, 1.0f));
}

// The inner range gives 0.2 + 0.6 * 0.5 = 0.5, so color becomes 50. Inverted, it starts at 0.8 and
// ends at 0.2, which gives 80 and 20.
INSTANTIATE_TEST_SUITE_P (Cases, ContinuousTargets,
                          ::testing::Values (ContinuousCase{"pastTheEndActsAsOne", {0.0f, 1.0f}, false, 1.7f, 100.0f},
                                             ContinuousCase{"belowZeroActsAsZero", {0.0f, 1.0f}, false, -0.5f, 0.0f},
                                             ContinuousCase{"innerRangeMiddle", {0.2f, 0.8f}, false, 0.5f, 50.0f},
                                             ContinuousCase{
                                                 "invertedStartsAtTheSecond", {0.2f, 0.8f}, true, 0.0f, 80.0f},
                                             ContinuousCase{"invertedEndsAtTheFirst", {0.2f, 0.8f}, true, 1.0f, 20.0f}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (MacroDocumentTest, ARangeEndingAtOneWritesTheMaximumExactly)
{
    installWithMacros ({{0, macroOf ({targetOn (ids::drum, 0), targetOn (ids::drum, 3)})}});
    document.setMacro (0, 1.0f);
    // The comparison is exact because interpolation can miss a limit by a rounding error, and the
    // end of a range must not.
    EXPECT_EQ (parameter (ids::drum, 0), parameterOf (kinds::glintra, 0).maximum);
    document.setMacro (0, -3.0f);
    EXPECT_EQ (parameter (ids::drum, 0), parameterOf (kinds::glintra, 0).minimum);
}

struct DiscreteCase
{
    float position;
    float ascending;
    float descending;
};

void PrintTo (const DiscreteCase& c, std::ostream* os)
{
    *os << "at " << c.position;
}

class DiscreteTargets : public MacroDocumentTest, public ::testing::WithParamInterface<DiscreteCase>
{
};

TEST_P (DiscreteTargets, StepThroughTheirSelectionInTheDirectionOfTheirRange)
{
    const auto& c = GetParam();
    // Three selected choices make each step a third wide: 0.3 * 3 = 0.9 is step 0, 0.34 * 3 = 1.02
    // is step 1 and 0.67 * 3 = 2.01 is step 2. Downwards the order is 5, 3, 2, so step 1 gives 3
    // either way.
    auto up = targetOn (ids::trio, 4);
    up.values = selecting ({2, 3, 5});
    auto down = targetOn (ids::trio, 4, {1.0f, 0.0f});
    down.values = up.values;

    installWithMacros ({{0, macroOf ({up})}, {1, macroOf ({down})}});
    document.setMacro (0, c.position);
    EXPECT_EQ (parameter (ids::trio, 4), c.ascending);
    document.setMacro (1, c.position);
    EXPECT_EQ (parameter (ids::trio, 4), c.descending);
}

INSTANTIATE_TEST_SUITE_P (Cases, DiscreteTargets,
                          ::testing::Values (DiscreteCase{0.0f, 2.0f, 5.0f}, DiscreteCase{0.3f, 2.0f, 5.0f},
                                             DiscreteCase{0.34f, 3.0f, 3.0f}, DiscreteCase{0.66f, 3.0f, 3.0f},
                                             DiscreteCase{0.67f, 5.0f, 2.0f}, DiscreteCase{1.0f, 5.0f, 2.0f}));

//==============================================================================
// One edit for all targets

TEST_F (MacroDocumentTest, AMoveWritesEveryTargetInOneEditAndLeavesOtherModulesAlone)
{
    installWithMacros (
        {{0, macroOf ({targetOn (ids::drum, 2), targetOn (ids::analyser, 6, {0.0f, 0.5f}), targetOn (ids::drum, 5)})}});
    const auto before = state();

    document.setMacro (0, 0.5f);

    EXPECT_FLOAT_EQ (parameter (ids::drum, 2), 50.0f);
    EXPECT_FLOAT_EQ (parameter (ids::analyser, 6), 0.25f);
    EXPECT_FLOAT_EQ (parameter (ids::drum, 5), 0.5f);
    EXPECT_EQ (document.undoDepth(), 1);
    EXPECT_EQ (engineCalls, 1);
    EXPECT_FLOAT_EQ (enginePatch.modules[1].parameters[2], 50.0f);

    const auto after = state();
    // Indices 0 and 1 are the analyser and the drum, the two modules with targets, so the check
    // starts behind them.
    for (size_t i = 2; i < after.patch.modules.size(); ++i)
    {
        EXPECT_EQ (after.patch.modules[i].parameters, before.patch.modules[i].parameters) << "module " << i;
        EXPECT_EQ (after.patch.modules[i].instanceToken, before.patch.modules[i].instanceToken) << "module " << i;
    }
}

TEST_F (MacroDocumentTest, TheSamePositionTwiceIsOneUndoEntry)
{
    installWithMacros ({{0, macroOf ({targetOn (ids::drum, 2), targetOn (ids::drum, 3)})}});
    document.setMacro (0, 0.4f);
    const auto afterFirst = trace();

    document.setMacro (0, 0.4f);

    EXPECT_EQ (trace(), afterFirst);
    EXPECT_EQ (afterFirst.undoDepth, 1);
}

TEST_F (MacroDocumentTest, ATargetWhoseModuleWasRemovedIsSkipped)
{
    // No module has id 99. Its target is passed over and the ones after it are still written.
    installWithMacros ({{0, macroOf ({targetOn (99, 0), targetOn (ids::drum, 2), targetOn (ids::drum, 3)})}});
    document.setMacro (0, 0.3f);
    EXPECT_NEAR (parameter (ids::drum, 2), 30.0f, 1.0e-4f);
    EXPECT_EQ (macro (0).value, 0.3f);
}

TEST_F (MacroDocumentTest, OtherSingleTargetMacrosFollowTheParametersAMoveChanges)
{
    installWithMacros ({{0, macroOf ({targetOn (ids::drum, 2), targetOn (ids::drum, 3)})},
                        {1, macroOf ({targetOn (ids::drum, 2)}, 0.9f)},
                        {2, macroOf ({targetOn (ids::drum, 2, {0.2f, 0.9f})}, 0.9f)}});
    // Macro 0 writes 40 to color, and macro 1 moves from 0.9 to 40 / 100 = 0.4. The tolerance
    // allows for the trip through the plain value.
    document.setMacro (0, 0.4f);
    EXPECT_NEAR (macro (1).value, 0.4f, 1.0e-6f);
    EXPECT_EQ (macro (2).value, 0.9f); // not the full range: keeps its own position
}

//==============================================================================
// Targets that affect each other

TEST_F (MacroDocumentTest, TheRateSwitchMovesFirstAndChoosesTheSyncedRateThroughTheAlternateList)
{
    // The rate is listed before its switch, yet the switch must be written first, since its new
    // value decides whether the rate target drives parameter 0 or 4. At 0.8 the switch becomes 1,
    // and the alternate list gives step 2 (0.8 * 3 = 2.4), the division 7.
    auto rate = targetOn (ids::lfo, 0);
    rate.alternateRateValues = selecting ({5, 6, 7});
    installWithMacros ({{0, macroOf ({rate, targetOn (ids::lfo, 3)})}});
    const auto rateBefore = parameter (ids::lfo, 0);
    const auto divisionBefore = parameter (ids::lfo, 4);

    document.setMacro (0, 0.8f); // the switch rounds to "Sync"

    EXPECT_EQ (parameter (ids::lfo, 3), 1.0f);
    EXPECT_EQ (parameter (ids::lfo, 4), 7.0f);
    EXPECT_EQ (parameter (ids::lfo, 0), rateBefore);

    document.setMacro (0, 0.2f); // back to "Free": the rate moves, the division stays

    EXPECT_EQ (parameter (ids::lfo, 3), 0.0f);
    EXPECT_FLOAT_EQ (parameter (ids::lfo, 0), parameterOf (kinds::lfo, 0).toPlainValue (0.2f));
    EXPECT_EQ (parameter (ids::lfo, 4), 7.0f);
    // Confirms that the division didn't start at 7; otherwise the check for 7 would pass without a
    // write.
    EXPECT_NE (divisionBefore, 7.0f);
}

TEST_F (MacroDocumentTest, ALaterTargetsSideEffectDoesNotUndoAnEarlierTargetsValue)
{
    // Unlinking the Slew copies its time into up and down, after the up target has written.
    installWithMacros ({{0, macroOf ({targetOn (ids::slew, 1), targetOn (ids::slew, 3)})}});
    // Up must end at its own target's value, 10, in spite of the copy. Down has no target, so it
    // shows the copied time.
    const auto time = parameter (ids::slew, 0);

    document.setMacro (0, 1.0f);

    EXPECT_EQ (parameter (ids::slew, 3), 1.0f);
    EXPECT_EQ (parameter (ids::slew, 1), 10.0f);
    EXPECT_EQ (parameter (ids::slew, 2), time);
}

TEST_F (MacroDocumentTest, AMacroOnASamplersStartOnlyKeepsItBelowTheUntouchedEnd)
{
    auto patch = macroPatch();
    // Position 0.9 asks for a start of 0.9 * 0.99 = 0.891, past the end at 0.5. The end isn't a
    // target, so the start gives way and stops 0.000001 below it.
    findModule (patch, ids::sampler)->parameters[4] = 0.5f;
    installWithMacros ({{0, macroOf ({targetOn (ids::sampler, 3), targetOn (ids::drum, 3)})}}, patch);

    document.setMacro (0, 0.9f);

    EXPECT_FLOAT_EQ (parameter (ids::sampler, 3), 0.5f - 0.000001f);
    EXPECT_EQ (parameter (ids::sampler, 4), 0.5f);
}

TEST_F (MacroDocumentTest, AMacroOnASamplersEndKeepsItAboveTheStart)
{
    auto patch = macroPatch();
    // Now the end is the driven one and gives way: instead of the 0.1 asked for, it stops 0.000001
    // above the start.
    findModule (patch, ids::sampler)->parameters[3] = 0.6f;
    installWithMacros ({{0, macroOf ({targetOn (ids::sampler, 4), targetOn (ids::drum, 3)})}}, patch);

    document.setMacro (0, 0.1f);

    EXPECT_EQ (parameter (ids::sampler, 3), 0.6f);
    EXPECT_FLOAT_EQ (parameter (ids::sampler, 4), 0.6f + 0.000001f);
}
} // namespace
} // namespace tessivane::test::macro_values
