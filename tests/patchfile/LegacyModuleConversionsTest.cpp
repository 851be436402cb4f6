/*
 * Checks how modules stored in older forms are turned into current ones. The first half reads
 * whole documents as text and looks at the resulting parameters, messages and switches. The second
 * half calls the conversion steps directly on a single MODULE element and looks at the marks they
 * leave in the read context. In both halves an older form is recognised by attributes that are
 * present or absent, so the cases mostly come in pairs that differ by one attribute.
 */
#include "PatchXmlTestSupport.h"

#include "model/SocketLookup.h"
#include "patchfile/LegacyModuleConversions.h"
#include "patchfile/PatchXml.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::legacy_module_conversions_test
{
namespace
{
// A MODULE with its position given, since some older forms are told apart by it.
juce::String moduleAt (const juce::String& type, const juce::String& attributes, float x = 320.0f, float y = 200.0f)
{
    // The id is fixed at 1, so a document can hold one such module. The default position of 320,
    // 200 matters to the tilt cases, where it has to be taken as a place on the canvas and not as
    // values.
    return "<MODULE id=\"1\" type=\"" + type + "\" x=\"" + juce::String (x) + "\" y=\"" + juce::String (y) + "\" " +
           attributes + "/>";
}

// The index in the definition also indexes the module's parameters, locks and cc, which run in
// parallel. An unknown id gives nullopt, so callers that dereference the result directly rely on
// the id being in the definition.
std::optional<size_t> positionOf (const Module& module, const juce::String& id)
{
    const auto& parameters = definitionOf (module).parameters;
    for (size_t p = 0; p < parameters.size(); ++p)
        if (parameters[p].id == id)
            return p;
    return std::nullopt;
}

// ---- Values converted from older forms -----------------------------------------------------------

struct Expected
{
    const char* parameter;
    float value;
};

// Parameters missing from expected are not checked. The position comes last with defaults, so that
// just the case that needs another one has to give it.
struct ValueCase
{
    const char* name;
    juce::String type;
    juce::String attributes;
    std::vector<Expected> expected;
    float x = 320.0f;
    float y = 200.0f;
};

void PrintTo (const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class OlderValues : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P (OlderValues, ReadInTheirCurrentMeaning)
{
    const auto& c = GetParam();
    DocumentState state;
    // A failed read has to end the test here, since the module is fetched from the state next.
    ASSERT_EQ (test::readDocumentText (test::documentWithGraph (moduleAt (c.type, c.attributes, c.x, c.y)), state),
               juce::String());
    const auto& module = state.patch.modules.at (0);
    for (const auto& expected : c.expected)
    {
        const auto position = positionOf (module, expected.parameter);
        ASSERT_TRUE (position.has_value()) << expected.parameter;
        // The tolerance covers rounded decimals in the table, such as 0.99763 for a gain computed
        // from decibels.
        EXPECT_NEAR (module.parameters[*position], expected.value, 1.0e-4f) << expected.parameter;
    }
}

// Boost is in decibels: 0.5 * 10^(6/20) = 0.99763, while 1 * 10^(12/20) = 3.98 is capped at 2. The
// fine shift is added before the cap, so 4990 + 20 = 5010 becomes 5000. A tempo of 90 gives a rate
// of 90 / 15 = 6, and a missing one gives 8, as 120 would. Older choices counted from 1 move down
// by one, as with key priority 3 to 2 and chorus mode 3 to 2. Attributes such as gainUnit, or
// octaveTuning with subHzTuning, mark a current module, whose value stays as stored.
INSTANTIATE_TEST_SUITE_P (
    LegacyModuleConversions, OlderValues,
    ::testing::Values (
        ValueCase{"amplifier gain with boost", "vca", "gain=\"0.5\" boost=\"6\"", {{"gain", 0.99763f}}},
        ValueCase{"amplifier gain capped", "vca", "gain=\"1\" boost=\"12\"", {{"gain", 2.0f}}},
        ValueCase{"amplifier without gain", "vca", "", {{"gain", 0.8f}}},
        ValueCase{"current amplifier", "vca", "gain=\"0.5\" boost=\"6\" gainUnit=\"0\"", {{"gain", 0.5f}}},
        ValueCase{"tilt position taken as manual values", "tilt", "", {{"x", 0.25f}, {"y", -0.5f}}, 0.25f, -0.5f},
        ValueCase{"tilt at a canvas position", "tilt", "", {{"x", 0.0f}, {"y", 0.0f}}},
        ValueCase{"older wake filter drive", "eddy-filter", "drive=\"0.3\"", {{"drive", 1.0f}}},
        ValueCase{"older wake filter drive in range", "eddy-filter", "drive=\"2\"", {{"drive", 2.0f}}},
        ValueCase{"pitch shifter without mode", "pitch-shifter", "threeModes=\"1\"", {{"mode", 1.0f}}},
        ValueCase{"fine shift added", "frequency-shifter", "shift=\"4990\" fine=\"20\"", {{"shift", 5000.0f}}},
        ValueCase{"current frequency shifter", "frequency-shifter", "shift=\"120\"", {{"shift", 120.0f}}},
        ValueCase{
            "first geiger style", "geiger-counter", "style=\"1\" chaos=\"0.7\"", {{"style", 0.0f}, {"chaos", 0.0f}}},
        ValueCase{
            "second geiger style", "geiger-counter", "style=\"2\" chaos=\"0.7\"", {{"style", 1.0f}, {"chaos", 0.7f}}},
        ValueCase{"trio decade dial", "trio-ag-203", "dial=\"44\" range=\"1\"", {{"dial", 220.0f}, {"range", 1.0f}}},
        ValueCase{"trio defaults", "trio-ag-203", "", {{"dial", 220.0f}, {"range", 1.0f}}},
        ValueCase{"current trio",
                  "trio-ag-203",
                  "dial=\"44\" range=\"1\" octaveTuning=\"1\" subHzTuning=\"1\"",
                  {{"dial", 44.0f}}},
        ValueCase{"older pulse palette",
                  "pin-sequencer-4030",
                  "pulseA=\"3\" pulseB=\"12\" pulseC=\"7\" pulseD=\"11\"",
                  {{"pulseA", 3.0f}, {"pulseB", 6.0f}, {"pulseC", 0.0f}, {"pulseD", 5.0f}}},
        ValueCase{"analyzer function", "bk-2107", "function=\"2\"", {{"function", 0.0f}}},
        ValueCase{"sequencer tempo",
                  "step-sequencer",
                  "",
                  {{"rate", 8.0f}, {"sync", 0.0f}, {"length", 8.0f}, {"host", 0.0f}}},
        ValueCase{"sequencer tempo given", "euclidean", "tempo=\"90\" sync=\"1\"", {{"rate", 6.0f}, {"sync", 0.0f}}},
        ValueCase{"current sequencer without host", "euclidean", "rate=\"2\" sync=\"1\"", {{"host", 1.0f}}},
        ValueCase{"formant switch", "pitch-shifter", "formants=\"1\"", {{"formantMode", 2.0f}}},
        ValueCase{"formant switch off", "pitch-shifter", "formants=\"0.5\"", {{"formantMode", 1.0f}}},
        ValueCase{"retrigger on", "midi", "retrigger=\"1\"", {{"legato", 1.0f}}},
        ValueCase{"retrigger off", "midi", "retrigger=\"2\"", {{"legato", 0.0f}}},
        ValueCase{"retrigger beside legato", "midi", "retrigger=\"1\" legato=\"0\"", {{"legato", 0.0f}}},
        ValueCase{"key priority", "midi", "priority=\"3\"", {{"keyPriority", 2.0f}}},
        ValueCase{"three chorus modes", "chorus", "mode=\"3\"", {{"mode", 2.0f}}}));

// ---- Values that cannot be converted -------------------------------------------------------------

struct FailureCase
{
    const char* name;
    juce::String type;
    juce::String attributes;
    juce::String message;
};

void PrintTo (const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnconvertibleValues : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P (UnconvertibleValues, EndTheRead)
{
    const auto& c = GetParam();
    DocumentState state;
    // Set before the read as a marker, so that a reader which fills the state before it has
    // finished would be noticed.
    state.patch.bpm = 97.0f;
    EXPECT_EQ (test::readDocumentText (test::documentWithGraph (moduleAt (c.type, c.attributes)), state), c.message);
    EXPECT_EQ (state.patch.bpm, 97.0f) << "a failed read leaves the state alone";
}

// Many of these lie just past values that the table above accepts: boost 12 reads and 13 does not,
// priority 3 reads and 4 does not. The nan and inf cases matter on their own, because nan compares
// false with everything and slips through a check written as below minimum or above maximum.
INSTANTIATE_TEST_SUITE_P (
    LegacyModuleConversions, UnconvertibleValues,
    ::testing::Values (
        FailureCase{"boost above 12", "vca", "boost=\"13\"", "Invalid legacy Amplifier gain."},
        FailureCase{"gain above 1", "vca", "gain=\"1.5\"", "Invalid legacy Amplifier gain."},
        FailureCase{"gain not a number", "vca", "gain=\"nan\"", "Invalid legacy Amplifier gain."},
        FailureCase{"fine shift beyond 50", "frequency-shifter", "fine=\"-60\"",
                    "Invalid legacy Frequency Shifter fine shift."},
        FailureCase{"destination 9", "multi-out", "destination=\"9\"", "Invalid legacy Audio Multi Out destination."},
        FailureCase{"dial below 10", "trio-ag-203", "dial=\"5\"", "Invalid legacy Trio tuning."},
        FailureCase{"range beyond 3", "trio-ag-203", "range=\"inf\"", "Invalid legacy Trio tuning."},
        FailureCase{"tempo 310", "step-sequencer", "tempo=\"310\"", "Invalid legacy sequencer tempo."},
        FailureCase{"formants 2", "pitch-shifter", "formants=\"2\"", "Invalid legacy formant mode."},
        FailureCase{"priority 4", "midi", "priority=\"4\"", "Invalid legacy MIDI In articulation."},
        FailureCase{"retrigger below 0", "midi", "retrigger=\"-1\"", "Invalid legacy MIDI In articulation."},
        FailureCase{"chorus mode 3.6", "chorus", "mode=\"3.6\"", "Invalid legacy Chorus mode."}));

// ---- Settings beside the values ------------------------------------------------------------------

Module readOne (const juce::String& type, const juce::String& attributes)
{
    // ASSERT_EQ cannot be used in a function that returns a value, so a failed read is recorded
    // and the function carries on. An empty Module is then returned in place of an access beyond
    // the end of the list.
    DocumentState state;
    EXPECT_EQ (test::readDocumentText (test::documentWithGraph (moduleAt (type, attributes)), state), juce::String());
    return state.patch.modules.empty() ? Module{} : state.patch.modules[0];
}

TEST (LegacyModuleConversions, ChorusModeZeroBecomesTheBypassSwitch)
{
    // The older modes start with 0 for off and the current ones with 0 for mode I. Stored 0
    // therefore becomes bypass with mode 0, and stored 1 becomes mode 0 without bypass.
    const auto off = readOne ("chorus", "mode=\"0\"");
    EXPECT_TRUE (off.bypassed);
    EXPECT_EQ (off.parameters[*positionOf (off, "mode")], 0.0f) << "mode I";
    EXPECT_FALSE (readOne ("chorus", "mode=\"1\"").bypassed);
    // A current chorus keeps its mode and bypass as stored.
    const auto current = readOne ("chorus", "mode=\"0\" threeModes=\"1\"");
    EXPECT_FALSE (current.bypassed);
}

TEST (LegacyModuleConversions, OlderFormantSwitchKeepsItsLockAndController)
{
    // The lock and controller are stored under the older parameter name and must end up at the
    // index of formantMode, together with the converted value: switch on, 1, becomes mode 2.
    const auto module = readOne ("pitch-shifter", "formants=\"1\" lock_formants=\"1\" cc_formants=\"20\"");
    const auto position = *positionOf (module, "formantMode");
    EXPECT_EQ (module.parameters[position], 2.0f);
    EXPECT_TRUE (module.locks[position]);
    EXPECT_EQ (module.cc[position], 20);
}

TEST (LegacyModuleConversions, OlderArticulationKeepsItsLockAndController)
{
    // The meaning is turned round: retrigger 0 gives legato 1, as does 1 in the table above, while
    // 2 gives legato 0.
    const auto module = readOne ("midi", "retrigger=\"0\" lock_retrigger=\"1\" cc_retrigger=\"64\"");
    const auto position = *positionOf (module, "legato");
    EXPECT_EQ (module.parameters[position], 1.0f);
    EXPECT_TRUE (module.locks[position]);
    EXPECT_EQ (module.cc[position], 64);
}

TEST (LegacyModuleConversions, ModeControllersOfTwoModePitchShiftersFollowTheOlderConvention)
{
    // Two things have to come together for the flag: a controller on mode, and either the absence
    // of threeModes or an explicit binaryModeCC. With threeModes the controller alone is not
    // enough, and without a controller the stored flag is dropped.
    EXPECT_TRUE (readOne ("pitch-shifter", "cc_mode=\"5\"").binaryModeCC);
    EXPECT_FALSE (readOne ("pitch-shifter", "threeModes=\"1\" cc_mode=\"5\"").binaryModeCC);
    EXPECT_TRUE (readOne ("pitch-shifter", "threeModes=\"1\" cc_mode=\"5\" binaryModeCC=\"1\"").binaryModeCC);
    EXPECT_FALSE (readOne ("pitch-shifter", "binaryModeCC=\"1\"").binaryModeCC) << "no controller";
}

TEST (LegacyModuleConversions, AMinimisedVisualizerShowsItsGraphInstead)
{
    // The older minimised state is moved, not copied: minimized is cleared as visualizerGraphOnly
    // is set.
    const auto module = readOne ("visualizer", "minimized=\"1\"");
    EXPECT_FALSE (module.minimized);
    EXPECT_TRUE (module.visualizerGraphOnly);
    EXPECT_FALSE (readOne ("visualizer", "").visualizerGraphOnly);
}

// ---- Marks for the passes after the modules -------------------------------------------------------

class LegacyMarksOfOneModule : public ::testing::Test
{
protected:
    // Runs the conversions of the read order on one element, as the MODULE reader does.
    juce::String convert (Kind kind, const juce::String& attributes, int extraInputs = 0)
    {
        element = test::parseDocument ("<MODULE id=\"7\" " + attributes + "/>");
        // The module starts afresh on each call but the context does not, so marks from earlier
        // calls in the same test remain until the test resets them.
        module = Module{};
        module.id = 7;
        module.kind = kind;
        // Passed in by the case, because the steps run here come after the point where the input
        // count is read. The mixer cases pair inputs 5 with 3 extra and inputs 4 with 2.
        module.extraInputs = extraInputs;
        // The order matters, as later steps see what earlier ones did to the module. The first
        // message ends the run, so the remaining steps and the marking below are skipped.
        for (auto* step :
             {&convertAfterInputCount, &convertAfterParameters, &convertAfterCompanions, &convertAfterBypass})
            if (auto message = step (*element, module, context); message.isNotEmpty())
                return message;
        convertAfterMinimised (*element, module, context);
        markBeforeAppend (*element, module, context);
        return {};
    }

    const LegacyMarks& marks() const { return context.marks; }

    WavetableAssetTable assets;
    juce::File folder;
    DocumentAllowance allowance;
    // Built from the three members above, which must stay declared before it because members are
    // initialised in order of declaration.
    GraphReadContext context{assets, folder, allowance};
    std::unique_ptr<juce::XmlElement> element;
    Module module;
};

TEST_F (LegacyMarksOfOneModule, CarryWhatTheLaterPassesNeed)
{
    // Repeated calls use the same id 7, so the second destination has to replace the first:
    // keeping the existing entry would leave 3 where 2 is expected.
    ASSERT_EQ (convert (kinds::audioMultiOut, "destination=\"3.4\""), juce::String());
    EXPECT_EQ (marks().audioMultiOutDestinations.at (7), 3);
    ASSERT_EQ (convert (kinds::audioMultiOut, "destination=\"2.5\""), juce::String());
    EXPECT_EQ (marks().audioMultiOutDestinations.at (7), 2) << "halves go to the even neighbour";

    ASSERT_EQ (convert (kinds::vca, "gain=\"0.5\" boost=\"6\""), juce::String());
    // The factor is that of the boost alone, 10^(6/20), without the gain of 0.5.
    EXPECT_NEAR (marks().amplifierGainFactors.at (7), 1.99526f, 1.0e-4f);

    ASSERT_EQ (convert (kinds::frequencyShifter, "fine=\"0\" spread=\"1\""), juce::String());
    // A fine shift of 0 still leaves an entry, with the value false; at() would throw if there
    // were none.
    EXPECT_FALSE (marks().frequencyShifterFineShifts.at (7));
    ASSERT_EQ (convert (kinds::frequencyShifter, "fine=\"3\""), juce::String());
    EXPECT_TRUE (marks().frequencyShifterFineShifts.at (7));
}

struct MarkCase
{
    const char* name;
    Kind kind;
    juce::String attributes;
    int extraInputs;
    // A pointer to member lets one test body look into whichever set the case names. It fits the
    // marks kept as std::set<int>; those kept as maps are checked in the test above.
    const std::set<int> LegacyMarks::*mark;
    bool marked;
};

void PrintTo (const MarkCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameter comes in through WithParamInterface because the fixture already derives from Test;
// TestWithParam would add a second Test base.
class SetMarks : public LegacyMarksOfOneModule, public ::testing::WithParamInterface<MarkCase>
{
};

TEST_P (SetMarks, AreSetOnlyForTheOlderForm)
{
    const auto& c = GetParam();
    ASSERT_EQ (convert (c.kind, c.attributes, c.extraInputs), juce::String());
    // The inner parentheses are required, since .* binds more loosely than the call to count. The
    // 7 is the id that convert gives the module.
    EXPECT_EQ ((marks().*c.mark).count (7) != 0, c.marked);
}

// Unmarked cases show what switches a mark off. An older mixer layout needs both a missing master
// and more than 4 inputs, and a current trio needs both tuning attributes. The two wake filter
// cases share one kind and differ in the stored type text. The minimised visualizer stays unmarked
// because convert does not copy the minimized attribute into the module; the last test sets that
// field itself.
INSTANTIATE_TEST_SUITE_P (
    LegacyModuleConversions, SetMarks,
    ::testing::Values (
        MarkCase{"advanced mixer of 5 without master", kinds::advancedMixer, "inputs=\"5\"", 3,
                 &LegacyMarks::advancedMixersWithOlderLayout, true},
        MarkCase{"advanced mixer with master", kinds::stereoAdvancedMixer, "inputs=\"5\" master=\"1\"", 3,
                 &LegacyMarks::advancedMixersWithOlderLayout, false},
        MarkCase{"advanced mixer of 4", kinds::advancedMixer, "inputs=\"4\"", 2,
                 &LegacyMarks::advancedMixersWithOlderLayout, false},
        MarkCase{"eq without frequency4", kinds::fourBandParametricEq, "", 0,
                 &LegacyMarks::parametricEqsWithoutFrequency4, true},
        MarkCase{"eq without bypass1", kinds::fourBandParametricEq, "frequency4=\"1\"", 0,
                 &LegacyMarks::parametricEqsWithoutBypass1, true},
        MarkCase{"current eq", kinds::fourBandParametricEq, "frequency4=\"1\" bypass1=\"0\"", 0,
                 &LegacyMarks::parametricEqsWithoutBypass1, false},
        MarkCase{"older tiltwerk", kinds::tiltwerk, "mode=\"1\"", 0, &LegacyMarks::olderTiltwerks, true},
        MarkCase{"current tiltwerk", kinds::tiltwerk, "mode=\"1\" soft-clip=\"0\"", 0, &LegacyMarks::olderTiltwerks,
                 false},
        MarkCase{"eddy filter", kinds::dropsVcf, "type=\"eddy-filter\"", 0, &LegacyMarks::olderWakeFilters, true},
        MarkCase{"wake filter", kinds::dropsVcf, "type=\"wake-filter\"", 0, &LegacyMarks::olderWakeFilters, false},
        MarkCase{"two pitch modes", kinds::pitchShifter, "", 0, &LegacyMarks::pitchShiftersWithTwoModes, true},
        MarkCase{"three pitch modes", kinds::pitchShifter, "threeModes=\"1\" formantMode=\"1\"", 0,
                 &LegacyMarks::pitchShiftersWithTwoModes, false},
        MarkCase{"formant switch", kinds::pitchShifter, "", 0, &LegacyMarks::pitchShiftersWithFormantSwitch, true},
        MarkCase{"geiger styles", kinds::geigerCounter, "", 0, &LegacyMarks::geigerCountersWithThreeStyles, true},
        MarkCase{"trio without sub-hertz tuning", kinds::trioGenerator203, "octaveTuning=\"1\"", 0,
                 &LegacyMarks::olderTrioTunings, true},
        MarkCase{"current trio", kinds::trioGenerator203, "octaveTuning=\"1\" subHzTuning=\"1\"", 0,
                 &LegacyMarks::olderTrioTunings, false},
        MarkCase{"sequencer tempo", kinds::euclideanSequencer, "", 0, &LegacyMarks::sequencersWithTempo, true},
        MarkCase{"sequencer rate", kinds::stepSequencer, "rate=\"4\"", 0, &LegacyMarks::sequencersWithTempo, false},
        MarkCase{"retrigger", kinds::midiIn, "retrigger=\"1\"", 0, &LegacyMarks::midiInsWithRetrigger, true},
        MarkCase{"priority beside key priority", kinds::midiIn, "priority=\"1\" keyPriority=\"0\"", 0,
                 &LegacyMarks::midiInsWithPriority, false},
        MarkCase{"glide time", kinds::midiIn, "glideTime=\"0.1\"", 0, &LegacyMarks::midiInsWithOlderGlide, true},
        MarkCase{"two chorus modes", kinds::chorus, "", 0, &LegacyMarks::chorusesWithTwoModes, true},
        MarkCase{"minimised visualizer", kinds::visualizer, "minimized=\"1\"", 0, &LegacyMarks::minimisedVisualizers,
                 false},
        MarkCase{"older pads", kinds::pads, "velocity=\"1\"", 0, &LegacyMarks::olderPads, true},
        MarkCase{"current pads", kinds::pads, "velocity=\"1\" outputs=\"19\"", 0, &LegacyMarks::olderPads, false}));

TEST_F (LegacyMarksOfOneModule, OnlyTheEffectEditionMarksAudioOutputsWithoutMix)
{
    context.edition = Edition::effect;
    ASSERT_EQ (convert (kinds::audioOutput, ""), juce::String());
    EXPECT_EQ (marks().audioOutputsWithoutMix.count (7), 1u);

    // The mark for id 7 from the first call would otherwise still be there and fail the check for
    // an empty set.
    context.marks = {};
    ASSERT_EQ (convert (kinds::audioOutput, "mix=\"0.3\""), juce::String());
    EXPECT_TRUE (marks().audioOutputsWithoutMix.empty());

    // Same attributes as in the first call, so the edition alone accounts for the missing mark.
    context.edition = Edition::standalone;
    ASSERT_EQ (convert (kinds::audioOutput, ""), juce::String());
    EXPECT_TRUE (marks().audioOutputsWithoutMix.empty());
}

TEST_F (LegacyMarksOfOneModule, AMinimisedVisualizerIsMarkedWhenMinimisedIsRead)
{
    // Set up by hand and not through convert, which replaces the module and would lose the
    // minimized flag.
    element = test::parseDocument ("<MODULE id=\"7\"/>");
    module = Module{};
    module.id = 7;
    module.kind = kinds::visualizer;
    module.minimized = true; // what the MODULE reader took from "minimized"
    convertAfterMinimised (*element, module, context);
    // The step clears the flag it reacts to, so afterwards the mark is what still tells that the
    // module was stored minimised.
    EXPECT_EQ (marks().minimisedVisualizers.count (7), 1u);
    EXPECT_FALSE (module.minimized);
    EXPECT_TRUE (module.visualizerGraphOnly);
}
} // namespace
} // namespace tessivane::legacy_module_conversions_test
