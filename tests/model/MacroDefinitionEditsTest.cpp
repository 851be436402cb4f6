/*
 * These tests change macro definitions in a patch document: targets, ranges, value selections,
 * names, display order and removal. A test installs a patch, often with macros already in chosen
 * slots, calls one of the document's editing methods and reads the macro or parameter back.
 * Refused or empty edits are checked by an unchanged trace(), accepted ones by the stored state
 * and often the undo depth. The engine call count tells edits that move a parameter from those
 * that only alter the macro.
 */
#include "MacroTestSupport.h"

#include <array>
#include <vector>

namespace tessivane::test::macro_definition_edits
{
namespace
{
// Renaming and reordering take the version the caller last saw. Tests read it anew for each call,
// and add one to act as a caller whose view is out of date.
std::uint64_t currentVersion (const PatchDocument& document)
{
    return document.version.load();
}

//==============================================================================
// Replacing a macro

struct RefusedMapping
{
    const char* name;
    int slot;
    // The whole definition handed to setMacroMapping, which replaces targets and name together.
    Macro macro;
};

void PrintTo (const RefusedMapping& mapping, std::ostream* os)
{
    *os << mapping.name;
}

class RefusedMappings : public MacroDocumentTest, public ::testing::WithParamInterface<RefusedMapping>
{
};

TEST_P (RefusedMappings, ReturnFalseAndLeaveNoTrace)
{
    install (macroPatch());
    const auto before = trace();
    EXPECT_FALSE (document.setMacroMapping (GetParam().slot, GetParam().macro));
    EXPECT_EQ (trace(), before);
}

// The repeated target differs in its range, yet module and parameter alone decide that it is a
// repeat. Slot 64 is one past the last. In the last row slot 2 is already an empty macro, so
// replacing it with another changes nothing and also returns false.
INSTANTIATE_TEST_SUITE_P (
    Cases, RefusedMappings,
    ::testing::Values (RefusedMapping{"rangePastOne", 0, macroOf ({targetOn (ids::drum, 2, {1.5f, 1.0f})})},
                       RefusedMapping{"repeatedTarget", 0,
                                      macroOf ({targetOn (ids::drum, 2), targetOn (ids::drum, 2, {0.2f, 0.4f})})},
                       RefusedMapping{"missingModule", 0, macroOf ({targetOn (99, 0)})},
                       RefusedMapping{"slotPastTheEnd", 64, macroOf ({targetOn (ids::drum, 2)})},
                       RefusedMapping{"unchanged", 2, Macro{}}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (MacroDocumentTest, AFirstSingleTargetTakesThePositionOfItsParameterNotTheValuePassed)
{
    install (macroPatch()); // color stands at 35 of 0..100
    // The passed 0.9 is dropped in favour of the parameter's position, 35 / 100 = 0.35, so adding
    // the target does not make the parameter jump.
    EXPECT_TRUE (document.setMacroMapping (0, macroOf ({targetOn (ids::drum, 2)}, 0.9f)));
    EXPECT_NEAR (macro (0).value, 0.35f, 1.0e-6f);
    EXPECT_EQ (document.undoDepth(), 1);
    EXPECT_EQ (engineCalls, 0); // the engine only sees parameter values
}

TEST_F (MacroDocumentTest, ClearingAllTargetsSetsTheValueToZeroAndKeepsNameAndController)
{
    auto patch = macroPatch();
    patch.macroMidiCC[0] = 12;
    Macro named = macroOf ({targetOn (ids::drum, 2), targetOn (ids::drum, 3)}, 0.6f);
    named.name = "Drive";
    installWithMacros ({{0, named}}, patch);

    // The name is repeated because a mapping replaces it too; left empty, it would be a rename.
    // The value of 0.6 is passed on purpose to show that a macro without targets goes to 0
    // regardless.
    Macro cleared;
    cleared.name = "Drive";
    cleared.value = 0.6f;
    EXPECT_TRUE (document.setMacroMapping (0, cleared));

    EXPECT_TRUE (macro (0).targets.empty());
    EXPECT_EQ (macro (0).value, 0.0f);
    EXPECT_EQ (macro (0).name, "Drive");
    EXPECT_EQ (state().patch.macroMidiCC[0], 12);
}

TEST_F (MacroDocumentTest, OnlyANewNameKeepsTheSlotsValue)
{
    installWithMacros ({{0, macroOf ({targetOn (ids::drum, 2), targetOn (ids::drum, 3)}, 0.6f)}});
    // The targets equal the installed ones, so this is no new mapping and the 0.1 passed here must
    // not replace the slot's 0.6.
    auto renamed = macroOf ({targetOn (ids::drum, 2), targetOn (ids::drum, 3)}, 0.1f);

    // Sanitising trims both ends and turns the tab into a space, which gives "Tone colour".
    renamed.name = "  Tone\tcolour ";
    EXPECT_TRUE (document.setMacroMapping (0, renamed));
    EXPECT_EQ (macro (0).name, "Tone colour");
    EXPECT_EQ (macro (0).value, 0.6f);

    renamed.name = "Tone colour";
    const auto before = trace();
    EXPECT_FALSE (document.setMacroMapping (0, renamed)); // same after sanitising
    EXPECT_EQ (trace(), before);
}

// A rename leaves the mark on slot 4, since the macro is still empty. The first target clears it
// to -1, meaning no slot.
TEST_F (MacroDocumentTest, NewTargetsEndTheSlotsPlaceAsTheInitialEmptyMacro)
{
    auto patch = macroPatch();
    patch.initialEmptyMacro = 4;
    installWithMacros ({}, patch);

    Macro renamed;
    renamed.name = "Later";
    document.setMacroMapping (4, renamed);
    EXPECT_EQ (state().patch.initialEmptyMacro, 4);

    document.setMacroMapping (4, macroOf ({targetOn (ids::drum, 2)}));
    EXPECT_EQ (state().patch.initialEmptyMacro, -1);
}

//==============================================================================
// Target range and value selection

TEST_F (MacroDocumentTest, ANewRangeKeepsInversionSoTheTargetRunsFromTheSecondToTheFirst)
{
    installWithMacros ({{0, macroOf ({targetOn (ids::drum, 2, {0.0f, 1.0f}, true), targetOn (ids::drum, 3)})}});

    // The range is stored in the order given, 0.2 then 0.9, and inversion stays a separate flag.
    document.setMacroTargetRange (0, ids::drum, 2, 0.2f, 0.9f);
    ASSERT_EQ (macro (0).targets[0].range, std::make_pair (0.2f, 0.9f));
    EXPECT_TRUE (macro (0).targets[0].inverted);

    // Inverted, the target starts at the upper end: 0.9 of 0..100 is 90 at macro value 0, falling
    // to 20 at 1.
    document.setMacro (0, 0.0f);
    EXPECT_NEAR (parameter (ids::drum, 2), 90.0f, 1.0e-4f);
    document.setMacro (0, 1.0f);
    EXPECT_NEAR (parameter (ids::drum, 2), 20.0f, 1.0e-4f);
}

TEST_F (MacroDocumentTest, ARangeIsIgnoredForAValueSelectionAndForProportionsOutsideZeroToOne)
{
    auto stepped = targetOn (ids::trio, 4);
    // A target with a value selection steps through its chosen values, so a range has no meaning
    // for it and the call is ignored.
    stepped.values = selecting ({1, 2});
    installWithMacros ({{0, macroOf ({stepped, targetOn (ids::drum, 2)})}});
    const auto before = trace();

    document.setMacroTargetRange (0, ids::trio, 4, 0.2f, 0.9f);
    document.setMacroTargetRange (0, ids::drum, 2, -0.1f, 0.9f);
    // NaN compares false with everything, so a check that only looks for values below 0 or above 1
    // would let it through.
    document.setMacroTargetRange (0, ids::drum, 2, 0.1f, std::numeric_limits<float>::quiet_NaN());
    document.setMacroTargetRange (0, ids::drum, 3, 0.1f, 0.9f); // no such target

    EXPECT_EQ (trace(), before);
}

TEST_F (MacroDocumentTest, SwitchingASelectionOffMovesTheParameterToTheContinuousValue)
{
    auto stepped = targetOn (ids::drum, 2);
    MacroValueList list;
    list.mode = MacroValueList::switchedOn;
    // With these two numbers a macro value of 0.5 selects the second, 20. Without them the same
    // 0.5 covers the full range and gives 50.
    list.numbers = {{10.0f, true}, {20.0f, true}};
    stepped.values = list;
    installWithMacros ({{0, macroOf ({stepped, targetOn (ids::drum, 3)}, 0.5f)}});

    auto off = stepped;
    off.values = {};
    // The second argument is the target's position in the macro's list, not a parameter index. The
    // macro value stays at 0.5 and the parameter moves to fit, hence the one engine call.
    document.updateMacroTargetSelection (0, 0, off);

    EXPECT_NEAR (parameter (ids::drum, 2), 50.0f, 1.0e-4f);
    EXPECT_TRUE (macro (0).targets[0].values.isEmpty());
    EXPECT_EQ (engineCalls, 1);

    document.updateMacroTargetSelection (0, 0, stepped); // on again: the value at 0.5 is 20
    EXPECT_EQ (parameter (ids::drum, 2), 20.0f);
}

// The alternate list is stored and can be undone, but the parameter does not use it at present, so
// neither its value nor the engine is touched.
TEST_F (MacroDocumentTest, ChangingAListThatIsNotInForceLeavesTheParameterButIsStillAnEdit)
{
    installWithMacros ({{0, macroOf ({targetOn (ids::lfo, 0), targetOn (ids::drum, 3)}, 0.5f)}});
    const auto rate = parameter (ids::lfo, 0);

    auto changed = targetOn (ids::lfo, 0);
    changed.alternateRateValues = selecting ({3, 4});
    document.updateMacroTargetSelection (0, 0, changed);

    EXPECT_EQ (parameter (ids::lfo, 0), rate);
    EXPECT_EQ (macro (0).targets[0].alternateRateValues, changed.alternateRateValues);
    EXPECT_EQ (document.undoDepth(), 1);
    EXPECT_EQ (engineCalls, 0);
}

TEST_F (MacroDocumentTest, ASelectionThatDoesNotFitItsParameterIsRefused)
{
    installWithMacros ({{0, macroOf ({targetOn (ids::trio, 4)})}});
    auto tooHigh = targetOn (ids::trio, 4);
    tooHigh.values = selecting ({9});
    const auto before = trace();

    // The first call is refused because 9 is not among the parameter's values. The second also
    // names target 1, while the macro has only target 0.
    document.updateMacroTargetSelection (0, 0, tooHigh);
    document.updateMacroTargetSelection (0, 1, tooHigh);

    EXPECT_EQ (trace(), before);
}

//==============================================================================
// Name, order and reset

TEST_F (MacroDocumentTest, ANameIsSanitisedAndAStaleVersionIsIgnored)
{
    install (macroPatch());
    // A version that does not match is ignored without an error, and the slot keeps its empty
    // name.
    document.setMacroName (3, "Old", currentVersion (document) + 1);
    EXPECT_EQ (macro (3).name, "");

    document.setMacroName (3, "\nWide  ", currentVersion (document));
    EXPECT_EQ (macro (3).name, "Wide");
    EXPECT_EQ (engineCalls, 0);

    const auto before = trace();
    // The comparison comes after sanitising: "Wide " becomes "Wide", which is already there, so
    // nothing is recorded.
    document.setMacroName (3, "Wide ", currentVersion (document));
    EXPECT_EQ (trace(), before);
}

struct OrderCase
{
    const char* name;
    int slot;
    int target;
    // True puts the slot directly behind the target, false directly in front of it.
    bool after;
    // The expected return value, which also decides whether an undo step is expected.
    bool moved;
    // The slot numbers expected at the first four places after the call.
    std::array<int, 4> firstFour;
};

void PrintTo (const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class MacroOrder : public MacroDocumentTest, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P (MacroOrder, MovesOneEntryAndShiftsTheOnesBetween)
{
    const auto& c = GetParam();
    // A fresh patch lists the slots as 0, 1, 2 and so on, so slot numbers and places agree at the
    // start.
    install (macroPatch());
    EXPECT_EQ (document.moveMacro (c.slot, c.target, c.after, currentVersion (document)), c.moved);

    const auto order = state().patch.macroOrder;
    EXPECT_EQ ((std::array<int, 4>{order[0], order[1], order[2], order[3]}), c.firstFour);
    // Moves among the first four places must not disturb the rest of the order.
    for (int i = 4; i < macroSlotCount; ++i)
        EXPECT_EQ (order[(size_t)i], i);
    EXPECT_EQ (document.undoDepth(), c.moved ? 1 : 0);
}

// In the second row slot 3 is taken out and put in front of slot 1, giving 0, 3, 1, 2. The two
// neighbour rows ask for a place the slot already has, so they return false like a move onto
// itself.
INSTANTIATE_TEST_SUITE_P (Cases, MacroOrder,
                          ::testing::Values (OrderCase{"firstBehindThird", 0, 2, true, true, {1, 2, 0, 3}},
                                             OrderCase{"fourthInFrontOfSecond", 3, 1, false, true, {0, 3, 1, 2}},
                                             OrderCase{"inFrontOfItsSuccessor", 1, 2, false, false, {0, 1, 2, 3}},
                                             OrderCase{"behindItsPredecessor", 2, 1, true, false, {0, 1, 2, 3}},
                                             OrderCase{"ontoItself", 2, 2, true, false, {0, 1, 2, 3}},
                                             OrderCase{"unknownSlot", 70, 1, true, false, {0, 1, 2, 3}}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (MacroDocumentTest, AStaleVersionDoesNotReorder)
{
    install (macroPatch());
    // The same move succeeds with the current version in the case firstBehindThird, so only the
    // version can stop it here.
    EXPECT_FALSE (document.moveMacro (0, 2, true, currentVersion (document) + 1));
    EXPECT_EQ (state().patch.macroOrder[0], 0);
}

TEST_F (MacroDocumentTest, RemovingResetsEverySettingOfTheSlot)
{
    // Each setting of slot 5 gets a value other than its default, so that a forgotten reset would
    // show below.
    auto patch = macroPatch();
    patch.initialEmptyMacro = 5;
    patch.macroMidiCC[5] = 40;
    patch.performancePlacement[5] = juce::Point<float> (10.0f, 20.0f);
    patch.macroAppearance[5].knobStyle = 3;
    Macro used = macroOf ({targetOn (ids::drum, 2)}, 0.35f);
    used.name = "Colour";
    installWithMacros ({{5, used}}, patch);

    document.removeMacro (5);

    const auto after = state().patch;
    EXPECT_TRUE (after.macros[5].targets.empty());
    EXPECT_EQ (after.macros[5].value, 0.0f);
    EXPECT_EQ (after.macros[5].name, "");
    EXPECT_EQ (after.macroMidiCC[5], -1);
    EXPECT_FALSE (after.performancePlacement[5].has_value());
    EXPECT_EQ (after.macroAppearance[5], PerformanceAppearance{});
    EXPECT_EQ (after.initialEmptyMacro, -1);
    // Everything is reset in a single undo step, so one undo can bring the whole slot back.
    EXPECT_EQ (document.undoDepth(), 1);
}

TEST_F (MacroDocumentTest, RemovingASlotInItsDefaultStateRecordsNothing)
{
    auto patch = macroPatch();
    // With the mark on no slot, slot 7 has nothing left to reset. Slot 64 does not exist and is
    // ignored as well.
    patch.initialEmptyMacro = -1;
    installWithMacros ({}, patch);
    const auto before = trace();
    document.removeMacro (7);
    document.removeMacro (64);
    EXPECT_EQ (trace(), before);
}
} // namespace
} // namespace tessivane::test::macro_definition_edits
