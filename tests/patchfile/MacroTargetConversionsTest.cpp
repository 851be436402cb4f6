/*
 * Tests the pass that brings macro targets of older patch files up to the current parameter
 * layout. A test adds modules to the fixture's patch, sets the legacy marks that the module
 * readers would have left, puts targets on macro 0 and calls convert, which returns an empty
 * string or a message. Marks, module values and the morph limit must be in place before that call,
 * since the pass reads them. The checks then cover three outcomes: targets dropped or renumbered,
 * ranges rescaled, and macro values taken from the parameter they drive. The last tests send whole
 * documents through the reader.
 */
#include "MacroPatchTestSupport.h"
#include "PatchXmlTestSupport.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/SyncParameters.h"
#include "model/DefaultPatches.h"
#include "model/SocketLookup.h"
#include "patchfile/MacroTargetConversions.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessivane::macro_target_conversions_test
{
namespace
{
using test::documentWithGraph;
using test::macroElement;
using test::moduleElement;
using test::targetElement;

// The default range is the full 0 to 1, which matters here: a lone target with that range can have
// its macro's value replaced, while a partial range keeps the stored one.
MacroTarget target (int module, int parameter, float first = 0.0f, float second = 1.0f)
{
    MacroTarget t;
    t.module = module;
    t.parameter = parameter;
    t.range = {first, second};
    return t;
}

// Works out the expected macro position from the module's own definition, so the tests do not
// repeat each parameter's scale.
float normalised (const Module& module, int parameter, float plain)
{
    return definitionOf (module).parameters[(size_t)parameter].toNormalisedValue (plain);
}

// A patch as the MODULE readers leave it, with the marks they set, before the macro target pass.
class TargetPass : public ::testing::Test
{
protected:
    // The reference points into a vector, so a later add can invalidate it. Set the module's
    // fields at once or keep the reference only when no other module follows.
    Module& add (int id, Kind kind)
    {
        patch.modules.push_back (makeCatalogueModule (id, kind, 300.0f * (float)id, 0.0f));
        return patch.modules.back();
    }

    // Works on macro 0 each time, replacing targets and value but keeping the name. References
    // from earlier calls name the same macro and see the new content, so check a result before the
    // next call.
    Macro& macroWith (std::vector<MacroTarget> targets, float value = 0.5f)
    {
        auto& macro = patch.macros[0];
        macro.targets = std::move (targets);
        macro.value = value;
        return macro;
    }

    juce::String convert() { return convertMacroTargetsAfterReading (patch, context); }

    Patch patch;
    WavetableAssetTable assets;
    juce::File folder;
    DocumentAllowance allowance;
    // Members are initialised in the order of declaration, so the three objects the context is
    // built from have to stand above it, and marks below it.
    GraphReadContext context{assets, folder, allowance};
    // Another name for the marks inside the context, so what a test sets here is what convert
    // sees.
    LegacyMarks& marks = context.marks;
};

// mark prepares the legacy marks for module 1, and removed tells whether the target on parameter
// should disappear.
struct RemovalCase
{
    const char* name;
    Kind kind;
    std::function<void (LegacyMarks&)> mark;
    int parameter;
    bool removed;
};

void PrintTo (const RemovalCase& c, std::ostream* os)
{
    *os << c.name;
}

class RemovedParameters : public TargetPass, public ::testing::WithParamInterface<RemovalCase>
{
};

// Module 1 is the one under test. The LFO target on module 2 must survive in each case, so the
// list is never empty and its last entry shows that the right target went.
TEST_P (RemovedParameters, TakeTheirTargetsAlong)
{
    add (1, GetParam().kind);
    add (2, kinds::lfo);
    GetParam().mark (marks);
    // The half ranges and the second target keep the macro out of the rule that derives its value
    // from a parameter.
    auto& macro = macroWith ({target (1, GetParam().parameter, 0.0f, 0.5f), target (2, 2, 0.0f, 0.5f)});
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (macro.targets.size(), GetParam().removed ? 1u : 2u);
    EXPECT_EQ (macro.targets.back().module, 2) << "the other targets keep their order";
}

// Serves two purposes: pads lose parameter 16 without any mark, and unmarked modules of other
// kinds show that current files keep their targets.
const auto noMark = [] (LegacyMarks&) {};

// Cases come in pairs where a limit or a mark decides: pads lose 16 but keep 15, a marked multi
// out loses 2 but keeps 1, and parameter 3 of a tiltwerk goes only when the module is marked as
// older.
INSTANTIATE_TEST_SUITE_P (
    Conversions, RemovedParameters,
    ::testing::Values (
        RemovalCase{"pads 16", kinds::pads, noMark, 16, true}, RemovalCase{"pads 15", kinds::pads, noMark, 15, false},
        RemovalCase{"glide 4", kinds::midiIn, [] (LegacyMarks& m) { m.midiInsWithOlderGlide.insert (1); }, 4, true},
        RemovalCase{"glide 5", kinds::midiIn, [] (LegacyMarks& m) { m.midiInsWithOlderGlide.insert (1); }, 5, true},
        RemovalCase{"current MIDI In 3", kinds::midiIn, noMark, 3, false},
        RemovalCase{"multi out 2", kinds::audioMultiOut, [] (LegacyMarks& m) { m.audioMultiOutDestinations[1] = 3; }, 2,
                    true},
        RemovalCase{"multi out 1", kinds::audioMultiOut, [] (LegacyMarks& m) { m.audioMultiOutDestinations[1] = 3; }, 1,
                    false},
        RemovalCase{"tiltwerk 3", kinds::tiltwerk, [] (LegacyMarks& m) { m.olderTiltwerks.insert (1); }, 3, true},
        RemovalCase{"current tiltwerk 3", kinds::tiltwerk, noMark, 3, false},
        RemovalCase{"amplifier 2", kinds::vca, [] (LegacyMarks& m) { m.amplifierGainFactors[1] = 2.0f; }, 2, true},
        RemovalCase{"shifter 4", kinds::frequencyShifter,
                    [] (LegacyMarks& m) { m.frequencyShifterFineShifts[1] = false; }, 4, true},
        RemovalCase{"shifter 0", kinds::frequencyShifter,
                    [] (LegacyMarks& m) { m.frequencyShifterFineShifts[1] = false; }, 0, false}));

// With no target left the value has nothing to drive and drops from 0.7 to 0, but the name stays.
TEST_F (TargetPass, MacroWhoseTargetsAllGoFallsToZero)
{
    add (1, kinds::pads);
    auto& macro = macroWith ({target (1, 16)}, 0.7f);
    macro.name = "Pad";
    ASSERT_EQ (convert(), juce::String());
    EXPECT_TRUE (macro.targets.empty());
    EXPECT_EQ (macro.value, 0.0f);
    EXPECT_EQ (macro.name, "Pad");
}

TEST_F (TargetPass, OlderAdvancedMixersMoveTheirLaterParametersUp)
{
    // Two inputs are built in, so four extra ones make six.
    add (1, kinds::advancedMixer).extraInputs = 4; // six inputs
    marks.advancedMixersWithOlderLayout.insert (1);

    // In a marked mixer 8 becomes 9 and 11 becomes 12. An unmarked mixer, as in the next test,
    // reads 8 as 4, so the older layout has to be recognised before the file numbering is undone.
    auto& macro = macroWith ({target (1, 8, 0.0f, 0.5f), target (1, 11, 0.0f, 0.5f), target (1, 7, 0.0f, 0.5f)});
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (macro.targets[0].parameter, 9);
    EXPECT_EQ (macro.targets[1].parameter, 12);
    EXPECT_EQ (macro.targets[2].parameter, 8) << "file 7 is memory 8 in the current numbering";

    // 11 was still accepted above; 12 lies past the older layout and fails the whole pass instead
    // of dropping the target.
    macroWith ({target (1, 12, 0.0f, 0.5f)});
    EXPECT_EQ (convert(), "Invalid legacy mixer macro target.");
}

// The inverse of the mapping that the writer applies. For the Advanced Mixer 8, 2 and 9 in the
// file become 4, 5 and 9; for the CV Mixer 4, 3 and 0 become 2, 5 and 0. The targets keep their
// places in the list, so the result can be compared in order.
TEST_F (TargetPass, FileNumberingOfMixersIsUndone)
{
    add (1, kinds::advancedMixer).extraInputs = 2;
    add (2, kinds::cvMixer).extraInputs = 2;
    auto& macro = macroWith ({target (1, 8, 0.0f, 0.5f), target (1, 2, 0.0f, 0.5f), target (1, 9, 0.0f, 0.5f),
                              target (2, 4, 0.0f, 0.5f), target (2, 3, 0.0f, 0.5f), target (2, 0, 0.0f, 0.5f)});
    ASSERT_EQ (convert(), juce::String());
    std::vector<int> parameters;
    for (const auto& t : macro.targets)
        parameters.push_back (t.parameter);
    EXPECT_EQ (parameters, (std::vector<int>{4, 5, 9, 2, 5, 0}));
}

// Both parameters now have the choices 0 to 2. The two older modes are 0 and 1, so the upper end
// moves from 1 to 1/2 = 0.5. The older formant switch maps to 1 and 2, so its span becomes 1/2 to
// 2/2, and the selected index range moves up by one as well.
TEST_F (TargetPass, PitchShifterModesAndFormantsTakeTheirNewRanges)
{
    add (1, kinds::pitchShifter);
    marks.pitchShiftersWithTwoModes.insert (1);
    marks.pitchShiftersWithFormantSwitch.insert (1);

    auto formant = target (1, 2, 0.0f, 1.0f);
    formant.values.mode = MacroValueList::switchedOn;
    formant.values.selectedRanges.addRange ({0, 1});
    auto& macro = macroWith ({target (1, 4), formant});
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (macro.targets[0].range, std::pair (0.0f, 0.5f));
    EXPECT_EQ (macro.targets[1].range, std::pair (0.5f, 1.0f));
    const auto& ranges = macro.targets[1].values.selectedRanges;
    ASSERT_EQ (ranges.getNumRanges(), 1);
    EXPECT_EQ (ranges.getRange (0), juce::Range<int> (1, 2)) << "off and on became the choices 1 and 2";
}

// values holds one index range as start:end, or nothing for a target without a list. An empty
// message means that the conversion has to succeed.
struct FailureCase
{
    const char* name;
    int parameter;
    std::pair<float, float> range;
    juce::String values;
    juce::String message;
};

void PrintTo (const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class OlderPitchShifterTargets : public TargetPass, public ::testing::WithParamInterface<FailureCase>
{
};

// Both marks are set in each case, so the parameter number decides whether the mode rule or the
// formant rule applies.
TEST_P (OlderPitchShifterTargets, OutsideTheirRangeFail)
{
    add (1, kinds::pitchShifter);
    marks.pitchShiftersWithTwoModes.insert (1);
    marks.pitchShiftersWithFormantSwitch.insert (1);
    auto t = target (1, GetParam().parameter, GetParam().range.first, GetParam().range.second);
    if (GetParam().values.isNotEmpty())
    {
        // The end is exclusive, as in the file. The mode of the list keeps its default, yet its
        // ranges are still checked.
        const auto bounds = juce::StringArray::fromTokens (GetParam().values, ":", "");
        t.values.selectedRanges.addRange ({bounds[0].getIntValue(), bounds[1].getIntValue()});
    }
    macroWith ({t});
    EXPECT_EQ (convert(), GetParam().message);
}

// The older formant switch had the indexes 0 and 1, so 0:2 is the widest valid range. 1:3 reaches
// one index too far and -1:1 starts one too early.
INSTANTIATE_TEST_SUITE_P (
    Conversions, OlderPitchShifterTargets,
    ::testing::Values (
        FailureCase{"mode end 1.2", 4, {0.0f, 1.2f}, {}, "Invalid legacy pitch mode macro range."},
        FailureCase{"formant start -0.1", 2, {-0.1f, 1.0f}, {}, "Invalid legacy formant macro range."},
        FailureCase{"formant values to 3", 2, {0.0f, 1.0f}, "1:3", "Invalid legacy formant macro values."},
        FailureCase{"formant values from -1", 2, {0.0f, 1.0f}, "-1:1", "Invalid legacy formant macro values."},
        FailureCase{"formant values 0 to 2", 2, {0.0f, 1.0f}, "0:2", ""}));

// Ranges are rescaled from the writer's limit to the current one of 60000 ms. With 5000 ms the
// upper end becomes 5000 / 60000 = 1/12. With 120000 ms it would be 2 and is held at 1. With 60000
// ms nothing changes.
TEST_F (TargetPass, MorphTimesFollowTheWritersLimit)
{
    add (1, kinds::snapshotSwitch).parameters[0] = 30000.0f;
    context.morphLimitMs = 5000;
    auto& shortLimit = macroWith ({target (1, 0)}, 0.25f);
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (shortLimit.targets[0].range.first, 0.0f);
    EXPECT_NEAR (shortLimit.targets[0].range.second, 1.0f / 12.0f, 1e-7f);
    EXPECT_EQ (shortLimit.value, 0.25f) << "no longer a full-range macro";

    context.morphLimitMs = 120000;
    auto withValues = target (1, 0);
    withValues.values.mode = MacroValueList::switchedOn;
    // Numbers are in milliseconds and are held at 60000. The entry of 90000 thus falls onto the
    // existing 60000, the two become one, and it is selected because one of them was.
    withValues.values.numbers = {{1000.0f, false}, {59999.0f, true}, {60000.0f, false}, {90000.0f, true}};
    auto& longLimit = macroWith ({withValues}, 0.25f);
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (longLimit.targets[0].range, std::pair (0.0f, 1.0f));
    EXPECT_EQ (longLimit.targets[0].values.numbers,
               (std::vector<MacroValueList::Entry>{{1000.0f, false}, {59999.0f, true}, {60000.0f, true}}));
    EXPECT_EQ (longLimit.value, 0.25f) << "a list that selects values keeps the macro's position";

    // The range is still full after the limit and no list selects values, so the macro takes its
    // position from the module's 30000 ms.
    auto& derived = macroWith ({target (1, 0)}, 0.25f);
    ASSERT_EQ (convert(), juce::String());
    EXPECT_FLOAT_EQ (derived.value, normalised (patch.modules[0], 0, 30000.0f));

    context.morphLimitMs = 60000;
    auto& current = macroWith ({target (1, 0, 0.0f, 0.5f)});
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (current.targets[0].range, std::pair (0.0f, 0.5f));
}

TEST_F (TargetPass, OlderAmplifierWakeFilterAndChorusRangesAreRescaled)
{
    add (1, kinds::vca);
    add (2, kinds::dropsVcf);
    add (3, kinds::chorus);
    marks.amplifierGainFactors[1] = 2.0f;
    marks.olderWakeFilters.insert (2);
    marks.chorusesWithTwoModes.insert (3);

    // The amplifier's parameter 0 is listed twice on purpose: this pass does not refuse repeats,
    // and the second entry has an end of 1.5 that has to pass through unchanged.
    auto& macro = macroWith ({target (1, 0, 0.0f, 0.5f), target (2, 2, 0.0f, 0.5f), target (3, 1, 0.2f, 0.5f),
                              target (1, 1, 0.0f, 0.5f), target (1, 0, 0.5f, 1.5f)});
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (macro.targets[0].range, std::pair (0.0f, 0.5f)) << "gain runs to 2";
    EXPECT_EQ (macro.targets[1].range, std::pair (0.0f, 0.375f)) << "drive 1 to 5";
    EXPECT_EQ (macro.targets[2].range.first, 0.0f);
    EXPECT_NEAR (macro.targets[2].range.second, 0.25f, 1e-6f);
    EXPECT_EQ (macro.targets[3].range, std::pair (0.0f, 0.5f)) << "other parameters stay";
    EXPECT_EQ (macro.targets[4].range, std::pair (0.5f, 1.5f)) << "out of range: left for the patch rules";
}

// The older retrigger switch is the opposite of legato. Its ends 0.2 and 0.8 snap to the two sides
// of the switch, and the direction turns round, which is stored as the range 0 to 1 with inverted
// set.
TEST_F (TargetPass, OlderMidiInArticulationTargetsAreConverted)
{
    add (1, kinds::midiIn).parameters[2] = 1.0f;
    marks.midiInsWithRetrigger.insert (1);
    marks.midiInsWithPriority.insert (1);

    auto& macro = macroWith ({target (1, 2, 0.2f, 0.8f), target (1, 3, 0.5f, 1.0f)});
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (macro.targets[0].range, std::pair (0.0f, 1.0f));
    EXPECT_TRUE (macro.targets[0].inverted) << "retrigger on below the middle is legato off";
    EXPECT_EQ (macro.targets[0].startProportion(), 1.0f);
    // 1.5 rounds to the even 2: priority 1 of 0..2.
    EXPECT_EQ (macro.targets[1].range, std::pair (0.5f, 1.0f));
    EXPECT_FALSE (macro.targets[1].inverted);

    // A lone full-range target: the stored 0 gives way to the module's parameter 2, which was set
    // to 1 at the start.
    auto& single = macroWith ({target (1, 2)}, 0.0f);
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (single.value, 1.0f) << "follows legato";
}

// With the mark set to true, 5 moves to 2 and 3 moves to 1. The mark set to false is covered by
// the removal table, where parameter 4 is dropped.
TEST_F (TargetPass, OlderFrequencyShifterParametersMove)
{
    add (1, kinds::frequencyShifter).parameters[0] = 2500.0f;
    marks.frequencyShifterFineShifts[1] = true;
    auto& macro = macroWith ({target (1, 5, 0.0f, 0.5f), target (1, 3, 0.0f, 0.5f)});
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (macro.targets[0].parameter, 2);
    EXPECT_EQ (macro.targets[1].parameter, 1);

    // Parameter 0 keeps its number, but the macro's value now follows the module's 2500 and not
    // the stored 0.
    auto& single = macroWith ({target (1, 0)}, 0.0f);
    ASSERT_EQ (convert(), juce::String());
    EXPECT_FLOAT_EQ (single.value, normalised (patch.modules[0], 0, 2500.0f));
}

// The flag has a meaning on the LFO's parameter 1 alone, so the pass clears it on parameter 2 of
// the same module.
TEST_F (TargetPass, UnipolarAmountStaysOnlyOnTheLfoAmount)
{
    add (1, kinds::lfo);
    auto amount = target (1, 1, 0.0f, 0.5f);
    amount.unipolarAmount = true;
    auto wave = target (1, 2, 0.0f, 0.5f);
    wave.unipolarAmount = true;
    auto& macro = macroWith ({amount, wave});
    ASSERT_EQ (convert(), juce::String());
    EXPECT_TRUE (macro.targets[0].unipolarAmount);
    EXPECT_FALSE (macro.targets[1].unipolarAmount);
}

// A macro with one full-range target. expected gets the module and the stored value, because some
// conversions start from the parameter and others from what the file held.
struct DerivedCase
{
    const char* name;
    Kind kind;
    std::function<void (LegacyMarks&)> mark;
    int parameter;
    float plain;       // the module's value of the parameter
    float storedValue; // the macro's value in the file
    std::function<float (const Module&, float)> expected;
};

void PrintTo (const DerivedCase& c, std::ostream* os)
{
    *os << c.name;
}

class SingleFullRangeMacros : public TargetPass, public ::testing::WithParamInterface<DerivedCase>
{
};

// Runs each case twice on the same module and marks: first with the full range, where the value is
// replaced, then with 0 to 0.5, where the stored value has to survive. The parameter is set before
// convert because the new value may come from it.
TEST_P (SingleFullRangeMacros, TakeTheirValueFromTheParameter)
{
    auto& module = add (1, GetParam().kind);
    module.parameters[(size_t)GetParam().parameter] = GetParam().plain;
    // Running free, so a rate target drives the rate itself rather than its synced twin.
    if (const auto sync = syncParameterIndex (GetParam().kind); sync >= 0)
        module.parameters[(size_t)sync] = 0.0f;
    GetParam().mark (marks);
    auto& macro = macroWith ({target (1, GetParam().parameter)}, GetParam().storedValue);
    ASSERT_EQ (convert(), juce::String());
    EXPECT_NEAR (macro.value, GetParam().expected (module, GetParam().storedValue), 1e-6f);

    // Two targets, or a range that is not the whole, keep the stored value.
    auto& partial = macroWith ({target (1, GetParam().parameter, 0.0f, 0.5f)}, GetParam().storedValue);
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (partial.value, GetParam().storedValue);
}

INSTANTIATE_TEST_SUITE_P (
    Conversions, SingleFullRangeMacros,
    ::testing::Values (
        DerivedCase{"echo feedback", kinds::tapeEcho, noMark, 1, 0.8f, 0.1f,
                    [] (const Module& m, float) { return normalised (m, 1, 0.8f); }},
        DerivedCase{"trio dial", kinds::trioGenerator203, [] (LegacyMarks& m) { m.olderTrioTunings.insert (1); }, 0,
                    440.0f, 0.1f, [] (const Module& m, float) { return normalised (m, 0, 440.0f); }},
        DerivedCase{"wake filter drive", kinds::dropsVcf, [] (LegacyMarks& m) { m.olderWakeFilters.insert (1); }, 2,
                    3.0f, 0.1f, [] (const Module&, float) { return 0.5f; }},
        DerivedCase{"chorus mode", kinds::chorus, [] (LegacyMarks& m) { m.chorusesWithTwoModes.insert (1); }, 1, 2.0f,
                    0.1f, [] (const Module&, float) { return 1.0f; }},
        DerivedCase{"geiger style on", kinds::geigerCounter,
                    [] (LegacyMarks& m) { m.geigerCountersWithThreeStyles.insert (1); }, 2, 0.0f, 0.8f,
                    [] (const Module&, float) { return 1.0f; }},
        DerivedCase{"geiger style off", kinds::geigerCounter,
                    [] (LegacyMarks& m) { m.geigerCountersWithThreeStyles.insert (1); }, 2, 1.0f, 0.74f,
                    [] (const Module&, float) { return 0.0f; }},
        DerivedCase{"sequencer tempo", kinds::stepSequencer, [] (LegacyMarks& m) { m.sequencersWithTempo.insert (1); },
                    0, 8.0f, 0.5f,
                    [] (const Module& m, float v) { return normalised (m, 0, (v * 280.0f + 20.0f) / 15.0f); }}));

// While the LFO is synced, a target on its rate drives the division in parameter 4, so the macro
// takes its position from there. The module reference stays valid because no other module is
// added.
TEST_F (TargetPass, LoneRateTargetFollowsTheParameterItDrives)
{
    auto& module = add (1, kinds::lfo);
    module.parameters[3] = 1.0f; // synced: the division drives
    module.parameters[4] = 5.0f;
    auto& macro = macroWith ({target (1, 0)}, 0.1f);
    ASSERT_EQ (convert(), juce::String());
    EXPECT_FLOAT_EQ (macro.value, normalised (module, 4, 5.0f));

    // A selection among the divisions keeps the stored value, even though the target is alone, has
    // the full range and the LFO is still synced.
    auto stepping = target (1, 0);
    stepping.alternateRateValues.mode = MacroValueList::switchedOn;
    stepping.alternateRateValues.selectedRanges.addRange ({2, 6});
    auto& listed = macroWith ({stepping}, 0.1f);
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (listed.value, 0.1f);

    // With sync off the stored 0.1 stays, as the rate itself is not a parameter that replaces the
    // macro's value.
    module.parameters[3] = 0.0f; // free: the rate is its own parameter
    auto& free = macroWith ({target (1, 0)}, 0.1f);
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (free.value, 0.1f);
}

// No module has id 9, so the kind is unknown and no rule can apply. The parameter number, the half
// range and even the unipolar flag, which is cleared on known modules, stay as they were.
TEST_F (TargetPass, TargetsWithoutTheirModuleAreLeftAlone)
{
    auto orphan = target (9, 8, 0.0f, 0.5f);
    orphan.unipolarAmount = true;
    auto& macro = macroWith ({orphan});
    ASSERT_EQ (convert(), juce::String());
    EXPECT_EQ (macro.targets[0], orphan);
}

// The same conversions through whole documents, as stored files reach them.
TEST (MacroTargetConversions, StoredPadsTargetOnParameter16IsDropped)
{
    DocumentState state;
    ASSERT_EQ (test::readDocumentText (documentWithGraph (moduleElement (1, "pads") +
                                                          macroElement (5, "value=\"0.7\" name=\"Pad\" midiCC=\"3\" "
                                                                           "module=\"1\" parameter=\"16\"")),
                                       state),
               juce::String());
    // The short form on the MACRO element goes through the same pass. Value and target are reset,
    // while the name and the controller stay with the slot.
    const auto& macro = state.patch.macros[5];
    EXPECT_TRUE (macro.targets.empty());
    EXPECT_EQ (macro.value, 0.0f);
    EXPECT_EQ (macro.name, "Pad");
    EXPECT_EQ (state.patch.macroMidiCC[5], 3);
}

// The first document names no limit and is taken to come from a writer that stopped at 5000 ms.
// Its target has no start or end, which means the full range, and so ends at 1/12.
TEST (MacroTargetConversions, StoredMorphTargetOfAnOlderWriterIsScaled)
{
    DocumentState state;
    ASSERT_EQ (test::readDocumentText (documentWithGraph (moduleElement (1, "snapshot-switch") +
                                                          macroElement (0, {}, targetElement (1, 0))),
                                       state),
               juce::String());
    const auto& range = state.patch.macros[0].targets.at (0).range;
    EXPECT_EQ (range.first, 0.0f);
    EXPECT_NEAR (range.second, 1.0f / 12.0f, 1e-7f);

    // A writer that allowed a minute says so, and its targets stay.
    ASSERT_EQ (test::readDocumentText (documentWithGraph (moduleElement (1, "snapshot-switch") +
                                                              macroElement (0, {}, targetElement (1, 0, "end=\"0.5\"")),
                                                          "snapshotMorphMaxMs=\"60000\""),
                                       state),
               juce::String());
    EXPECT_EQ (state.patch.macros[0].targets.at (0).range, std::pair (0.0f, 0.5f));
}

// A mixer without the older layout: 8 in the file is 4 in memory, whereas a marked mixer would
// have turned it into 9.
TEST (MacroTargetConversions, StoredMasterLevelOfAnAdvancedMixerReadsAsItsCurrentIndex)
{
    DocumentState state;
    ASSERT_EQ (test::readDocumentText (documentWithGraph (moduleElement (1, "quad-mixer") +
                                                          macroElement (0, {}, targetElement (1, 8, "end=\"0.5\""))),
                                       state),
               juce::String());
    EXPECT_EQ (state.patch.macros[0].targets.at (0).parameter, 4);
}
} // namespace
} // namespace tessivane::macro_target_conversions_test
