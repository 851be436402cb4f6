/*
 * Builds small patches by hand and checks which cables bridgeCablesForRemoval proposes to join the
 * sources of a removed module to its destinations. The tests set their own cables, mostly finding
 * ports by name through in() and out(), and the modules often come from effectChain(). Results are
 * compared as whole vectors, so the order of the bridges counts, except in the limit test, which
 * compares only their number.
 */
#include "WiringTestSupport.h"

#include "catalogue/StereoEffectKinds.h"
#include "model/DefaultPatches.h"
#include "model/ExternalModuleState.h"
#include "model/RemovalBridges.h"
#include "model/SocketLookup.h"

#include <gtest/gtest.h>

namespace tessivane::test::removal_bridges
{
namespace
{
// The index of a socket by name on a kind's default definition.
int port (Kind kind, const char* name, bool output)
{
    // Inputs and outputs are searched apart because a name can occur in both, as L does on the
    // reverb.
    const auto module = makeCatalogueModule (1, kind, 0, 0);
    const auto& sockets = output ? definitionOf (module).outputs : definitionOf (module).inputs;
    for (size_t i = 0; i < sockets.size(); ++i)
        if (sockets[i].name == name)
            return (int)i;
    // ADD_FAILURE fails the test but lets it run on, so -1 still reaches the caller as a port.
    ADD_FAILURE() << "kind " << kind << " has no socket " << name;
    return -1;
}

int in (Kind kind, const char* name)
{
    return port (kind, name, false);
}

int out (Kind kind, const char* name)
{
    return port (kind, name, true);
}

// Two oscillators (1, 2), a stereo reverb (3) and the audio output (4).
Patch effectChain()
{
    Patch patch;
    // Ids follow list order from 1, so id 3 is patch.modules[2].
    patch.modules = {
        makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::oscillator, 0, 400),
        makeCatalogueModule (3, kinds::roomReverb, 400, 0), makeCatalogueModule (4, kinds::audioOutput, 800, 0)};
    return patch;
}

TEST (RemovalBridges, StereoEffectJoinsEachChannelToWhereItWent)
{
    ASSERT_TRUE (isStereoEffectKind (kinds::roomReverb));
    auto patch = effectChain();
    patch.cables = {cable (1, 0, 3, in (kinds::roomReverb, "L")), cable (2, 0, 3, in (kinds::roomReverb, "R")),
                    cable (3, out (kinds::roomReverb, "L"), 4, in (kinds::audioOutput, "L")),
                    cable (3, out (kinds::roomReverb, "R"), 4, in (kinds::audioOutput, "R"))};

    EXPECT_EQ (bridgeCablesForRemoval (patch, 3), (std::vector<Cable>{cable (1, 0, 4, in (kinds::audioOutput, "L")),
                                                                      cable (2, 0, 4, in (kinds::audioOutput, "R"))}));
}

TEST (RemovalBridges, ALoneLeftInputFeedsBothSides)
{
    auto patch = effectChain();
    patch.cables = {cable (1, 0, 3, in (kinds::roomReverb, "L")),
                    cable (3, out (kinds::roomReverb, "L"), 4, in (kinds::audioOutput, "L")),
                    cable (3, out (kinds::roomReverb, "R"), 4, in (kinds::audioOutput, "R"))};

    // Nothing feeds the reverb's R input, so its R output takes the source of L and module 1 gets
    // two bridges.
    EXPECT_EQ (bridgeCablesForRemoval (patch, 3), (std::vector<Cable>{cable (1, 0, 4, in (kinds::audioOutput, "L")),
                                                                      cable (1, 0, 4, in (kinds::audioOutput, "R"))}));
}

TEST (RemovalBridges, ModulationInputsAndModulationSourcesAreNotBridged)
{
    auto patch = effectChain();
    patch.cables = {cable (1, 0, 3, in (kinds::roomReverb, "MIX")), // drives a parameter
                    cable (2, 0, 3, in (kinds::roomReverb, "L")),
                    cable (3, out (kinds::roomReverb, "L"), 4, in (kinds::audioOutput, "LEVEL")), // drives a parameter
                    cable (3, out (kinds::roomReverb, "R"), 4, in (kinds::audioOutput, "R"))};

    // Source 1 only reached MIX, and the L output only led to LEVEL, so neither bridges. The R
    // output falls back to source 2 on L, as the R input is unfed.
    EXPECT_EQ (bridgeCablesForRemoval (patch, 3), (std::vector<Cable>{cable (2, 0, 4, in (kinds::audioOutput, "R"))}));
}

TEST (RemovalBridges, NothingToBridge)
{
    auto patch = effectChain();
    patch.cables = {cable (1, 0, 4, in (kinds::audioOutput, "L"))};
    EXPECT_TRUE (bridgeCablesForRemoval (patch, 4).empty()) << "no outputs";
    EXPECT_TRUE (bridgeCablesForRemoval (patch, 99).empty()) << "no such module";

    // An external module with the same wiring as a reverb is left alone.
    ExternalModuleState state;
    // Copied before the module's kind changes, since definitionOf depends on the kind.
    state.definition = definitionOf (patch.modules[2]);
    state.definition.kind = kinds::external;
    patch.modules[2].kind = kinds::external;
    patch.modules[2].externalState = std::make_shared<ExternalModuleState> (state);
    patch.cables = {cable (1, 0, 3, 0), cable (3, 0, 4, in (kinds::audioOutput, "L"))};
    EXPECT_TRUE (bridgeCablesForRemoval (patch, 3).empty()) << "external module";
}

TEST (RemovalBridges, ChannelFedAtTwoInputsDoesNotBridge)
{
    // Both sources enter the left channel of a stereo mixer, at different inputs: which one should
    // carry on is unclear. The right channel, fed once, still bridges.
    Patch patch;
    patch.modules = {
        makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::oscillator, 0, 400),
        makeCatalogueModule (3, kinds::stereoMixer, 400, 0), makeCatalogueModule (4, kinds::audioOutput, 1200, 0),
        makeCatalogueModule (5, kinds::oscillator, 0, 800)};
    patch.cables = {cable (1, 0, 3, in (kinds::stereoMixer, "A L")), cable (2, 0, 3, in (kinds::stereoMixer, "B L")),
                    cable (5, 0, 3, in (kinds::stereoMixer, "A R")), cable (3, out (kinds::stereoMixer, "L"), 4, 0),
                    cable (3, out (kinds::stereoMixer, "R"), 4, 1)};

    // The left output gets no bridge at all: neither 1 nor 2 is picked, and source 5 on the right
    // doesn't step in for them.
    EXPECT_EQ (bridgeCablesForRemoval (patch, 3), (std::vector<Cable>{cable (5, 0, 4, 1)}));
}

TEST (RemovalBridges, ExistingCablesAreNotRepeated)
{
    auto patch = effectChain();
    // The bridge would join 1 to the output's L without the feedback flag; the cable already there
    // joins the same sockets with it.
    patch.cables = {cable (1, 0, 4, in (kinds::audioOutput, "L"), true), cable (1, 0, 3, in (kinds::roomReverb, "L")),
                    cable (3, out (kinds::roomReverb, "L"), 4, in (kinds::audioOutput, "L"))};

    EXPECT_TRUE (bridgeCablesForRemoval (patch, 3).empty()) << "the same sockets, whatever the feedback flag";
}

TEST (RemovalBridges, FeedbackDelayPassesIntoModulationInputsAndKeepsTheFlag)
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0, 0),
                     makeCatalogueModule (2, kinds::feedbackDelay, 400, 0),
                     makeCatalogueModule (3, kinds::vca, 800, 0)};
    // Only the incoming cable has the flag, yet the bridge carries it. CV is accepted as a
    // destination here, while behind the reverb a parameter input such as LEVEL is not.
    patch.cables = {cable (1, 0, 2, in (kinds::feedbackDelay, "L"), true),
                    cable (2, out (kinds::feedbackDelay, "L"), 3, in (kinds::vca, "CV"))};

    EXPECT_EQ (bridgeCablesForRemoval (patch, 2), (std::vector<Cable>{cable (1, 0, 3, in (kinds::vca, "CV"), true)}));
}

struct LimitCase
{
    // Cables that don't touch the reverb and so outlive its removal.
    int otherCables;
    size_t expectedBridges;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LimitCase.
void PrintTo (const LimitCase& c, std::ostream* os)
{
    *os << c.otherCables << " other cables";
}

class RemovalBridgeLimit : public ::testing::TestWithParam<LimitCase>
{
};

// Removing the reverb would make two bridges; the patch holds at most 256 cables.
TEST_P (RemovalBridgeLimit, AllOrNothingWithinTheCableLimit)
{
    auto patch = effectChain();
    patch.modules.push_back (makeCatalogueModule (5, kinds::vca, 0, 800));
    // Identical copies suffice as filler, since the limit goes by the number of cables.
    patch.cables.assign ((size_t)GetParam().otherCables, cable (2, 0, 5, 0));
    for (const auto& chain :
         {cable (1, 0, 3, in (kinds::roomReverb, "L")), cable (3, out (kinds::roomReverb, "L"), 4, 0),
          cable (3, out (kinds::roomReverb, "R"), 4, 1)})
        patch.cables.push_back (chain);

    // Three cables go away with the reverb. From 254 others, two bridges make 256 and fit; from
    // 255 they would make 257, so none is made, although one alone would fit.
    EXPECT_EQ (bridgeCablesForRemoval (patch, 3).size(), GetParam().expectedBridges);
}

INSTANTIATE_TEST_SUITE_P (Cases, RemovalBridgeLimit, ::testing::Values (LimitCase{254, 2}, LimitCase{255, 0}));
} // namespace
} // namespace tessivane::test::removal_bridges
