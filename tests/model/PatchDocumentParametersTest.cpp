/*
 * Drives a document's edits to single modules: parameter values, labels, notes, panel sizes and
 * other settings of one kind. The shared fixture installs a patch with the kinds that have rules
 * of their own, and the tests compare stored values and trace() around each call. Requests can
 * carry the module's instance token, and labels and notes also a document version; one that does
 * not match is dropped. Values are rounded and limited first and compared with the stored ones
 * afterwards, so a request that ends at the stored value records nothing.
 */
#include "DocumentTestSupport.h"

#include "catalogue/DefinitionLookup.h"
#include "model/GroupGeometry.h"
#include "model/ParameterEditRules.h"

#include <cmath>
#include <limits>

namespace tessivane::test::patch_document_parameters
{
namespace
{
// Module ids of the extra modules in settingsPatch(). They follow ids 1 to 3 of the base patch and
// must stay distinct, as the case tables address modules by id alone.
constexpr int sampler = 4;
constexpr int feedbackDelay = 5;
constexpr int quantizer = 6;
constexpr int slew = 7;
constexpr int text = 8;
constexpr int otherText = 9;
constexpr int pads = 10;
constexpr int graphicEq = 11;
constexpr int shaper = 12;
constexpr int host = 13;
constexpr int bouncePad = 14;

// A square panel's rule, as a kind states it for its own side.
constexpr PanelResizeRule squareSide{
    .kind = 95, .whileMinimised = false, .width = &Module::padSize, .height = nullptr, .widths = {196.0f, 772.0f}};

// One module of each kind these edits treat specially, besides the three of the base patch.
Patch settingsPatch()
{
    auto patch = threeModulePatch();
    // Pairs of module id and kind number. A test that needs another kind adds its id above and its
    // pair here.
    const std::pair<int, Kind> extra[] = {{sampler, 12}, {feedbackDelay, 76}, {quantizer, 48}, {slew, 38},
                                          {text, 74},    {otherText, 74},     {pads, 58},      {graphicEq, 92},
                                          {shaper, 103}, {host, 64},          {bouncePad, 95}};
    // The extra modules stand in one column, 1600 apart. The tallest panel the resize cases
    // produce is 1200, so a grown panel does not reach the next module.
    float y = 800.0f;
    for (const auto& [id, kind] : extra)
    {
        patch.modules.push_back (makeCatalogueModule (id, kind, 0.0f, y));
        y += 1600.0f;
    }
    return patch;
}

class ParameterEdits : public DocumentTest
{
protected:
    // Runs for each test and each case, so every one starts with fresh modules. Several tests
    // count on an undo depth of 0 at this point.
    ParameterEdits() { install (settingsPatch()); }

    // The token tells one module instance from another. Tests add to it to form a request meant
    // for a different instance.
    std::uint64_t tokenOf (int id) const { return module (id).instanceToken; }
    // Read anew for each request, since an edit may have changed the version in between.
    std::uint64_t currentVersion() const { return document.version.load(); }
};

//==============================================================================
// setParameter

struct IgnoredRequest
{
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and each name must be unique within the suite.
    const char* name;
    int module;
    int index;
    float value;
    // True sends a token that does not match, false sends none, and then the id alone picks the
    // module.
    bool staleToken;
};

void PrintTo (const IgnoredRequest& request, std::ostream* os)
{
    *os << request.name;
}

class IgnoredParameterRequests : public ParameterEdits, public ::testing::WithParamInterface<IgnoredRequest>
{
};

TEST_P (IgnoredParameterRequests, LeaveNoTrace)
{
    const auto& request = GetParam();
    const auto before = trace();
    // The token is looked up only for the stale case, so the case with the unknown module 99 never
    // asks the fixture for that module.
    const auto token =
        request.staleToken ? std::optional<std::uint64_t> (tokenOf (request.module) + 100) : std::nullopt;
    document.setParameter (request.module, request.index, request.value, token);
    EXPECT_EQ (trace(), before);
}

// The first index past the end, so the indexAtCount case tests the boundary itself. Both constants
// are set during static initialisation, so the definition lookup has to work before main() runs.
const auto parameterCount = (int)findModuleDefinition (kinds::multimodeFilter, 0, false).parameters.size();
const auto defaultResonance = findModuleDefinition (kinds::multimodeFilter, 0, false).parameters[1].defaultValue;

// The last three cases are valid requests that change nothing: a difference of 0.0000005 is too
// small to count, 1.4 samples round to the stored 1, and choice 0.3 rounds to the stored 0. The
// staleToken case uses a value that would otherwise be valid.
INSTANTIATE_TEST_SUITE_P (
    Cases, IgnoredParameterRequests,
    ::testing::Values (IgnoredRequest{"notANumber", 2, 0, std::numeric_limits<float>::quiet_NaN(), false},
                       IgnoredRequest{"infinite", 2, 0, std::numeric_limits<float>::infinity(), false},
                       IgnoredRequest{"indexAtCount", 2, parameterCount, 0.5f, false},
                       IgnoredRequest{"negativeIndex", 2, -1, 0.5f, false},
                       IgnoredRequest{"unknownModule", 99, 0, 1000.0f, false},
                       IgnoredRequest{"staleToken", 2, 0, 1000.0f, true},
                       IgnoredRequest{"belowThreshold", 2, 1, defaultResonance + 0.0000005f, false},
                       IgnoredRequest{"roundsToStoredSampleCount", feedbackDelay, 2, 1.4f, false},
                       IgnoredRequest{"roundsToStoredChoice", quantizer, 0, 0.3f, false}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ParameterEdits, AValidChangeIsOneStructuralStepAndWithoutATokenAppliesToTheId)
{
    // The first call has the matching token and the second has none, and both apply. Without a
    // gesture they stay two undo steps with one engine call each, although they set the same
    // parameter.
    document.setParameter (2, 0, 1500.0f, tokenOf (2));
    document.setParameter (2, 0, 1600.0f);
    const auto after = trace();
    EXPECT_FLOAT_EQ (module (2).parameters[0], 1600.0f);
    EXPECT_EQ (after.undoDepth, 2);
    EXPECT_EQ (after.engineCalls, 2);
}

struct StoredValueCase
{
    const char* name;
    int module;
    int index;
    float requested;
    // What must be stored after rounding and limiting, which may differ from the value requested.
    float expected;
};

void PrintTo (const StoredValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredParameterValues : public ParameterEdits, public ::testing::WithParamInterface<StoredValueCase>
{
};

TEST_P (StoredParameterValues, FollowTheParameterRules)
{
    const auto& c = GetParam();
    document.setParameter (c.module, c.index, c.requested);
    EXPECT_NEAR (module (c.module).parameters[(size_t)c.index], c.expected, 1.0e-6f);
}

// Sample counts and choices are stored as whole numbers: 100.5 becomes 101 and 2.6 becomes 3.
// Values outside a range go to its nearest end, -5 to 1 and 7 to 1. A sample end of 0 is raised to
// 0.000001, just above the start at 0.
INSTANTIATE_TEST_SUITE_P (Cases, StoredParameterValues,
                          ::testing::Values (StoredValueCase{"sampleCountRoundsHalfAway", feedbackDelay, 2, 100.5f,
                                                             101.0f},
                                             StoredValueCase{"sampleCountClamped", feedbackDelay, 2, -5.0f, 1.0f},
                                             StoredValueCase{"choiceRounded", quantizer, 0, 2.6f, 3.0f},
                                             StoredValueCase{"continuousClamped", 2, 1, 7.0f, 1.0f},
                                             StoredValueCase{"sampleEndKeptAboveStart", sampler, 4, 0.0f, 0.000001f},
                                             StoredValueCase{"sampleStartCutBelowEnd", sampler, 3, 0.99f, 0.99f}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ParameterEdits, ASamplePlayersStartStaysBelowItsEnd)
{
    // Parameter 3 is the start and 4 the end. The value being edited gives way and the other
    // stays: an end of 0.2 under a start of 0.5 is stored as 0.500001.
    document.setParameter (sampler, 4, 0.6f);
    document.setParameter (sampler, 3, 0.5f);
    document.setParameter (sampler, 4, 0.2f);
    EXPECT_FLOAT_EQ (module (sampler).parameters[4], 0.5f + 0.000001f);

    // The same rule from the other side: 0.9 lies above the end, so the start is stored 0.000001
    // below it and the end does not move.
    document.setParameter (sampler, 3, 0.9f);
    EXPECT_FLOAT_EQ (module (sampler).parameters[3], module (sampler).parameters[4] - 0.000001f);
}

TEST_F (ParameterEdits, SwitchingANoteOnUnderMajorSpellsOutTheScaleAndMakesItCustom)
{
    ASSERT_FLOAT_EQ (module (quantizer).parameters[1], 1.0f); // "Major"
    // Parameter 1 holds the scale, and parameters 6 to 17 hold the notes 0 to 11, so index 7 is
    // note 1, which Major lacks.
    document.setParameter (quantizer, 7, 1.0f);

    const auto values = module (quantizer).parameters;
    // Scale 8 is the custom one, where the twelve note switches count in place of a preset.
    EXPECT_FLOAT_EQ (values[1], 8.0f);
    for (int note = 0; note < 12; ++note)
    {
        // Bit n of 2741 stands for note n. The set bits are 0, 2, 4, 5, 7, 9 and 11, the major
        // scale.
        const auto inMajor = (2741 >> note) & 1;
        EXPECT_FLOAT_EQ (values[(size_t)(6 + note)], note == 1 ? 1.0f : (float)inMajor) << "note " << note;
    }
    // The scale and all the note switches change in one undo step, so a single undo brings the
    // preset back.
    EXPECT_EQ (document.undoDepth(), 1);

    document.setParameter (quantizer, 7, 1.0f); // custom now: an unchanged note is no edit
    EXPECT_EQ (document.undoDepth(), 1);
    // Under the custom scale a note edit changes that note only, so index 10, note 4, is still on
    // afterwards.
    document.setParameter (quantizer, 8, 0.0f); // note 2 is in the scale
    EXPECT_FLOAT_EQ (module (quantizer).parameters[8], 0.0f);
    EXPECT_FLOAT_EQ (module (quantizer).parameters[10], 1.0f);
}

TEST_F (ParameterEdits, TouchingANoteThatAlreadyMatchesThePresetStillSpellsItOut)
{
    document.setParameter (quantizer, 1, 6.0f); // "Major Pent"
    // Note 0 is on in this preset, so its sound would not change. The edit still counts, as it
    // turns the preset into a custom scale with the same notes, and it adds the second undo step.
    document.setParameter (quantizer, 6, 1.0f);
    EXPECT_FLOAT_EQ (module (quantizer).parameters[1], 8.0f);
    EXPECT_EQ (document.undoDepth(), 2);
    for (int note = 0; note < 12; ++note)
        EXPECT_FLOAT_EQ (module (quantizer).parameters[(size_t)(6 + note)],
                         (float)((quantizerScaleMask (6) >> note) & 1));
}

TEST_F (ParameterEdits, TheSlewsLinkCopiesTimesBothWays)
{
    document.setParameter (slew, 0, 0.3f);
    // Read back rather than taken as 0.3, so the checks below compare with the value that was
    // really stored.
    const auto time = module (slew).parameters[0];
    // Parameter 3 set to 1 means unlinked. Unlinking copies the shared time in parameter 0 to
    // parameters 1 and 2, so both separate times begin where the shared one stood.
    document.setParameter (slew, 3, 1.0f); // unlinked
    EXPECT_FLOAT_EQ (module (slew).parameters[1], time);
    EXPECT_FLOAT_EQ (module (slew).parameters[2], time);

    document.setParameter (slew, 1, 0.8f);
    const auto up = module (slew).parameters[1];
    // Linking again takes the shared time from parameter 1, which was just set to 0.8, and
    // overwrites the old value in parameter 0.
    document.setParameter (slew, 3, 0.0f); // linked
    EXPECT_FLOAT_EQ (module (slew).parameters[0], up);
}

TEST_F (ParameterEdits, ASingleTargetMacroFollowsItsParameter)
{
    document.applyEdit (
        [] (DocumentState& target)
        {
            // Everything but the module is left at its default, so this target differs from the
            // narrowed one below in its range only.
            MacroTarget cutoff;
            cutoff.module = 2;
            target.patch.macros[5].targets = {cutoff};
            auto narrow = cutoff;
            narrow.range = {0.2f, 0.9f};
            // A second macro on the same parameter, with a range from 0.2 to 0.9. It must keep its
            // value of 0.25 when the parameter is edited.
            target.patch.macros[6].targets = {narrow};
            target.patch.macros[6].value = 0.25f;
        },
        false, 0);

    document.setParameter (2, 0, 1500.0f);
    const auto& parameter = findModuleDefinition (kinds::multimodeFilter, 0, false).parameters[0];
    // The macro stores a position on the parameter's normalised scale, so 1500 has to be converted
    // by the parameter's own mapping before it is compared.
    EXPECT_FLOAT_EQ (state().patch.macros[5].value, parameter.toNormalisedValue (1500.0f));
    EXPECT_FLOAT_EQ (state().patch.macros[6].value, 0.25f);
}

//==============================================================================
// Labels, notes and per-instance settings

TEST_F (ParameterEdits, LabelsAreSanitisedAndStaleLabelRequestsDropped)
{
    // The outer white space goes, and the tab inside becomes a space.
    document.setModuleLabel (1, "  Lead\tSynth\n ", currentVersion(), tokenOf (1));
    EXPECT_EQ (module (1).customLabel, "Lead Synth");
    EXPECT_EQ (document.undoDepth(), 1);

    const auto before = trace();
    // The comparison with the stored label comes after the clean-up, so the trailing carriage
    // return does not make this an edit.
    document.setModuleLabel (1, "Lead Synth\r", currentVersion(), tokenOf (1)); // sanitises to the same
    // A version ahead of the current one is refused just like an old one: it has to match exactly.
    document.setModuleLabel (1, "Bass", currentVersion() + 1, tokenOf (1));
    document.setModuleLabel (1, "Bass", currentVersion(), tokenOf (1) + 1);
    EXPECT_EQ (trace(), before);

    // A label that is too long is cut to 128 characters and stored, while notes over their limit
    // are refused whole.
    document.setModuleLabel (1, juce::String::repeatedString ("x", 300), currentVersion(), tokenOf (1));
    EXPECT_EQ (module (1).customLabel.length(), 128);
}

TEST_F (ParameterEdits, TypingIntoOneNoteMergesAndAnotherNoteStartsANewStep)
{
    for (auto* typed : {"a", "ab", "abc"})
    {
        document.setModuleNotes (text, typed, currentVersion(), tokenOf (text));
        // Moves the fixture's clock on by half a second between edits, near enough for the three
        // to merge into one undo step.
        nowMs += 500.0;
    }
    EXPECT_EQ (document.undoDepth(), 1);
    // The clock has moved no further than between the merged edits, so it is the change of module
    // that starts the new step.
    document.setModuleNotes (otherText, "x", currentVersion(), std::nullopt);
    EXPECT_EQ (document.undoDepth(), 2);

    const auto before = trace();
    document.setModuleNotes (text, "abc", currentVersion(), std::nullopt);            // unchanged
    document.setModuleNotes (1, "not a text module", currentVersion(), std::nullopt); // wrong kind
    document.setModuleNotes (text, "late", currentVersion() - 1, std::nullopt);       // stale version
    // One character over the limit of 8192, so the whole text is refused and the stored "abc"
    // stays.
    document.setModuleNotes (text, juce::String::repeatedString ("y", 8193), currentVersion(), std::nullopt);
    EXPECT_EQ (trace(), before);

    // The limit counts characters, not bytes.
    const auto accented = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 8192);
    // Exactly at the limit in characters, but each takes two bytes in UTF-8, 16384 in all, so a
    // limit on bytes would refuse it.
    document.setModuleNotes (text, accented, currentVersion(), std::nullopt);
    EXPECT_EQ (module (text).notes, accented);
}

struct SettingCase
{
    const char* name;
    std::function<void (PatchDocument&)> operation;
    // Checks the stored result, which for sizes is the limited value and not the one requested.
    std::function<bool (const Module&)> applied;
    int module;
    // Whether the edit has to reach the engine. Settings that affect only the panel's look or size
    // leave it out.
    bool structural;
};

void PrintTo (const SettingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModuleSettings : public ParameterEdits, public ::testing::WithParamInterface<SettingCase>
{
};

TEST_P (ModuleSettings, ApplyToTheirKindsWithTheirStructuralFlag)
{
    const auto& c = GetParam();
    const auto before = trace();
    c.operation (document);
    EXPECT_TRUE (c.applied (module (c.module)));
    const auto after = trace();
    EXPECT_EQ (after.undoDepth, before.undoDepth + 1);
    // Settings that are not structural still record an undo step, but must not add an engine call.
    EXPECT_EQ (after.engineCalls, before.engineCalls + (c.structural ? 1 : 0));

    // For the size cases the request still differs from the stored value, such as font size 100
    // against 48. It has to be limited before it is compared, or each repeat would add a step.
    c.operation (document); // the same again changes nothing
    EXPECT_EQ (trace(), after);
}

// Each setting must start out different from what its case sets, or the first call would change
// nothing. Font sizes are kept from 10 to 48, so 4 is raised and 100 is cut.
INSTANTIATE_TEST_SUITE_P (
    Cases, ModuleSettings,
    ::testing::Values (
        SettingCase{"bypass", [] (PatchDocument& d) { d.setBypassed (2, true); },
                    [] (const Module& m) { return m.bypassed; }, 2, true},
        SettingCase{"fontSizeRaised", [] (PatchDocument& d) { d.setNotesFontSize (text, 4); },
                    [] (const Module& m) { return m.notesFontSize == 10; }, text, false},
        SettingCase{"fontSizeCut", [] (PatchDocument& d) { d.setNotesFontSize (text, 100); },
                    [] (const Module& m) { return m.notesFontSize == 48; }, text, false},
        SettingCase{"padNotes", [] (PatchDocument& d) { d.setPadNotesLocked (pads, true); },
                    [] (const Module& m) { return m.padNotesLocked; }, pads, false},
        SettingCase{"eqSliders", [] (PatchDocument& d) { d.setEqualizerSliders (graphicEq, true); },
                    [] (const Module& m) { return m.eqSliders; }, graphicEq, false},
        SettingCase{"sampleFilter", [] (PatchDocument& d) { d.setSampleFiltered (sampler, false); },
                    [] (const Module& m) { return !m.filteredPlayback; }, sampler, true},
        SettingCase{"textSize",
                    [] (PatchDocument& d) {
                        // Each side is limited by itself: the width is raised to 192 and the
                        // height cut to 1200.
                        d.resizeText (text, {10.0f, 5000.0f});
                    },
                    [] (const Module& m) { return m.textWidth == 192.0f && m.textHeight == 1200.0f; }, text, false},
        SettingCase{"shaperSize",
                    [] (PatchDocument& d) {
                        d.resizeCvShaper (shaper, {2000.0f, 10.0f});
                    },
                    [] (const Module& m) { return m.shaperWidth == 1024.0f && m.shaperHeight == 400.0f; }, shaper,
                    false},
        SettingCase{"hostSize",
                    [] (PatchDocument& d) {
                        d.resizeHost (host, {100.0f, 5000.0f});
                    },
                    [] (const Module& m) { return m.hostWidth == 704.0f && m.hostHeight == 1200.0f; }, host, false},
        SettingCase{"squareSide",
                    [] (PatchDocument& d) {
                        // The rule names no height field, so the width alone sets the side: 10 is
                        // raised to 196, and the 900 has no effect.
                        d.resizePanel (bouncePad, squareSide, {10.0f, 900.0f});
                    },
                    [] (const Module& m) { return m.padSize == 196.0f; }, bouncePad, false}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ParameterEdits, SettingsOfOtherKindsMinimisedPanelsAndNonFiniteSizesAreIgnored)
{
    document.applyEdit (
        [] (DocumentState& target)
        {
            // Set by a direct edit before the trace is taken, so this setup does not count as a
            // change below.
            findModule (target.patch, text)->minimized = true;
            findModule (target.patch, host)->minimized = true;
        },
        false, 0);

    const auto before = trace();
    document.setPadNotesLocked (2, true);
    document.setEqualizerSliders (2, true);
    document.setSampleFiltered (2, false);
    document.setNotesFontSize (2, 30);
    // The kind is right here, so it is the minimised state that blocks the resize.
    document.resizeText (text, {500.0f, 500.0f});
    document.resizeCvShaper (text, {500.0f, 500.0f});
    // One side that is not finite is enough to refuse the request, even for a rule that uses only
    // the width. Infinity is not cut to the upper limit.
    document.resizePanel (bouncePad, squareSide, {std::numeric_limits<float>::infinity(), 300.0f});
    document.resizePanel (text, squareSide, {300.0f, 300.0f});
    document.resizeCvShaper (shaper, {std::numeric_limits<float>::quiet_NaN(), 500.0f});
    EXPECT_EQ (trace(), before);

    document.resizeHost (host, {900.0f, 700.0f}); // a minimised Host still resizes
    EXPECT_FLOAT_EQ (module (host).hostWidth, 900.0f);
}

TEST_F (ParameterEdits, ResizingPastTheGroupEdgeGrowsTheGroup)
{
    const auto note = module (text);
    document.applyEdit (
        [&note] (DocumentState& target)
        {
            // The group fits the text panel exactly, with its margin of 24 on all four sides, so
            // any widening passes the inner edge.
            target.patch.groups.push_back (
                {1, {text}, note.x - 24.0f, note.y - 24.0f, note.textWidth + 48.0f, note.textHeight + 48.0f, {}, 0});
        },
        false, 0);

    // The panel's right edge moves out by 30, so the group's width must grow by the same 30 while
    // its left edge and height stay.
    document.resizeText (text, {note.textWidth + 30.0f, note.textHeight});
    const auto group = state().patch.groups[0];
    EXPECT_FLOAT_EQ (group.width, note.textWidth + 48.0f + 30.0f);
    EXPECT_FLOAT_EQ (group.height, note.textHeight + 48.0f);
    EXPECT_FLOAT_EQ (group.x, note.x - 24.0f);
}
} // namespace
} // namespace tessivane::test::patch_document_parameters
