/*
 * Drives a document through its transport toggle, tuning, voice, voice-mode and view calls and
 * checks which of them leave marks in undo history, engine calls, version and change messages. The
 * fixture installs a patch with one running sequencer, one stopped one and a snapshot switch
 * before the test body starts. Tests then compare a trace() taken before a call with one taken
 * after it: equal traces mean the call was refused or changed nothing. Absolute counts, such as an
 * undo depth of 1, rely on installation leaving those counters at zero.
 */
#include "DocumentTestSupport.h"

#include "catalogue/DefinitionLookup.h"
#include "model/SequenceTransport.h"

#include <limits>

namespace tessivane::test::patch_document_transport
{
namespace
{
// Module ids, not kinds. The tests also address modules 1 and 3 of the base patch directly, so
// these ids must stay clear of them.
constexpr int stepSequencer = 4;
constexpr int euclidean = 5;
constexpr int snapshotSwitch = 6;

Patch sequencerPatch()
{
    auto patch = threeModulePatch();
    auto steps = makeCatalogueModule (stepSequencer, kinds::stepSequencer, 0.0f, 400.0f);
    // The run switch has a different index in each kind, 4 here and 5 for the euclidean one. The
    // mixed states matter: inverting each switch would give 0 and 1, while the toggle has to give
    // 0 and 0.
    steps.parameters[4] = 1.0f; // running
    auto euclid = makeCatalogueModule (euclidean, kinds::euclideanSequencer, 416.0f, 400.0f);
    euclid.parameters[5] = 0.0f; // stopped
    patch.modules.push_back (steps);
    patch.modules.push_back (euclid);
    // Plays no part in the transport; the voice-mode table needs a second kind that refuses
    // polyphony.
    patch.modules.push_back (makeCatalogueModule (snapshotSwitch, kinds::snapshotSwitch, 832.0f, 400.0f));
    return patch;
}

class DocumentTransport : public DocumentTest
{
protected:
    DocumentTransport() { install (sequencerPatch()); }
};

//==============================================================================
// Sequence transport

TEST_F (DocumentTransport, TheToggleStopsAllWhenAnyRunsAndStartsAllOtherwise)
{
    EXPECT_EQ (sequenceTransportState (state().patch), SequenceTransportState::running);

    // One switch is on, so both end at 0, and the two parameters share one undo step and one
    // engine call.
    document.toggleSequenceTransport();
    EXPECT_FLOAT_EQ (module (stepSequencer).parameters[4], 0.0f);
    EXPECT_FLOAT_EQ (module (euclidean).parameters[5], 0.0f);
    EXPECT_EQ (document.undoDepth(), 1);
    EXPECT_EQ (engineCalls, 1);

    document.toggleSequenceTransport();
    EXPECT_FLOAT_EQ (module (stepSequencer).parameters[4], 1.0f);
    EXPECT_FLOAT_EQ (module (euclidean).parameters[5], 1.0f);

    // Takes back the second press only, which lands on all stopped and not on the mixed start.
    document.undo();
    EXPECT_EQ (sequenceTransportState (state().patch), SequenceTransportState::stopped);
}

TEST_F (DocumentTransport, AMacroOnARunSwitchFollowsTheToggle)
{
    document.applyEdit (
        [] (DocumentState& target)
        {
            MacroTarget run;
            run.module = stepSequencer;
            run.parameter = 4;
            target.patch.macros[3].targets = {run};
            target.patch.macros[3].value = 1.0f;
        },
        false, 0);

    // The stop writes 0 to the switch, and the macro that targets it has to follow from 1 to 0 or
    // the two would disagree.
    document.toggleSequenceTransport();
    EXPECT_FLOAT_EQ (state().patch.macros[3].value, 0.0f);
}

TEST_F (DocumentTransport, APatchWithoutSequencersRecordsNothing)
{
    install (threeModulePatch());
    EXPECT_EQ (sequenceTransportState (state().patch), SequenceTransportState::noSequencers);
    // Taken after the second install, so that nothing install() counts is blamed on the toggle.
    const auto before = trace();
    document.toggleSequenceTransport();
    EXPECT_EQ (trace(), before);
}

//==============================================================================
// Tuning

orvanta::tuning::Definition fifthsTuning()
{
    orvanta::tuning::Definition tuning;
    tuning.enabled = true;
    tuning.scaleName = "Fifths";
    // Scala's text format: a comment, a description, the note count, then one ratio per line. The
    // count of 2 must match the two ratios.
    tuning.scl = "! fifths.scl\nFifths\n2\n!\n3/2\n2/1\n";
    return tuning;
}

TEST_F (DocumentTransport, AnAcceptedTuningIsOneUndoableStructuralEdit)
{
    const auto result = document.setTuning (fifthsTuning());
    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_TRUE (state().patch.tuning.enabled);
    EXPECT_EQ (enginePatch.tuning.scl, fifthsTuning().scl);
    EXPECT_EQ (document.undoDepth(), 1);

    // An equal tuning succeeds but records nothing, so the single undo below still reaches the
    // untuned patch.
    const auto before = trace();
    EXPECT_TRUE (document.setTuning (fifthsTuning()).wasOk()); // the same tuning again
    EXPECT_EQ (trace(), before);

    document.undo();
    EXPECT_FALSE (state().patch.tuning.enabled);
}

TEST_F (DocumentTransport, ATuningTheParserRefusesNeverReachesThePatch)
{
    auto tuning = fifthsTuning();
    tuning.scl = {};
    const auto before = trace();
    const auto result = document.setTuning (tuning);
    EXPECT_EQ (result.getErrorMessage(), "Load a Scala scale first.");
    EXPECT_EQ (trace(), before);

    tuning = fifthsTuning();
    // The scale is valid again, so the clash with enabled is the only reason left to refuse.
    tuning.mtsEsp = true;
    EXPECT_EQ (document.setTuning (tuning).getErrorMessage(), "Select either Scala or MTS-ESP tuning.");
}

//==============================================================================
// Voices and voice modes

TEST_F (DocumentTransport, VoicesOutsideOneToSixteenOrUnchangedAreIgnored)
{
    const auto before = trace();
    // 0 and 17 lie just outside the range; 1 lies inside it but is already the current value.
    document.setVoices (0);
    document.setVoices (17);
    document.setVoices (1);
    EXPECT_EQ (trace(), before);

    document.setVoices (16);
    EXPECT_EQ (state().patch.voices, 16);
    EXPECT_EQ (engineCalls, 1);
    EXPECT_EQ (document.undoDepth(), 1);
}

struct VoiceModeCase
{
    const char* name;
    int module;
    // A plain int, so that rows can hold values outside the enumeration, such as 3 and -1.
    int mode;
    bool stored;
};

void PrintTo (const VoiceModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class VoiceModes : public DocumentTransport, public ::testing::WithParamInterface<VoiceModeCase>
{
};

TEST_P (VoiceModes, PolyphonyIsRefusedForOncePerPatchKinds)
{
    const auto& c = GetParam();
    const auto before = trace();
    document.setVoiceMode (c.module, (VoiceMode)c.mode);
    if (c.stored)
    {
        EXPECT_EQ ((int)module (c.module).voiceMode, c.mode);
        EXPECT_EQ (document.undoDepth(), before.undoDepth + 1);
        EXPECT_EQ (trace().engineCalls, before.engineCalls + 1);
    }
    else
    {
        EXPECT_EQ (trace(), before);
    }
}

// Module 3 takes mode 1 but not 2, while module 1 takes 2, so the refusal depends on the kind.
// GoogleTest allows only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P (
    Cases, VoiceModes,
    ::testing::Values (VoiceModeCase{"polyOnOutput", 3, 2, false},
                       VoiceModeCase{"polyOnSnapshotSwitch", snapshotSwitch, 2, false},
                       VoiceModeCase{"modeThree", 1, 3, false}, VoiceModeCase{"negativeMode", 1, -1, false},
                       VoiceModeCase{"unchanged", 1, 0, false}, VoiceModeCase{"unknownModule", 99, 1, false},
                       VoiceModeCase{"monoOnOutput", 3, 1, true}, VoiceModeCase{"polyOnOscillator", 1, 2, true}),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
// View

TEST_F (DocumentTransport, TheViewIsStoredWithoutHistoryVersionOrEngine)
{
    // A real edit comes first, so that the undo at the end has something to take back.
    document.applyEdit ([] (DocumentState& target) { findModule (target.patch, 1)->x = 160.0f; }, false, 0);
    const auto before = trace();
    const auto viewChanges = document.getViewChangeCount();

    document.setViewTransform (true, {100.0f, -50.0f}, 0.8f);
    const auto after = trace();
    EXPECT_FLOAT_EQ (state().panX, 100.0f);
    EXPECT_FLOAT_EQ (state().panY, -50.0f);
    EXPECT_FLOAT_EQ (state().zoom, 0.8f);
    EXPECT_EQ (document.getViewChangeCount(), viewChanges + 1);
    EXPECT_EQ (after.undoDepth, before.undoDepth);
    EXPECT_EQ (after.version, before.version);
    EXPECT_EQ (after.engineCalls, before.engineCalls);
    EXPECT_EQ (after.editCalls, before.editCalls + 1);
    EXPECT_EQ (after.changeMessages, before.changeMessages + 1);

    document.setViewTransform (false, {120.0f, -50.0f}, 0.8f); // without the edit callback
    document.setViewTransform (true, {120.0f, -50.0f}, 0.8f);  // unchanged
    document.setViewTransform (true, {0.0f, 0.0f}, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (trace().editCalls, after.editCalls);
    // Of the three calls only the first changes the view, giving 2 with the earlier one. The NaN
    // zoom rejects its call.
    EXPECT_EQ (document.getViewChangeCount(), viewChanges + 2);
    EXPECT_FLOAT_EQ (state().zoom, 0.8f);

    document.undo(); // undoes the move, not the pan
    EXPECT_FLOAT_EQ (module (1).x, 0.0f);
    EXPECT_EQ (document.undoDepth(), 0);
}
} // namespace
} // namespace tessivane::test::patch_document_transport
