/*
 * Checks that a wiring proposal made from one view of the patch reaches the live document only
 * while it still holds. A test installs a patch, takes the analysis and the document's version
 * together, may then change the document, and hands both back. Acceptance shows as a single undo
 * step; refusal shows as an error message with the patch left as it was. The later tests put the
 * starter patch through a similar version check, which also needs an empty rack.
 */
#include "DocumentTestSupport.h"
#include "WiringTestSupport.h"

#include "model/PatchValidation.h"
#include "model/SuggestedWiring.h"
#include "model/WiringAnalysis.h"

#include <gtest/gtest.h>

namespace tessivane::test::suggested_wiring
{
namespace
{
// Compared word for word with getErrorMessage(), so a change to either text in the document has to
// be repeated here.
const juce::String wiringChanged ("The patch changed. Preview the wiring again.");
const juce::String starterChanged ("The patch changed. Preview the starter patch again.");

// An oscillator with an output beside it and a second output farther right.
Patch oscillatorAndOutputs()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0, 0),
                     makeCatalogueModule (2, kinds::audioOutput, 416, 0),
                     makeCatalogueModule (3, kinds::audioOutput, 1200, 0)};
    return patch;
}

class SuggestedWiringTest : public DocumentTest
{
protected:
    // What the canvas would show: the analysis of its copy and the version it saw.
    std::pair<std::vector<Cable>, std::uint64_t> suggestion() const
    {
        // Taken together, with no edit in between, so that the version describes the very patch
        // that was analysed.
        return {analyseWiring (state().patch), document.version.load()};
    }
};

TEST_F (SuggestedWiringTest, AppliedWiringIsOneEdit)
{
    install (oscillatorAndOutputs());
    const auto [cables, version] = suggestion();
    // The oscillator has one output, so output 0 goes to the left input 0 and the right input 1 of
    // the nearer module 2. Module 3 gets nothing.
    ASSERT_EQ (cables, (std::vector<Cable>{cable (1, 0, 2, 0), cable (1, 0, 2, 1)}));

    ASSERT_TRUE (document.applySuggestedWiring (cables, version).wasOk());

    EXPECT_EQ (state().patch.cables, cables);
    // Both cables share one undo step, so the single undo below has to remove the two of them
    // together.
    EXPECT_EQ (document.undoDepth(), 1);
    EXPECT_EQ (engineCalls, 1);

    document.undo();
    EXPECT_TRUE (state().patch.cables.empty());
}

TEST_F (SuggestedWiringTest, AppendsAfterTheCablesThePatchHas)
{
    auto patch = oscillatorAndOutputs();
    patch.modules.push_back (makeCatalogueModule (4, kinds::lfo, 416, 600));
    // This cable gives the patch something to preserve. It runs from the LFO to input 2 of the far
    // output, which leaves the oscillator and the near output free for a proposal.
    patch.cables = {cable (4, 0, 3, 2)};
    install (patch);
    const auto [cables, version] = suggestion();
    ASSERT_FALSE (cables.empty());

    ASSERT_TRUE (document.applySuggestedWiring (cables, version).wasOk());

    // Order matters in this comparison: the old cable must stay first, with the proposals behind
    // it in the order the analysis gave them.
    auto expected = patch.cables;
    expected.insert (expected.end(), cables.begin(), cables.end());
    EXPECT_EQ (state().patch.cables, expected);
}

TEST_F (SuggestedWiringTest, MoveThatChangesTheAnalysisIsRefused)
{
    install (oscillatorAndOutputs());
    const auto [cables, version] = suggestion();

    // The near output moves far away: the oscillator would now feed the other one.
    moveModule (2, 6000, 0);
    // Recorded after the move, so the comparison below covers the refused call alone.
    const auto before = trace();

    EXPECT_EQ (document.applySuggestedWiring (cables, version).getErrorMessage(), wiringChanged);
    EXPECT_EQ (trace(), before);
}

TEST_F (SuggestedWiringTest, MoveThatKeepsTheAnalysisApplies)
{
    install (oscillatorAndOutputs());
    const auto [cables, version] = suggestion();

    // Module 3 goes from 1200 to 1600 while module 2 stays at 416, so the nearer output is still
    // the same one. The version taken before the move is accepted because a new analysis gives the
    // same cables.
    moveModule (3, 1600, 0);

    EXPECT_TRUE (document.applySuggestedWiring (cables, version).wasOk());
    EXPECT_EQ (state().patch.cables, cables);
}

TEST_F (SuggestedWiringTest, UndoIsRefusedEvenWhenThePatchLooksTheSame)
{
    install (oscillatorAndOutputs());
    // Gives the undo below something to take back that has no bearing on the wiring.
    writeParameter (1, 0, 0.25f);
    const auto [cables, version] = suggestion();

    document.undo();

    // The analysis still agrees with the proposal, so the refusal that follows must come from the
    // version.
    EXPECT_EQ (analyseWiring (state().patch), cables);
    EXPECT_EQ (document.applySuggestedWiring (cables, version).getErrorMessage(), wiringChanged);
    EXPECT_TRUE (state().patch.cables.empty());
}

TEST_F (SuggestedWiringTest, EmptyOrDifferentProposalIsRefused)
{
    install (oscillatorAndOutputs());
    // Not const, unlike in the other tests, because a cable is removed from the proposal below.
    auto [cables, version] = suggestion();

    EXPECT_EQ (document.applySuggestedWiring ({}, version).getErrorMessage(), wiringChanged);

    // Leaves only the left-channel cable. A proposal that is part of the analysis is refused just
    // like an empty one, as the two lists must be equal.
    cables.pop_back();
    EXPECT_EQ (document.applySuggestedWiring (cables, version).getErrorMessage(), wiringChanged);
    EXPECT_EQ (document.undoDepth(), 0);
}

TEST_F (SuggestedWiringTest, PatchRulesMessageIsPassedOn)
{
    // A patch that breaks a rule the wiring does not touch: the check still refuses the result.
    auto patch = oscillatorAndOutputs();
    // The tempo has no influence on the wiring, so the proposal stays current and the call gets as
    // far as the patch rules.
    patch.bpm = 1000.0f;
    install (patch);
    const auto [cables, version] = suggestion();

    auto wired = patch;
    wired.cables = cables;
    bool needsDelay = false;
    // The expected text comes from the validator itself, run on the patch as it would look once
    // wired, so this test need not repeat the wording.
    const auto expected = validatePatch (wired, needsDelay);
    ASSERT_TRUE (expected.isNotEmpty());

    EXPECT_EQ (document.applySuggestedWiring (cables, version).getErrorMessage(), expected);
    EXPECT_TRUE (state().patch.cables.empty());
}

//==============================================================================
TEST_F (SuggestedWiringTest, StarterPatchFillsAnEmptyRackAndKeepsTheRest)
{
    // Tempo, voice count and a macro name are set to recognisable values, since the starter patch
    // may bring its modules and cables but must not replace these.
    Patch empty;
    empty.bpm = 96.0f;
    empty.voices = 4;
    empty.macros[5].name = "Kept";
    install (empty);
    const auto version = document.version.load();

    ASSERT_TRUE (document.applyEmptyRackSuggestion ({-40.0f, 12.0f, 0.75f}, version).wasOk());

    const auto after = state();
    const auto starter = makeStarterPatch (true);
    ASSERT_EQ (after.patch.modules.size(), starter.modules.size());
    // Ids and kinds are compared here; the cables below refer to modules by those ids, so both
    // must match for the wiring to mean the same.
    for (size_t index = 0; index < starter.modules.size(); ++index)
    {
        EXPECT_EQ (after.patch.modules[index].id, starter.modules[index].id);
        EXPECT_EQ (after.patch.modules[index].kind, starter.modules[index].kind);
    }
    EXPECT_EQ (after.patch.cables, starter.cables);
    EXPECT_EQ (after.patch.bpm, 96.0f);
    EXPECT_EQ (after.patch.voices, 4);
    EXPECT_EQ (after.patch.macros[5].name, "Kept");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ ((View{after.panX, after.panY, after.zoom}), (View{-40.0f, 12.0f, 0.75f}));
    EXPECT_EQ (document.undoDepth(), 1);

    document.undo();
    EXPECT_TRUE (state().patch.modules.empty());
}

TEST_F (SuggestedWiringTest, StarterPatchIsRefusedOnceTheRackIsNotEmptyOrHasMovedOn)
{
    install (Patch{});
    const auto version = document.version.load();

    document.add (kinds::oscillator, {0, 0}, std::nullopt, false, 0, false);
    // Here the rack holds a module and the version is old as well; the next step separates the two
    // reasons by emptying the rack again.
    EXPECT_EQ (document.applyEmptyRackSuggestion ({}, version).getErrorMessage(), starterChanged);

    // Undone back to the empty rack, but the version moved on.
    document.undo();
    ASSERT_TRUE (state().patch.modules.empty());
    const auto before = trace();
    EXPECT_EQ (document.applyEmptyRackSuggestion ({}, version).getErrorMessage(), starterChanged);
    EXPECT_EQ (trace(), before);

    // So did a load.
    install (Patch{});
    // Uses the version recorded before this load. The rack is empty both times, so the load alone
    // has made that number out of date.
    EXPECT_EQ (document.applyEmptyRackSuggestion ({}, before.version).getErrorMessage(), starterChanged);
}

TEST (StarterPatchInstrument, StandaloneStartsAVoice)
{
    // Built without the fixture, because the constructor argument is what matters: false here goes
    // with makeStarterPatch (false), while the fixture's document above matches the starter made
    // with true.
    PatchDocument document (false);
    DocumentState empty;
    document.restore (empty, true, PatchDocument::RestoreWiring::rebuildBaseline);

    ASSERT_TRUE (document.applyEmptyRackSuggestion ({}, document.version.load()).wasOk());

    EXPECT_EQ (document.currentState().patch.modules.size(), makeStarterPatch (false).modules.size());
    EXPECT_EQ (document.currentState().patch.cables, makeStarterPatch (false).cables);
}
} // namespace
} // namespace tessivane::test::suggested_wiring
