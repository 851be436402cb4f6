/*
 * Checks the parameters the host sees, from their order and text conversion to the path a value
 * takes into the patch document. A host value is clamped and marked with a changed bit in the
 * macro parameter, and stays pending until applyPendingMacroValues moves it into the document. In
 * the other direction, macroDisplayFor derives a name, unit and step count from the patch, and
 * refreshMacroParameters carries them to the parameters. Some tests build a MacroParameter on its
 * own to check its callback and step logic without a processor.
 */
#include "ProcessorTestSupport.h"

#include "model/ModuleLookup.h"
#include "processor/MacroDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessivane::parameters_test
{
namespace
{
class ParametersTest : public ::testing::Test
{
protected:
    test::ProcessorFixture fixture;
    // Initialized from fixture, which must therefore be declared first. Calling fixture.make()
    // again inside a test would destroy the processor this reference points to.
    TessivaneAudioProcessor& processor = fixture.make();
};

TEST_F (ParametersTest, SixtyFiveParametersWithBypassFirstAndMacro64Last)
{
    const auto& parameters = processor.getParameters();
    // An assertion and not an expectation, because the lines below index up to 64 and must not run
    // on a shorter list.
    ASSERT_EQ (parameters.size(), 65);
    auto idOf = [] (juce::AudioProcessorParameter* p)
    { return dynamic_cast<juce::AudioProcessorParameterWithID*> (p)->getParameterID(); };
    EXPECT_EQ (idOf (parameters[0]), "Bypass");
    EXPECT_EQ (parameters[0]->getName (100), "Bypass");
    EXPECT_EQ (idOf (parameters[1]), "Macro1");
    EXPECT_EQ (idOf (parameters[64]), "Macro64");
    EXPECT_EQ (parameters[64]->getName (1024), "Macro 64");
    // The name is cut to the length the host asks for, so "Macro 64" at 3 characters gives "Mac".
    EXPECT_EQ (parameters[64]->getName (3), "Mac");
    EXPECT_EQ (parameters[64]->getName (0), "");
}

TEST_F (ParametersTest, MacroValuesAreClampedMarkedAndNonFiniteValuesDropped)
{
    auto& macro = processor.getMacroParameter (5);
    macro.setValue (1.7f);
    EXPECT_EQ (macro.getValue(), 1.0f);
    EXPECT_NE (macro.valueWord().load() & MacroParameter::changedBit, 0u);
    macro.setValue (-0.2f);
    EXPECT_EQ (macro.getValue(), 0.0f);

    int calls = 0;
    // A separate parameter with a counting callback. Only 0.25 gets through; NaN and infinity are
    // dropped before the callback, and infinity is not clamped to 1.0 as 1.7 was above.
    MacroParameter counted (0, [&] { ++calls; });
    counted.setValue (0.25f);
    counted.setValue (std::numeric_limits<float>::quiet_NaN());
    counted.setValue (std::numeric_limits<float>::infinity());
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (counted.getValue(), 0.25f);
}

TEST_F (ParametersTest, AMacroWithoutTargetReadsAsAPercentage)
{
    auto& macro = processor.getMacroParameter (40);
    // At most one decimal is shown, and a trailing zero is left out: 0.333 gives "33.3%", while
    // 0.5 gives "50%" and not "50.0%".
    const std::pair<float, const char*> texts[] = {{0.5f, "50%"}, {0.333f, "33.3%"}, {0.0f, "0%"}, {0.125f, "12.5%"}};
    for (const auto& [value, text] : texts)
        EXPECT_EQ (macro.getText (value, 100), text) << value;
    // The percent sign is optional and the number is always taken as a percentage, so "50" means
    // 0.5. Results are clamped to 0 to 1, which turns "250" into 1.0 and "-3" into 0.0, and text
    // without a number gives 0.
    const std::pair<const char*, float> values[] = {
        {"25%", 0.25f}, {"50", 0.5f}, {"250", 1.0f}, {"-3", 0.0f}, {"abc", 0.0f}};
    for (const auto& [text, value] : values)
        EXPECT_FLOAT_EQ (macro.getValueForText (text), value) << text;
    // This is the step count JUCE uses by default for a continuous parameter.
    EXPECT_EQ (macro.getNumSteps(), 0x7fffffff);
    EXPECT_FALSE (macro.isDiscrete());
}

TEST_F (ParametersTest, BypassSpeaksOnAndOff)
{
    auto& bypass = processor.getBypassParameter();
    // Off by default: a new instance plays its patch.
    EXPECT_EQ (bypass.getDefaultValue(), 0.0f);
    EXPECT_EQ (bypass.getValue(), 0.0f);
    EXPECT_EQ (bypass.getText (1.0f, 10), "on");
    // The switch point is 0.5 and belongs to "on": 0.49 still reads "off".
    EXPECT_EQ (bypass.getText (0.49f, 10), "off");
    EXPECT_EQ (bypass.getText (0.5f, 10), "on");
    // Words match in any case, and a number other than zero, such as 7, also means on. Unknown
    // words such as "maybe" in the list below fall back to off.
    for (const char* text : {"on", "ON", "Yes", "enabled", "1", "7"})
        EXPECT_EQ (bypass.getValueForText (text), 1.0f) << text;
    for (const char* text : {"off", "disable", "0", "", "maybe"})
        EXPECT_EQ (bypass.getValueForText (text), 0.0f) << text;
}

// The standalone's instrument patch: macro 0 drives the filter cutoff alone over its whole range.
class MacroDisplayTest : public ::testing::Test
{
protected:
    test::ProcessorFixture fixture{Edition::standalone};
    TessivaneAudioProcessor& processor = fixture.make();

    // Returns a copy. Changes to it stay local to the test until they are put back with restore().
    Patch livePatch() { return processor.getDocument().currentState().patch; }
};

TEST_F (MacroDisplayTest, ASingleFullRangeTargetNamesTheParameterWithTheModulesLabel)
{
    auto patch = livePatch();
    const auto& target = patch.macros[0].targets.at (0);
    auto* module = findModule (patch, target.module);
    ASSERT_NE (module, nullptr);
    const auto parameterName = macroDisplayFor (patch, 0).targetParameter->name;

    // The pointer leads into the local patch copy, so the label has to travel through the state
    // and restore() below before the processor can know of it.
    module->customLabel = "Lead";
    auto state = processor.getDocument().currentState();
    state.patch = patch;
    processor.getDocument().restore (state, true, PatchDocument::RestoreWiring::rebuildBaseline);
    processor.refreshMacroParameters();

    auto& macro = processor.getMacroParameter (0);
    EXPECT_EQ (macro.getName (100), parameterName + " - Lead");
    EXPECT_EQ (macro.getLabel(), macroDisplayFor (patch, 0).targetParameter->unit);
}

TEST_F (MacroDisplayTest, APartialRangeOrASecondTargetShowsOnlyTheMacro)
{
    auto patch = livePatch();
    patch.macros[0].targets[0].range = {0.2f, 1.0f};
    EXPECT_FALSE (macroDisplayFor (patch, 0).targetParameter);

    // Starts from a fresh copy, so that the narrowed range from the check above can't be the
    // reason this one finds no target.
    patch = livePatch();
    patch.macros[0].targets.push_back (patch.macros[1].targets.at (0));
    EXPECT_FALSE (macroDisplayFor (patch, 0).targetParameter);

    patch = livePatch();
    patch.macros[0].name = "Brightness";
    EXPECT_EQ (macroDisplayFor (patch, 0).macroName, "Brightness");
    // Renaming the macro doesn't hide its target: the name and the target parameter are reported
    // side by side.
    EXPECT_TRUE (macroDisplayFor (patch, 0).targetParameter);
}

TEST_F (MacroDisplayTest, ChoicesAndIntegerRangesBecomeSteps)
{
    MacroParameter macro (0, {});
    MacroDisplay display;
    Parameter parameter;
    parameter.choices = {"Sine", "Triangle", "Saw"};
    display.targetParameter = parameter;
    EXPECT_TRUE (macro.setDisplay (display));
    EXPECT_EQ (macro.getNumSteps(), 3);
    EXPECT_TRUE (macro.isDiscrete());
    EXPECT_FALSE (macro.isBoolean());

    parameter.choices = {"Off", "On"};
    // The display holds its own copy of the parameter, so it has to be assigned again after each
    // edit.
    display.targetParameter = parameter;
    macro.setDisplay (display);
    EXPECT_TRUE (macro.isBoolean());

    parameter.choices.clear();
    parameter.integer = true;
    parameter.minimum = 1.0f;
    parameter.maximum = 16.0f;
    display.targetParameter = parameter;
    macro.setDisplay (display);
    // Both ends of an integer range count as steps: 16 - 1 + 1 = 16.
    EXPECT_EQ (macro.getNumSteps(), 16);
    // setDisplay reports whether anything changed, so the same display a second time returns
    // false.
    EXPECT_FALSE (macro.setDisplay (display));
}

TEST_F (MacroDisplayTest, HostValuesReachTheDocumentWithoutUndoEntriesAndAreNeverOverwrittenWhilePending)
{
    auto& document = processor.getDocument();
    const int undoBefore = document.undoDepth();
    auto& macro = processor.getMacroParameter (1);

    macro.setValue (0.75f);
    processor.refreshMacroParameters(); // a pending host value stays
    EXPECT_EQ (macro.getValue(), 0.75f);
    processor.applyPendingMacroValues();
    EXPECT_FLOAT_EQ (document.currentState().patch.macros[1].value, 0.75f);
    // Host automation adds no undo step, unlike setMacroValue, which records one for a turn made
    // in the editor.
    EXPECT_EQ (document.undoDepth(), undoBefore);
    EXPECT_EQ (macro.valueWord().load() & MacroParameter::changedBit, 0u);
}
} // namespace
} // namespace tessivane::parameters_test
