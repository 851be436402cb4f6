/*
 * Checks the help suggestions of each module kind and how they are matched to a patch. A
 * suggestion carries a HelpConnection, which names two kinds and their sockets but no modules.
 * resolveHelpConnection turns it into module ids and ports around the module whose help is shown,
 * and isHelpConnectionMade tells whether the patch already has its cables. The first tests read
 * only the texts and the catalogue; the later ones share a fixture whose patch each test fills for
 * itself.
 */
#include "browserlibrary/ModuleHelp.h"
#include "browserlibrary/HelpConnections.h"
#include "catalogue/DefinitionLookup.h"
#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "model/VoicePlan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessivane::ui::module_help_test
{
namespace
{
// Keeps the order of the suggestions, so comparing the result with a list of titles checks their
// order as well as their wording.
juce::StringArray titlesOf (Kind kind, Edition edition)
{
    juce::StringArray titles;
    for (const auto& suggestion : moduleHelp::suggestions (kind, edition))
        titles.add (suggestion.title);
    return titles;
}

// The name must not be null. A connection's second sockets may be, so callers test those for null
// first.
bool hasSocket (const std::vector<SocketDefinition>& sockets, const char* name)
{
    return std::any_of (sockets.begin(), sockets.end(),
                        [name] (const SocketDefinition& socket)
                        { return socket.name == juce::String::fromUTF8 (name); });
}
} // namespace

// Every suggestion joins the shown kind to one other kind through sockets the catalogue has, explains
// itself, and the list runs single connections, then pairs, then the whole voice.
TEST (ModuleHelpTexts, EverySuggestionNamesRealSocketsAndTheListsKeepTheirOrder)
{
    for (const auto edition : {Edition::effect, Edition::standalone})
        for (Kind kind = 0; kind < kinds::count; ++kind)
        {
            SCOPED_TRACE (juce::String ("kind ") + juce::String (kind));
            // The hosted plug-in's kind has no catalogue description of its own.
            EXPECT_TRUE (moduleHelp::summary (kind).isNotEmpty() || kind == kinds::external);
            int stage = 0; // 0 single, 1 pairs, 2 whole voice
            for (const auto& suggestion : moduleHelp::suggestions (kind, edition))
            {
                SCOPED_TRACE (suggestion.title);
                const auto& c = suggestion.connection;
                // Each side is a bool, so this is an exclusive or: the shown kind has to be
                // exactly one of the two ends. A connection from the kind to itself fails, and so
                // does one between two other kinds.
                EXPECT_NE (c.fromKind == kind, c.toKind == kind);
                EXPECT_TRUE (suggestion.explanation.isNotEmpty());
                const auto& from = findModuleDefinition (c.fromKind, 0, false);
                const auto& to = findModuleDefinition (c.toKind, 0, false);
                EXPECT_TRUE (hasSocket (from.outputs, c.fromSocket));
                EXPECT_TRUE (hasSocket (to.inputs, c.toSocket));
                // A null second socket stands for a connection of one cable, so it passes without
                // a lookup.
                EXPECT_TRUE (c.fromSocket2 == nullptr || hasSocket (from.outputs, c.fromSocket2));
                EXPECT_TRUE (c.toSocket2 == nullptr || hasSocket (to.inputs, c.toSocket2));
                // The voice flag is asked first, so a whole voice counts as stage 2 even if it
                // also names a pair of sockets. Stages may repeat but not fall: 0, 0, 1, 2 passes,
                // while 0, 2, 1 fails at its third entry.
                const int thisStage = c.completeVoice ? 2 : c.isStereoPair() ? 1 : 0;
                EXPECT_GE (thisStage, stage);
                stage = thisStage;
            }
            const auto list = moduleHelp::suggestions (kind, edition);
            // Compares two bools, so it works both ways: an anchor kind must end with a whole
            // voice and no other kind may. An empty list counts as having no voice, and the test
            // for it comes first because back() needs an element.
            EXPECT_EQ (!list.empty() && list.back().connection.completeVoice, isVoiceAnchorKind (kind));
        }
}

TEST (ModuleHelpTexts, AKindWithoutASummaryOfItsOwnShowsItsCatalogueDescription)
{
    // The kick shows the catalogue text as it is, while the oscillator has a summary written for
    // the help. If the oscillator's own summary were lost, the second check would notice it.
    EXPECT_EQ (moduleHelp::summary (kinds::kick), findModuleDefinition (kinds::kick, 0, false).description);
    EXPECT_NE (moduleHelp::summary (kinds::oscillator), findModuleDefinition (kinds::oscillator, 0, false).description);
}

TEST (ModuleHelpTexts, TheEditionsDifferOnlyWhereTheHostTrackTakesOver)
{
    struct Case
    {
        Kind kind;
        Edition edition;
        juce::StringArray titles;
    };
    // The first two kinds appear once for each edition, so a title that changes with the edition
    // shows up as a difference between neighbouring rows. The last two rows expect no suggestions
    // at all.
    const Case cases[] = {
        {kinds::audioOutput, Edition::effect, {"Pan the output", "Pass the track through in stereo"}},
        {kinds::audioOutput, Edition::standalone, {"Pan the output", "Listen to the amplified voice"}},
        {kinds::quadPeakFilter,
         Edition::effect,
         {"Sweep the four peaks", "Process the track in stereo", "Listen through both speakers"}},
        {kinds::quadPeakFilter,
         Edition::standalone,
         {"Try it on an oscillator", "Sweep the four peaks", "Listen through both speakers"}},
        {kinds::samplePlayer,
         Edition::standalone,
         {"Vary the sample start", "Play a sample from the keyboard", "Listen through both speakers"}},
        {kinds::text, Edition::effect, {}},
        {kinds::external, Edition::standalone, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.kind));
        EXPECT_EQ (titlesOf (c.kind, c.edition), c.titles);
    }

    // The track's pair runs from Audio Input's two outputs into the processor's two inputs.
    const auto track = moduleHelp::suggestions (kinds::quadPeakFilter, Edition::effect)[1].connection;
    EXPECT_EQ (track, (HelpConnection{kinds::audioInput, "L", "R", kinds::quadPeakFilter, "L", "R", false}));
}

TEST (ModuleHelpTexts, TitlesAndVoiceExplanationsFollowTheKindAndStyle)
{
    EXPECT_EQ (moduleHelp::title (kinds::vca, PatchLabelStyle::descriptive), "Amplifier");
    EXPECT_EQ (moduleHelp::title (kinds::vca, PatchLabelStyle::hardware),
               findModuleDefinition (kinds::vca, 0, false).name);

    // The arpeggiator's voice is explained apart from the pattern players'; the oscillator's voice has
    // the same ends as playing it from the keyboard.
    const auto arpeggiator = moduleHelp::suggestions (kinds::arpeggiator, Edition::standalone).back();
    const auto sequencer = moduleHelp::suggestions (kinds::stepSequencer, Edition::standalone).back();
    EXPECT_EQ (arpeggiator.title, sequencer.title);
    EXPECT_NE (arpeggiator.explanation, sequencer.explanation);
    const auto oscillator = moduleHelp::suggestions (kinds::oscillator, Edition::standalone);
    // Only the voice flag is changed in the copy. If the two then compare equal, the first and
    // last suggestions join the same kinds and sockets and differ in nothing but that flag.
    auto keyboard = oscillator.front().connection;
    keyboard.completeVoice = true;
    EXPECT_EQ (keyboard, oscillator.back().connection);
}

//==============================================================================
// Resolving a suggestion against the patch

class HelpConnectionResolution : public ::testing::Test
{
protected:
    // The token follows from the id, so module 2 gets 1002. It is never zero for the ids used
    // here, which keeps a real module apart from the zero token of a module still to be created.
    static Module at (std::int32_t id, Kind kind, float x, float y)
    {
        auto module = makeCatalogueModule (id, kind, x, y);
        module.instanceToken = 1000u + (std::uint64_t)id;
        return module;
    }
    // The output end comes first and is marked true, the input end second and marked false.
    static Cable cable (std::int32_t from, int output, std::int32_t to, int input)
    {
        return {{from, output, true}, {to, input, false}, false};
    }
    static HelpConnection oscillatorIntoFilter()
    {
        return {kinds::oscillator, "OUT", nullptr, kinds::multimodeFilter, "L", nullptr, false};
    }

    // The target's token is left at zero although the modules made by at() have other tokens, and
    // it is still found by its id. The 7 is an arbitrary version that has to come back in the
    // result.
    std::optional<ResolvedHelpConnection> resolve (std::int32_t helpModule, const HelpConnection& connection) const
    {
        return resolveHelpConnection (patch, {helpModule, 0, 7}, connection);
    }

    Patch patch;
};

TEST_F (HelpConnectionResolution, TheOtherEndIsTheWiredModuleElseTheNearestFreeOneElseANewOne)
{
    patch.modules = {at (1, kinds::multimodeFilter, 0, 0), at (2, kinds::oscillator, -400, 0),
                     at (3, kinds::oscillator, 3000, 0)};
    // Nothing wired: the nearer oscillator.
    auto resolved = resolve (1, oscillatorIntoFilter());
    ASSERT_TRUE (resolved.has_value());
    EXPECT_EQ (resolved->fromModule, 2);
    EXPECT_EQ (resolved->toModule, 1);
    EXPECT_EQ (resolved->anchorModule, 1);
    EXPECT_EQ (resolved->version, 7u);

    // The far oscillator already feeds the filter: it wins.
    patch.cables = {cable (3, 0, 1, 0)};
    EXPECT_EQ (resolve (1, oscillatorIntoFilter())->fromModule, 3);

    // Without oscillators the suggestion asks for a new one.
    patch.modules.resize (1);
    patch.cables.clear();
    resolved = resolve (1, oscillatorIntoFilter());
    // Id 0 with token 0 marks an end that has no module yet, and the kind says which one to
    // create.
    EXPECT_EQ (resolved->fromModule, 0);
    EXPECT_EQ (resolved->fromToken, 0u);
    EXPECT_EQ (resolved->fromKind, kinds::oscillator);
}

TEST_F (HelpConnectionResolution, TiesGoToTheNearerSocketThenToTheSmallerId)
{
    // Two filters at the same distance from the oscillator, mirrored: the smaller id wins.
    patch.modules = {at (1, kinds::oscillator, 0, 0), at (5, kinds::multimodeFilter, 0, 600),
                     at (4, kinds::multimodeFilter, 0, 600)};
    // Filter 5 is listed before filter 4, so the position in the list cannot be what decides.
    EXPECT_EQ (resolve (1, oscillatorIntoFilter())->toModule, 4);
    // Move the larger id nearer: it wins.
    patch.modules[1].y = 400;
    // Distance is compared before the id: 5 now lies 400 away and 4 still 600.
    EXPECT_EQ (resolve (1, oscillatorIntoFilter())->toModule, 5);
}

TEST_F (HelpConnectionResolution, AnOscillatorNeverReachesForAFreeModuleBeyondTheNearGap)
{
    const HelpConnection tone{kinds::oscillator, "OUT", nullptr, kinds::vca, "L", nullptr, false};
    patch.modules = {at (1, kinds::oscillator, 0, 0), at (2, kinds::vca, 5000, 0)};
    // The VCA is the only candidate, yet at 5000 it is too far away to be taken, so the result
    // asks for a new one.
    EXPECT_EQ (resolve (1, tone)->toModule, 0);
    // Wired, the far VCA counts.
    patch.cables = {cable (1, 0, 2, 0)};
    EXPECT_EQ (resolve (1, tone)->toModule, 2);
}

TEST_F (HelpConnectionResolution, UnknownSocketsAndForeignKindsGiveNothingAndAPairNeedsBothCables)
{
    patch.modules = {at (1, kinds::multimodeFilter, 0, 0), at (2, kinds::audioOutput, 600, 0)};
    const HelpTarget target{1, 0, 0};
    // Neither a socket name the catalogue lacks nor a connection that does not involve the shown
    // module's kind is resolved, and the same goes for a module id that is not in the patch, here
    // 9.
    EXPECT_FALSE (resolve (1, {kinds::oscillator, "NOPE", nullptr, kinds::multimodeFilter, "L", nullptr, false}));
    EXPECT_FALSE (isHelpConnectionMade (
        patch, target, {kinds::oscillator, "NOPE", nullptr, kinds::multimodeFilter, "L", nullptr, false}));
    EXPECT_FALSE (resolve (1, {kinds::oscillator, "OUT", nullptr, kinds::vca, "L", nullptr, false}));
    EXPECT_FALSE (resolve (9, oscillatorIntoFilter()));

    const HelpConnection speakers{kinds::multimodeFilter, "L", "R", kinds::audioOutput, "L", "R", false};
    const auto resolved = resolve (1, speakers);
    ASSERT_TRUE (resolved.has_value());
    ASSERT_TRUE (resolved->rightPorts.has_value());
    // The ports come from the resolved connection instead of being written as numbers, so the test
    // does not depend on the order of the sockets. In rightPorts, first is the output and second
    // the input.
    patch.cables = {cable (1, resolved->fromPort, 2, resolved->toPort)};
    EXPECT_FALSE (isHelpConnectionMade (patch, target, speakers));
    patch.cables.push_back (cable (1, resolved->rightPorts->first, 2, resolved->rightPorts->second));
    EXPECT_TRUE (isHelpConnectionMade (patch, target, speakers));
}

TEST_F (HelpConnectionResolution, AWholeVoiceIsMadeOnceEveryOneOfItsCablesIs)
{
    patch = makeStarterPatch (false);
    const auto oscillator = std::find_if (patch.modules.begin(), patch.modules.end(),
                                          [] (const Module& m) { return m.kind == kinds::oscillator; });
    ASSERT_NE (oscillator, patch.modules.end());
    const HelpTarget target{oscillator->id, oscillator->instanceToken, 0};
    // It names only the step from NOTE to PITCH. The flag at the end makes the check cover the
    // rest of the voice too.
    const HelpConnection voice{kinds::midiIn, "NOTE", nullptr, kinds::oscillator, "PITCH", nullptr, true};
    // The plan is made while the starter patch still has its own cables, which are replaced
    // further down.
    const auto plan = suggestNoteGateConnection (patch, *oscillator);
    ASSERT_TRUE (plan.noteSource != 0 && plan.envelope != 0 && plan.vca != 0 && plan.output != 0);
    const auto cables = suggestedWiringCables (plan);
    // Also guards the pop_back below, which is undefined on an empty vector.
    ASSERT_FALSE (cables.empty());
    // The patch now holds the plan's cables and no others, so taking one away leaves the voice
    // incomplete even though the rest are still there.
    patch.cables = cables;
    EXPECT_TRUE (isHelpConnectionMade (patch, target, voice));
    patch.cables.pop_back();
    EXPECT_FALSE (isHelpConnectionMade (patch, target, voice));
}
} // namespace tessivane::ui::module_help_test
