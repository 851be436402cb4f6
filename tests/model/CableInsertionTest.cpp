#include "model/CableInsertion.h"
#include "model/DefaultPatches.h"
#include "model/PatchValidation.h"

#include "WiringTestSupport.h"

#include <gtest/gtest.h>

namespace tessivane::cable_insertion_test
{
namespace
{
using test::cable;

Module module (int id, Kind kind, float x = 0.0f, float y = 0.0f)
{
    return makeCatalogueModule (id, kind, x, y);
}

bool isValid (const Patch& patch)
{
    bool needsDelay = false;
    return validatePatch (patch, needsDelay).isEmpty();
}

// An oscillator (1) feeding both channels of an Audio Output (2) from its one output.
Patch monoSourceIntoStereoOutput()
{
    Patch patch;
    patch.modules = {module (1, kinds::oscillator), module (2, kinds::audioOutput, 800.0f)};
    patch.cables = {cable (1, 0, 2, 0), cable (1, 0, 2, 1)};
    return patch;
}

TEST (MatchInsertionSockets, SplicesAStereoModuleIntoBothChannelsOfAMonoSource)
{
    auto patch = monoSourceIntoStereoOutput();
    const auto filter = module (3, kinds::multimodeFilter, 400.0f);

    const auto plan = matchInsertionSockets (patch, filter, patch.cables[0], true);

    const CableInsertionPlan expected{{cable (1, 0, 2, 0), 0, 0, true}, {cable (1, 0, 2, 1), 3, 1, true}};
    EXPECT_EQ (plan, expected);

    patch.modules.push_back (filter);
    applyCableInsertions (patch, 3, plan);
    const std::vector<Cable> wired{cable (1, 0, 3, 0), cable (3, 0, 2, 0), cable (1, 0, 3, 3), cable (3, 1, 2, 1)};
    EXPECT_EQ (patch.cables, wired);
    EXPECT_TRUE (isValid (patch));
}

TEST (MatchInsertionSockets, RefusesModulesAndCablesThatCannotTakePart)
{
    const auto patch = monoSourceIntoStereoOutput();
    auto bypassed = module (3, kinds::multimodeFilter);
    bypassed.bypassed = true;
    auto external = module (3, kinds::external);

    EXPECT_TRUE (matchInsertionSockets (patch, bypassed, patch.cables[0], true).empty());
    EXPECT_TRUE (matchInsertionSockets (patch, external, patch.cables[0], true).empty());
    // A cable that starts or ends at the dropped module itself.
    EXPECT_TRUE (matchInsertionSockets (patch, module (1, kinds::multimodeFilter), patch.cables[0], true).empty());
    EXPECT_TRUE (matchInsertionSockets (patch, module (2, kinds::multimodeFilter), patch.cables[0], true).empty());
    // Replacing asks for a cable of the patch, feedback flag included.
    EXPECT_TRUE (
        matchInsertionSockets (patch, module (3, kinds::multimodeFilter), cable (1, 0, 2, 0, true), true).empty());
    // Ends that name no module or no socket.
    EXPECT_TRUE (matchInsertionSockets (patch, module (3, kinds::multimodeFilter), cable (1, 5, 2, 0), false).empty());
    EXPECT_TRUE (matchInsertionSockets (patch, module (3, kinds::multimodeFilter), cable (7, 0, 2, 0), false).empty());
    // A module without inputs.
    EXPECT_TRUE (matchInsertionSockets (patch, module (3, kinds::audioInput), patch.cables[0], true).empty());
}

TEST (MatchInsertionSockets, AProposedCableMustEndAtAFreeInput)
{
    Patch patch = monoSourceIntoStereoOutput();
    patch.cables.pop_back();
    const auto filter = module (3, kinds::multimodeFilter);

    // Out L is already fed: proposing a second cable to it gives nothing.
    EXPECT_TRUE (matchInsertionSockets (patch, filter, cable (1, 0, 2, 0), false).empty());

    // Out R is free: the proposal is spliced without touching the patch's cables, and without a partner.
    const auto plan = matchInsertionSockets (patch, filter, cable (1, 0, 2, 1), false);
    const CableInsertionPlan expected{{cable (1, 0, 2, 1), 3, 1, false}};
    EXPECT_EQ (plan, expected);
}

// A clock from Clock Utilities (1) drives an Arpeggiator (2).
Patch clockIntoArpeggiator()
{
    Patch patch;
    patch.modules = {module (1, kinds::clockUtilities), module (2, kinds::arpeggiator, 800.0f)};
    patch.cables = {cable (1, 0, 2, 0)};
    return patch;
}

TEST (MatchInsertionSockets, AClockGoesInAndOutThroughClockSockets)
{
    const auto patch = clockIntoArpeggiator();

    const auto throughArpeggiator =
        matchInsertionSockets (patch, module (3, kinds::arpeggiator), patch.cables[0], true);
    const CableInsertionPlan expected{{patch.cables[0], 0, 3, true}};
    EXPECT_EQ (throughArpeggiator, expected);

    // Clock Utilities' outputs are "OUT", "/2", "/4" and "/8": none carries the clock on by name.
    EXPECT_TRUE (matchInsertionSockets (patch, module (3, kinds::clockUtilities), patch.cables[0], true).empty());
}

// MIDI In (1) sends its note to an oscillator (2), its gate to an ADSR (3) and its velocity to a VCA (4).
Patch noteGateAndVelocity()
{
    Patch patch;
    patch.modules = {module (1, kinds::midiIn), module (2, kinds::oscillator, 800.0f),
                     module (3, kinds::adsrEnvelope, 800.0f, 400.0f), module (4, kinds::vca, 800.0f, 800.0f)};
    patch.cables = {cable (1, 0, 2, 0), cable (1, 1, 3, 0), cable (1, 2, 4, 1)};
    return patch;
}

TEST (MatchInsertionSockets, AMidiRangeOnTheNoteTakesGateAndVelocityAlong)
{
    auto patch = noteGateAndVelocity();
    const auto range = module (5, kinds::midiRange, 400.0f);

    const auto plan = matchInsertionSockets (patch, range, patch.cables[0], true);

    const CableInsertionPlan expected{
        {cable (1, 0, 2, 0), 0, 0, true}, {cable (1, 1, 3, 0), 1, 1, true}, {cable (1, 2, 4, 1), 2, 2, true}};
    EXPECT_EQ (plan, expected);

    patch.modules.push_back (range);
    applyCableInsertions (patch, 5, plan);
    EXPECT_TRUE (isValid (patch));
    EXPECT_EQ (patch.cables.size(), 6u);
}

TEST (MatchInsertionSockets, AMidiRangeLeavesCompanionsThatFanOutAlone)
{
    auto patch = noteGateAndVelocity();
    patch.modules.push_back (module (6, kinds::adsrEnvelope, 800.0f, 1200.0f));
    patch.cables.push_back (cable (1, 1, 6, 0)); // the gate now feeds two envelopes

    const auto plan = matchInsertionSockets (patch, module (5, kinds::midiRange), patch.cables[0], true);

    const CableInsertionPlan expected{{cable (1, 0, 2, 0), 0, 0, true}, {cable (1, 2, 4, 1), 2, 2, true}};
    EXPECT_EQ (plan, expected);
}

TEST (MatchInsertionSockets, APairThatWouldCloseAnAudioLoopIsPassedOver)
{
    // The waveshaper (3) already feeds the filter (1) from its right output; splicing it into the
    // filter's left output would close a loop through the filter.
    Patch patch;
    patch.modules = {module (1, kinds::multimodeFilter), module (2, kinds::audioOutput, 800.0f),
                     module (3, kinds::waveshaper, 400.0f)};
    patch.cables = {cable (1, 0, 2, 0), cable (3, 1, 1, 3)};

    EXPECT_TRUE (matchInsertionSockets (patch, patch.modules[2], patch.cables[0], true).empty());

    // Without that loop the same splice is accepted.
    patch.cables.pop_back();
    EXPECT_FALSE (matchInsertionSockets (patch, patch.modules[2], patch.cables[0], true).empty());
}

TEST (ApplyCableInsertions, PlainEntriesAppendAndReplacingEntriesRemoveEveryDuplicate)
{
    Patch patch;
    patch.cables = {cable (1, 0, 2, 0, true), cable (4, 0, 5, 0), cable (1, 0, 2, 0)};

    applyCableInsertions (patch, 9,
                          {{cable (6, 0, 7, 1, true), -1, -1, false}, {cable (1, 0, 2, 0, true), 2, 1, true}});

    // The split cable's feedback flag moves to the cable that now closes its loop.
    const std::vector<Cable> expected{cable (4, 0, 5, 0), cable (6, 0, 7, 1, true), cable (1, 0, 9, 2),
                                      cable (9, 1, 2, 0, true)};
    EXPECT_EQ (patch.cables, expected);
}

TEST (ApplyCableInsertions, AnEntryWithoutReplaceKeepsTheProposedCablesNeighbours)
{
    Patch patch;
    patch.cables = {cable (1, 0, 2, 0)};

    applyCableInsertions (patch, 3, {{cable (1, 0, 2, 0), 0, 0, false}});

    const std::vector<Cable> expected{cable (1, 0, 2, 0), cable (1, 0, 3, 0), cable (3, 0, 2, 0)};
    EXPECT_EQ (patch.cables, expected);
}
} // namespace
} // namespace tessivane::cable_insertion_test
