/*
 * Tests suggested connections from request to edit. A request names an anchor module, its instance
 * token and the document version; a preview turns it into new modules, new cables and the cables
 * already there, without touching the document; applying that preview makes the edit. The order
 * matters: a request or preview that the document has moved past is refused with a message, and
 * the patch stays as it is. The last tests call the placement and preview functions directly on
 * plain patches, without a document.
 */
#include "DocumentTestSupport.h"
#include "WiringTestSupport.h"

#include "model/ModulePlacement.h"
#include "model/PatchValidation.h"
#include "model/SuggestedConnections.h"

#include <gtest/gtest.h>

namespace tessivane::test::suggested_connections
{
namespace
{
// Keeps the order of the modules, so the comparisons below also fix the order in which new modules
// are added, and with it which id each one gets.
std::vector<Kind> kindsOf (const std::vector<Module>& modules)
{
    std::vector<Kind> kinds;
    for (const auto& module : modules)
        kinds.push_back (module.kind);
    return kinds;
}

std::vector<juce::Point<float>> positionsOf (const std::vector<Module>& modules)
{
    std::vector<juce::Point<float>> positions;
    for (const auto& module : modules)
        positions.push_back ({module.x, module.y});
    return positions;
}

class SuggestedConnectionTest : public DocumentTest
{
protected:
    // Takes the token and version at the moment of the call. A request built before an edit
    // therefore goes stale, so tests build it right before the preview unless staleness is the
    // point.
    VoiceSuggestionRequest voiceFor (int moduleId)
    {
        return {moduleId, document.moduleInstanceToken (moduleId).value_or (0), document.version.load()};
    }

    // Module id 0 stands for an end that is not in the patch yet. It has no instance, so its token
    // is 0 too.
    std::uint64_t tokenOf (int moduleId)
    {
        return moduleId == 0 ? 0 : document.moduleInstanceToken (moduleId).value_or (0);
    }

    // Builds a mono request, as the optional pair of right channel ports is left empty. Passing 0
    // for one of the modules asks for that end to be added beside the anchor.
    ResolvedHelpConnection help (Kind fromKind, int fromModule, int fromPort, Kind toKind, int toModule, int toPort,
                                 int anchor)
    {
        return {
            fromKind,           fromModule, fromPort,         tokenOf (fromModule),    toKind,      toModule, toPort,
            tokenOf (toModule), anchor,     tokenOf (anchor), document.version.load(), std::nullopt};
    }

    // The suggested patch is built in a local copy while the document lock is held. It is handed
    // out on failure too, which lets a test look at a patch that was refused.
    juce::Result preview (const SuggestedConnectionRequest& request, SuggestedConnectionPreview& shown,
                          Patch* result = nullptr)
    {
        const juce::ScopedLock sl (document.getLock());
        Patch made;
        const auto outcome = document.previewSuggestedConnection (request, made, shown);
        if (result != nullptr)
            *result = made;
        return outcome;
    }
};

//==============================================================================
TEST_F (SuggestedConnectionTest, LoneOscillatorGetsAWholeVoice)
{
    install (patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0)}));
    const auto token = tokenOf (1);

    SuggestedConnectionPreview shown;
    ASSERT_TRUE (preview (voiceFor (1), shown).wasOk());

    // MIDI In 288 units to the left, ADSR below, VCA to the right, Audio Output right of the VCA.
    EXPECT_EQ (kindsOf (shown.newModules),
               (std::vector<Kind>{kinds::midiIn, kinds::adsrEnvelope, kinds::vca, kinds::audioOutput}));
    EXPECT_EQ (positionsOf (shown.newModules),
               (std::vector<juce::Point<float>>{{-288, 0}, {0, 544}, {320, 0}, {608, 0}}));
    // New ids follow the order of the kinds: 2 is MIDI In, 3 the envelope, 4 the VCA and 5 the
    // output. Each cable reads source module, source port, destination module, destination port,
    // so (3, 0, 4, 1) takes the envelope to the VCA's input 1.
    EXPECT_EQ (shown.newCables, (std::vector<Cable>{cable (2, 0, 1, 0), cable (2, 1, 3, 0), cable (1, 0, 4, 0),
                                                    cable (3, 0, 4, 1), cable (4, 0, 5, 0), cable (4, 1, 5, 1)}));
    EXPECT_TRUE (shown.existingCables.empty());
    // Lists just the modules the preview found in the patch. The new ones have no instance yet, so
    // there is no token to record.
    EXPECT_EQ (shown.moduleTokens, (std::map<std::int32_t, std::uint64_t>{{1, token}}));
    EXPECT_EQ (trace().undoDepth, 0); // a preview changes nothing

    ASSERT_TRUE (document.applySuggestedConnection (shown).wasOk());
    const auto after = state().patch;
    EXPECT_EQ (after.modules.size(), 5u);
    EXPECT_EQ (after.cables, shown.newCables);
    // Four modules and six cables go in as one undo step with one engine call, so a single undo
    // brings back the lone oscillator.
    EXPECT_EQ (document.undoDepth(), 1);
    EXPECT_EQ (engineCalls, 1);

    document.undo();
    EXPECT_EQ (state().patch.modules.size(), 1u);
}

// The voice adds the same four modules as for the mono oscillator but has seven cables, not six.
// The extra one comes last.
TEST_F (SuggestedConnectionTest, GranularOscillatorVoiceIsStereo)
{
    install (patchOf ({makeCatalogueModule (1, kinds::granularOscillator, 0, 0)}));

    SuggestedConnectionPreview shown;
    ASSERT_TRUE (preview (voiceFor (1), shown).wasOk());

    EXPECT_EQ (kindsOf (shown.newModules),
               (std::vector<Kind>{kinds::midiIn, kinds::adsrEnvelope, kinds::vca, kinds::audioOutput}));
    ASSERT_EQ (shown.newCables.size(), 7u);
    EXPECT_EQ (shown.newCables.back(), cable (1, 1, 4, 2)); // right channel into the VCA's right input
}

TEST_F (SuggestedConnectionTest, VoiceUsesModulesAlreadyThereAndListsWhatFeedsItsInputs)
{
    // The MIDI In beside the oscillator plays it; the output far away, whose level an LFO drives, is
    // left out and a new one made.
    install (
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::midiIn, -288, 0),
                  makeCatalogueModule (3, kinds::audioOutput, 1400, 0), makeCatalogueModule (4, kinds::lfo, 1400, 600)},
                 {cable (4, 0, 3, 2)}));

    SuggestedConnectionPreview shown;
    ASSERT_TRUE (preview (voiceFor (1), shown).wasOk());

    EXPECT_EQ (kindsOf (shown.newModules), (std::vector<Kind>{kinds::adsrEnvelope, kinds::vca, kinds::audioOutput}));
    // The first cable starts at the existing module 2, and that module's token is recorded in the
    // preview along with the anchor's.
    EXPECT_EQ (shown.newCables.front(), cable (2, 0, 1, 0));
    EXPECT_EQ (shown.moduleTokens.count (2), 1u);
}

// The starter patch already holds the full voice around module 2, so the six cables show up as
// existing and nothing is new. Applying such a preview succeeds, and the equal traces show that it
// leaves no undo step behind.
TEST_F (SuggestedConnectionTest, AppliedVoiceThatExistsAlreadyMakesNoEdit)
{
    install (makeStarterPatch (false));
    SuggestedConnectionPreview shown;
    ASSERT_TRUE (preview (voiceFor (2), shown).wasOk());
    EXPECT_TRUE (shown.newModules.empty());
    EXPECT_TRUE (shown.newCables.empty());
    EXPECT_EQ (shown.existingCables.size(), 6u);

    const auto before = trace();
    EXPECT_TRUE (document.applySuggestedConnection (shown).wasOk());
    EXPECT_EQ (trace(), before);
}

//==============================================================================
// Whatever moved on between preview and apply, the suggestion is refused and nothing changes.
TEST_F (SuggestedConnectionTest, UndoBetweenPreviewAndApplyIsRefused)
{
    install (patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0)}));
    // Gives the undo below something to take back. The oscillator itself stays, so the refusal
    // shows that finding module 1 in the patch is not enough.
    writeParameter (1, 0, 0.5f);
    SuggestedConnectionPreview shown;
    ASSERT_TRUE (preview (voiceFor (1), shown).wasOk());

    document.undo();
    const auto before = trace();
    const auto outcome = document.applySuggestedConnection (shown);

    EXPECT_EQ (outcome.getErrorMessage(), "The patch changed. Select the connection again.");
    EXPECT_EQ (trace(), before);
    EXPECT_EQ (state().patch.modules.size(), 1u);
}

// An id does not identify a module for good, since a later module can carry the same one. The
// instance token tells the two apart.
TEST_F (SuggestedConnectionTest, ReplacedAnchorIsRefused)
{
    install (patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0)}));
    SuggestedConnectionPreview shown;
    ASSERT_TRUE (preview (voiceFor (1), shown).wasOk());

    // Removed and added again: same id, new instance, same document version.
    document.applyEdit ([] (DocumentState& target)
                        { target.patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0, 0)}; },
                        true, 0);

    EXPECT_EQ (document.applySuggestedConnection (shown).getErrorMessage(),
               "The patch changed. Select the connection again.");
    EXPECT_EQ (state().patch.modules.size(), 1u);
}

// The anchor is left alone here. An edit elsewhere in the patch is enough to outdate a preview,
// because it can change where the new modules would go.
TEST_F (SuggestedConnectionTest, PreviewOutdatedByAnotherModuleIsRefused)
{
    install (patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0)}));
    SuggestedConnectionPreview shown;
    ASSERT_TRUE (preview (voiceFor (1), shown).wasOk());

    // Something now stands where the VCA would go: a fresh preview puts it elsewhere.
    document.add (kinds::lfo, {320, 0}, std::nullopt, false, 0, false);

    EXPECT_EQ (document.applySuggestedConnection (shown).getErrorMessage(),
               "The patch changed. Select the connection again.");
    EXPECT_EQ (state().patch.modules.size(), 2u);
}

TEST_F (SuggestedConnectionTest, StaleRequestsAreRefusedAtPreview)
{
    install (patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::vca, 320, 0)}));

    // Each request fails for one reason: a token that belongs to no such instance, a version
    // behind the document's, and a VCA, which cannot anchor a voice. All three give the same
    // message.
    auto wrongToken = voiceFor (1);
    ++wrongToken.instanceToken;
    auto oldVersion = voiceFor (1);
    --oldVersion.version;
    const auto notAnAnchor = voiceFor (2);

    for (const auto& request : {wrongToken, oldVersion, notAnAnchor})
    {
        SuggestedConnectionPreview shown;
        EXPECT_EQ (preview (request, shown).getErrorMessage(), "The patch changed. Select the connection again.");
        EXPECT_TRUE (shown.newCables.empty());
        // The request is stored in the preview even when it is refused, so a caller can still tell
        // which request the answer belongs to.
        EXPECT_EQ (std::get<VoiceSuggestionRequest> (shown.request), request);
    }
}

TEST_F (SuggestedConnectionTest, FullPatchHasNoRoomForAMissingRole)
{
    // Fills the patch to its limit in rows of twelve, 480 units apart: id 13 lands at (480, 480).
    // LFOs fill none of the voice's roles, so new modules would be needed and the limit leaves no
    // place for them.
    Patch patch;
    for (int id = 1; id <= maxModulesPerPatch; ++id)
        patch.modules.push_back (makeCatalogueModule (id, id == 1 ? kinds::oscillator : kinds::lfo,
                                                      (float)(id % 12) * 480, (float)(id / 12) * 480));
    install (patch);

    SuggestedConnectionPreview shown;
    EXPECT_EQ (preview (voiceFor (1), shown).getErrorMessage(),
               "There is no room in this patch for the suggested modules.");
    EXPECT_EQ (state().patch.modules.size(), (size_t)maxModulesPerPatch);
}

//==============================================================================
TEST_F (SuggestedConnectionTest, HelpConnectionBetweenExistingModulesListsTheCablesAlreadyThere)
{
    // An envelope's ENV into a VCA's CV, which an LFO already drives.
    install (patchOf ({makeCatalogueModule (1, kinds::adsrEnvelope, 0, 0), makeCatalogueModule (2, kinds::vca, 600, 0),
                       makeCatalogueModule (3, kinds::lfo, 0, 600)},
                      {cable (3, 0, 2, 1)}));

    SuggestedConnectionPreview shown;
    ASSERT_TRUE (preview (help (kinds::adsrEnvelope, 1, 0, kinds::vca, 2, 1, 1), shown).wasOk());

    EXPECT_TRUE (shown.newModules.empty());
    EXPECT_EQ (shown.newCables, (std::vector<Cable>{cable (1, 0, 2, 1)}));
    // Cables that already feed the destination input are reported, not replaced: after applying,
    // the VCA's input 1 has both the LFO and the envelope. Module 3 gets a token because its cable
    // is listed, although the request does not name it.
    EXPECT_EQ (shown.existingCables, (std::vector<Cable>{cable (3, 0, 2, 1)}));
    EXPECT_EQ (shown.moduleTokens,
               (std::map<std::int32_t, std::uint64_t>{{1, tokenOf (1)}, {2, tokenOf (2)}, {3, tokenOf (3)}}));

    ASSERT_TRUE (document.applySuggestedConnection (shown).wasOk());
    EXPECT_EQ (state().patch.cables, (std::vector<Cable>{cable (3, 0, 2, 1), cable (1, 0, 2, 1)}));
}

TEST_F (SuggestedConnectionTest, HelpConnectionAddsTheMissingEndBesideTheOther)
{
    install (patchOf ({makeCatalogueModule (1, kinds::vca, 0, 0)}));
    auto request = help (kinds::oscillator, 1, 0, kinds::audioOutput, 0, 0, 1);
    request.fromKind = kinds::vca;
    // The right channel ports turn the request into a stereo one: port 1 to port 1 is added as a
    // second cable after the left channel's.
    request.rightPorts = std::pair{1, 1};

    SuggestedConnectionPreview shown;
    ASSERT_TRUE (preview (request, shown).wasOk());

    // Right of the VCA's footprint, 16 units clear.
    ASSERT_EQ (shown.newModules.size(), 1u);
    EXPECT_EQ (shown.newModules[0].kind, kinds::audioOutput);
    EXPECT_EQ (positionsOf (shown.newModules), (std::vector<juce::Point<float>>{{288, 0}}));
    EXPECT_EQ (shown.newCables, (std::vector<Cable>{cable (1, 0, 2, 0), cable (1, 1, 2, 1)}));
}

// A module's x is its left edge, so a module placed to the left has to move by its own width as
// well as the gap. Its right edge would be at 984 before snapping to the grid. The y is taken over
// from the anchor.
TEST_F (SuggestedConnectionTest, HelpConnectionAddsASourceLeftOfItsDestination)
{
    install (patchOf ({makeCatalogueModule (1, kinds::vca, 1000, 0)}));

    SuggestedConnectionPreview shown;
    ASSERT_TRUE (preview (help (kinds::wavetableFilter, 0, 0, kinds::vca, 1, 0, 1), shown).wasOk());

    ASSERT_EQ (shown.newModules.size(), 1u);
    const auto& added = shown.newModules[0];
    EXPECT_EQ (added.builtInWavetable, WavetableBank::talkbox);
    // Wanted 16 units clear of the VCA, then on the grid.
    EXPECT_EQ (added.x, snapToModuleGrid (1000.0f - 16.0f - moduleFootprint (added).getWidth()));
    EXPECT_EQ (added.y, 0.0f);
}

// Asking for a new VCA while one stands 320 units away means that the request was resolved against
// another state of the patch, so it is refused and no second VCA is added.
TEST_F (SuggestedConnectionTest, HelpConnectionForAKindThePatchHasIsOutdated)
{
    // The help panel would have used the VCA that is there.
    install (patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::vca, 320, 0)}));

    SuggestedConnectionPreview shown;
    EXPECT_EQ (preview (help (kinds::oscillator, 1, 0, kinds::vca, 0, 0, 1), shown).getErrorMessage(),
               "The patch changed. Select the connection again.");
}

// The counterpart of the test above: at 4000 units the existing VCA no longer counts, and the same
// request adds a new one.
TEST_F (SuggestedConnectionTest, OscillatorHelpIgnoresModulesFarAway)
{
    install (
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::vca, 4000, 0)}));

    SuggestedConnectionPreview shown;
    ASSERT_TRUE (preview (help (kinds::oscillator, 1, 0, kinds::vca, 0, 0, 1), shown).wasOk());
    EXPECT_EQ (kindsOf (shown.newModules), (std::vector<Kind>{kinds::vca}));
}

TEST_F (SuggestedConnectionTest, HelpConnectionPassesOnThePatchRulesMessage)
{
    // VCA 1 feeds VCA 2; the suggestion would feed it back.
    install (patchOf ({makeCatalogueModule (1, kinds::vca, 0, 0), makeCatalogueModule (2, kinds::vca, 320, 0)},
                      {cable (1, 0, 2, 0)}));

    SuggestedConnectionPreview shown;
    Patch result;
    // The preview fails but still hands back the patch with the loop in it. Validating that patch
    // here gives the expected message, so the test does not depend on its wording.
    const auto outcome = preview (help (kinds::vca, 2, 0, kinds::vca, 1, 0, 1), shown, &result);

    bool needsDelay = false;
    EXPECT_EQ (outcome.getErrorMessage(), validatePatch (result, needsDelay));
    EXPECT_TRUE (needsDelay);
}

//==============================================================================
// Placing a help connection's new module fails where the patch has no room for it.
TEST (SuggestedModulePlacement, RefusesWhereThereIsNoRoom)
{
    const auto anchor = makeCatalogueModule (1, kinds::vca, 0, 0);

    auto covered = patchOf ({anchor});
    covered.groups.push_back (groupCoveringEverything());
    // Id 0 means the module is still to be added. A failed placement leaves both the id and the
    // patch unchanged, so the same variable can serve the next calls.
    std::int32_t id = 0;
    EXPECT_FALSE (placeSuggestedModule (covered, true, kinds::lfo, id, SuggestedModuleSide::right, anchor));
    EXPECT_EQ (id, 0);
    EXPECT_EQ (covered.modules.size(), 1u);

    auto open = patchOf ({anchor});
    // The two calls differ only in the flag for a main input: without one, an audio input cannot
    // be placed even in an open patch. The successful call writes the new module's id, 2.
    EXPECT_FALSE (placeSuggestedModule (open, false, kinds::audioInput, id, SuggestedModuleSide::left, anchor));
    EXPECT_TRUE (placeSuggestedModule (open, true, kinds::audioInput, id, SuggestedModuleSide::left, anchor));
    EXPECT_EQ (id, 2);
}

// A nonzero id means that the role is filled: the call succeeds, adds nothing and does not compare
// kinds, as module 1 is a VCA here and an envelope is asked for. With id 0 the module is added
// with the catalogue's default parameters and its new id is written back.
TEST (SuggestedModulePlacement, FilledRoleAddsNothing)
{
    auto patch = patchOf ({makeCatalogueModule (1, kinds::vca, 0, 0)});
    std::int32_t id = 1;

    EXPECT_TRUE (addSuggestedModule (patch, id, kinds::adsrEnvelope, {0, 600}));
    EXPECT_EQ (patch.modules.size(), 1u);

    id = 0;
    EXPECT_TRUE (addSuggestedModule (patch, id, kinds::adsrEnvelope, {0, 600}));
    EXPECT_EQ (id, 2);
    EXPECT_EQ (patch.modules.back().parameters, makeCatalogueModule (2, kinds::adsrEnvelope, 0, 600).parameters);
}

TEST (SuggestedConnectionPreview, InstrumentEditionCannotAddAnAudioInput)
{
    const auto live = patchOf ({makeCatalogueModule (1, kinds::vca, 600, 0)});
    // The source is module 0, so an audio input has to be added. Version 7 matches the one passed
    // to the call below, which keeps staleness out of this test.
    const ResolvedHelpConnection request{kinds::audioInput, 0, 0, 0, kinds::vca, 1, 0, 0, 1, 0, 7, std::nullopt};

    for (const bool hasMainInput : {false, true})
    {
        Patch result;
        SuggestedConnectionPreview shown;
        const auto outcome = computeSuggestedConnectionPreview (live, 7, hasMainInput, request, result, shown);
        // A successful result has an empty error message, so one comparison covers both cases.
        EXPECT_EQ (outcome.getErrorMessage(),
                   hasMainInput ? "" : "There is no room in this patch for the suggested modules.");
    }
}
} // namespace
} // namespace tessivane::test::suggested_connections
