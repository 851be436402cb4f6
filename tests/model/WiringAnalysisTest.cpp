/*
 * Tests the analysis that reads a patch's modules, positions and cables and returns the cables it
 * would add. Candidates compete by link kind, then score, then ids and ports, which makes the
 * result repeatable and lets many tests compare the whole list in order. The others place modules
 * so that a certain rule decides and look up single cables in the result. Ordering and limits come
 * first, then audio links with their penalties and stereo pairs, then note, clock and envelope
 * links, and finally visualizers and bypassed modules.
 */
#include "WiringTestSupport.h"

#include "model/DefaultPatches.h"
#include "model/ModulePlacement.h"
#include "model/PatchValidation.h"
#include "model/WiringAnalysis.h"
#include "model/WiringLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>

namespace tessivane::test::wiring_analysis
{
namespace
{
// A module whose footprint is centred on the point, so distances in a test read as centre distances.
Module centredAt (int id, Kind kind, float x, float y)
{
    // Placed at the origin first to learn the panel's size, then shifted left and up by half of
    // it.
    auto module = makeCatalogueModule (id, kind, 0.0f, 0.0f);
    const auto box = moduleFootprint (module);
    module.x = x - box.getWidth() / 2.0f;
    module.y = y - box.getHeight() / 2.0f;
    return module;
}

bool contains (const std::vector<Cable>& cables, const Cable& wanted)
{
    // Compares whole cables, so both modules and both ports have to match.
    return std::find (cables.begin(), cables.end(), wanted) != cables.end();
}

// The destination of the first proposal that leaves the module's output.
int destinationOf (const std::vector<Cable>& cables, int module, int port)
{
    // One output may feed several inputs, as when a mono source fills both channels, so the first
    // match stands for the destination.
    const auto found = std::find_if (cables.begin(), cables.end(),
                                     [&] (const Cable& cable) {
                                         return cable.from == Endpoint{module, port, true};
                                     });
    // Module ids in these patches start at 1, so 0 can safely mean that nothing leaves this
    // output.
    return found != cables.end() ? found->to.module : 0;
}

//==============================================================================
TEST (WiringAnalysis, UnpatchedOscillatorLeftOfAnOutputGetsBothChannels)
{
    const auto patch = patchOf (
        {makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::audioOutput, 416, 0)});

    // A mono source is doubled: its output 0 fills the left input 0 and the right input 1.
    EXPECT_EQ (analyseWiring (patch), (std::vector<Cable>{cable (1, 0, 2, 0), cable (1, 0, 2, 1)}));
}

TEST (WiringAnalysis, StereoSourceFeedsMatchingChannels)
{
    const auto patch = patchOf ({makeCatalogueModule (1, kinds::granularOscillator, 0, 0),
                                 makeCatalogueModule (2, kinds::audioOutput, 560, 0)});

    // With two outputs nothing is doubled; output 1 takes the right input that output 0 fills for
    // a mono source.
    EXPECT_EQ (analyseWiring (patch), (std::vector<Cable>{cable (1, 0, 2, 0), cable (1, 1, 2, 1)}));
}

TEST (WiringAnalysis, SameInputGivesSameCablesInSameOrder)
{
    // Picked by id modulo 8, so module 1 is the oscillator at index 1, and ids 8, 16, 24, 32 and
    // 40 come back to the MIDI In at index 0.
    const std::array<Kind, 8> cycle{kinds::midiIn,      kinds::oscillator,    kinds::multimodeFilter,
                                    kinds::vca,         kinds::adsrEnvelope,  kinds::tapeEcho,
                                    kinds::audioOutput, kinds::clockUtilities};
    Patch patch;
    for (int id = 1; id <= 40; ++id)
        patch.modules.push_back (
            makeCatalogueModule (id, cycle[(size_t)id % cycle.size()], (float)(id % 6) * 480, (float)(id / 6) * 560));
    // Some cables already present, so the repeated runs also cover the handling of patched
    // modules.
    patch.cables = {cable (2, 0, 3, 0), cable (8, 0, 16, 0)};

    const auto first = analyseWiring (patch);
    // Without this check the loop would pass on empty lists that prove nothing about order.
    ASSERT_FALSE (first.empty());
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ (analyseWiring (patch), first);
}

TEST (WiringAnalysis, TiesGoToTheLowerIdWhateverThePatchOrder)
{
    // Two oscillators on the same spot compete for one output: equal scores, so the lower id wins.
    for (const bool lowerFirst : {true, false})
    {
        // Listed with id 7 first; the swap below gives the other order, so both are tried.
        auto patch = patchOf ({makeCatalogueModule (7, kinds::oscillator, 0, 0),
                               makeCatalogueModule (3, kinds::oscillator, 0, 0),
                               makeCatalogueModule (5, kinds::audioOutput, 416, 0)});
        if (lowerFirst)
            std::swap (patch.modules[0], patch.modules[1]);

        // The result names module 3 in both rounds. Patch order would have picked module 7 in the
        // round without the swap.
        EXPECT_EQ (analyseWiring (patch), (std::vector<Cable>{cable (3, 0, 5, 0), cable (3, 0, 5, 1)}));
    }
}

TEST (WiringAnalysis, CandidateKeysSortByKindScoreIdsAndPorts)
{
    using namespace wiring;
    // A fixed seed makes the same candidates in each run, so a failure can be repeated.
    juce::Random random (42);
    struct Fields
    {
        // The fields stand in the order in which they take precedence when sorting.
        LinkKind kind;
        float score;
        int source, destination, output, input;
    };

    // Holds the same candidates as the packed keys. The two lists are sorted separately and must
    // end up in the same order.
    std::vector<Fields> fields;
    std::vector<CandidateKey> keys;
    for (int n = 0; n < 5000; ++n)
    {
        // Few distinct values per field, so ties reach every later field.
        const Fields f{(LinkKind)random.nextInt (3), (float)random.nextInt (4) * 97.25f + (n % 7 == 0 ? 1e30f : 0.0f),
                       random.nextInt (4) * 41,      random.nextInt (3) * 63,
                       random.nextInt (3) * 255,     random.nextInt (65)};
        // Adding 1e30 swallows a small score completely in float arithmetic, so each seventh
        // candidate has the same huge score. That tests large values and ties at once.
        fields.push_back (f);
        keys.push_back (packCandidate (f.kind, f.score, f.source, f.destination, f.output, f.input));
    }

    // Working space for the sort; its contents are not looked at afterwards.
    std::vector<CandidateKey> scratch;
    sortCandidateKeys (keys, scratch);

    // The reference order: std::tie compares field by field and moves on only when the earlier
    // ones are equal. std::sort does not keep equal elements in order, but candidates equal in all
    // six fields have the same key, so this cannot show.
    std::sort (fields.begin(), fields.end(),
               [] (const Fields& a, const Fields& b)
               {
                   return std::tie (a.kind, a.score, a.source, a.destination, a.output, a.input) <
                          std::tie (b.kind, b.score, b.source, b.destination, b.output, b.input);
               });
    ASSERT_EQ (keys.size(), fields.size());
    for (size_t n = 0; n < keys.size(); ++n)
    {
        const auto& f = fields[n];
        // Repacking the sorted fields checks the order of the keys. Printing n tells where the two
        // lists part.
        ASSERT_EQ (keys[n], packCandidate (f.kind, f.score, f.source, f.destination, f.output, f.input)) << n;
        // The four values needed to build a cable must come back out of the key unchanged, even at
        // the largest ones used here: source 123, destination 126, output 510 and input 64.
        EXPECT_EQ (keySourceRank (keys[n]), f.source);
        EXPECT_EQ (keyDestinationRank (keys[n]), f.destination);
        EXPECT_EQ (keyOutput (keys[n]), f.output);
        EXPECT_EQ (keyInput (keys[n]), f.input);
    }
}

//==============================================================================
// Patches outside the analysis's reach give nothing at all.
struct GateCase
{
    // May contain spaces, unlike the names of other cases, because the instantiation below turns
    // them into underscores.
    const char* name;
    Patch patch;
};

void PrintTo (const GateCase& gateCase, std::ostream* os)
{
    *os << gateCase.name;
}

class WiringAnalysisGate : public ::testing::TestWithParam<GateCase>
{
};

TEST_P (WiringAnalysisGate, ProposesNothing)
{
    EXPECT_TRUE (analyseWiring (GetParam().patch).empty());
}

Patch pairWith (std::vector<Cable> cables)
{
    // Modules 1 and 2 are an unpatched oscillator and output that would normally be wired, so an
    // empty result must come from the cables passed in. Those go between modules 3 and 4 or name
    // something that does not exist.
    return patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0),
                     makeCatalogueModule (2, kinds::audioOutput, 416, 0), makeCatalogueModule (3, kinds::vca, 0, 600),
                     makeCatalogueModule (4, kinds::audioOutput, 416, 600)},
                    std::move (cables));
}

Patch tooManyModules()
{
    Patch patch;
    // Runs one past the limit of 128, which gives the 129 modules in the case's name.
    for (int id = 1; id <= maxModulesPerPatch + 1; ++id)
        patch.modules.push_back (makeCatalogueModule (id, id % 2 == 0 ? kinds::audioOutput : kinds::oscillator,
                                                      (float)(id % 2) * 416, (float)(id / 2) * 600));
    return patch;
}

Patch fullOfCables()
{
    auto patch = pairWith ({});
    // The same cable repeated up to the limit, since the number of cables is what counts here.
    // Modules 1 and 2 still invite a proposal, but there is no room for one.
    patch.cables.assign (maxCablesPerPatch, cable (3, 0, 4, 0));
    return patch;
}

// A single cable that names a missing module or an input out of range silences the analysis for
// the whole patch, including the pair that has nothing to do with it.
INSTANTIATE_TEST_SUITE_P (
    Cases, WiringAnalysisGate,
    ::testing::Values (GateCase{"one module", patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0)})},
                       GateCase{"129 modules", tooManyModules()}, GateCase{"256 cables", fullOfCables()},
                       GateCase{"cable from a missing module", pairWith ({cable (9, 0, 4, 0)})},
                       GateCase{"cable to a missing module", pairWith ({cable (3, 0, 9, 0)})},
                       GateCase{"cable into input 65", pairWith ({cable (3, 0, 4, 65)})}),
    [] (const auto& info)
    {
        // GoogleTest accepts letters, digits and underscores in a test name, so "129 modules"
        // becomes "129_modules".
        auto name = juce::String (info.param.name).replaceCharacter (' ', '_');
        // Drops whatever else is left. Capital letters are not in the list, so a new case should
        // have a lower-case name.
        return name.retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789_").toStdString();
    });

TEST (WiringAnalysis, StopsAtTheCableLimit)
{
    // A chain of VCAs holding 250 cables, then unpatched oscillators beside unpatched outputs: far
    // more proposals than the six cables still allowed.
    Patch patch;
    for (int id = 1; id <= 100; ++id)
        patch.modules.push_back (makeCatalogueModule (id, kinds::vca, (float)(id % 10) * 320, (float)(id / 10) * 440));
    // Output and input of the three rounds through the chain. Each round uses another pair, so no
    // cable occurs twice.
    const std::pair<int, int> socketPairs[] = {{0, 0}, {1, 2}, {0, 2}};
    for (int c = 0; c < 250; ++c)
    {
        // Runs from 1 to 99, so the last cable of a round ends at module 100.
        const int from = c % 99 + 1;
        // The quotient counts the rounds: 99 cables use the first pair, 99 the second and the
        // remaining 52 the third. The last one, c = 249, goes from module 52 to 53.
        const auto [output, input] = socketPairs[c / 99];
        patch.cables.push_back (cable (from, output, from + 1, input));
    }
    // Ten pairs with ids 101 to 120, set well below the chain. At two cables per pair they could
    // take 20.
    for (int pair = 0; pair < 10; ++pair)
    {
        patch.modules.push_back (
            makeCatalogueModule (101 + 2 * pair, kinds::oscillator, 0, 6000.0f + (float)pair * 600));
        patch.modules.push_back (
            makeCatalogueModule (102 + 2 * pair, kinds::audioOutput, 416, 6000.0f + (float)pair * 600));
    }

    const auto proposals = analyseWiring (patch);

    // 250 cables plus 6 proposals make exactly 256, so the analysis has to fill the patch to the
    // limit and stop there.
    EXPECT_EQ ((int)patch.cables.size() + (int)proposals.size(), maxCablesPerPatch);
    auto wired = patch;
    wired.cables.insert (wired.cables.end(), proposals.begin(), proposals.end());
    bool needsDelay = false;
    // An empty message means the patch is valid. The proposals must therefore obey the same rules
    // as cables drawn by hand.
    EXPECT_EQ (validatePatch (wired, needsDelay), "");
}

//==============================================================================
TEST (WiringAnalysis, ModulesThatBothHaveCablesAreLeftAlone)
{
    // Each module already has a cable: the oscillator feeds a filter, an LFO drives the output level.
    const auto patch = patchOf (
        {makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::multimodeFilter, 0, 700),
         makeCatalogueModule (3, kinds::audioOutput, 416, 0), makeCatalogueModule (4, kinds::lfo, 416, 600)},
        {cable (1, 0, 2, 0), cable (4, 0, 3, 2)});

    const auto proposals = analyseWiring (patch);

    // Looks at cables into the output alone, so proposals between other modules would not fail the
    // test.
    EXPECT_FALSE (
        std::any_of (proposals.begin(), proposals.end(), [] (const Cable& cable) { return cable.to.module == 3; }));
}

TEST (WiringAnalysis, AudioInputStillReachesAnOutputWhoseMainPairIsFree)
{
    // As above with an Audio Input in place of the oscillator: it is offered to the output, and its
    // half-patched filter gets the right channel.
    const auto patch = patchOf (
        {makeCatalogueModule (1, kinds::audioInput, 0, 0), makeCatalogueModule (2, kinds::multimodeFilter, 0, 700),
         makeCatalogueModule (3, kinds::audioOutput, 416, 0), makeCatalogueModule (4, kinds::lfo, 416, 600)},
        {cable (1, 0, 2, 0), cable (4, 0, 3, 2)});

    // Modules 1 and 3 both have cables, which kept the oscillator away in the test before. The
    // Audio Input still gets the output's inputs 0 and 1, as the LFO occupies only input 2. The
    // missing right channel into the filter comes first in the list.
    EXPECT_EQ (analyseWiring (patch), (std::vector<Cable>{cable (1, 1, 2, 3), cable (1, 0, 3, 0), cable (1, 1, 3, 1)}));
}

//==============================================================================
// Which of two outputs a VCA feeds: one at `leftDistance` to its left, one 200 units to its right.
struct LeftwardsCase
{
    // Given as a positive number and negated when the module is placed.
    float leftDistance;
    int expectedDestination; // 2: the left one, 3: the right one
};

void PrintTo (const LeftwardsCase& leftwardsCase, std::ostream* os)
{
    *os << "left at " << leftwardsCase.leftDistance << " -> module " << leftwardsCase.expectedDestination;
}

class WiringAnalysisLeftwards : public ::testing::TestWithParam<LeftwardsCase>
{
};

TEST_P (WiringAnalysisLeftwards, DestinationsToTheLeftCostMore)
{
    // The panels overlap at these distances, which does not matter because the layout is meant to
    // vary the distance between centres.
    const auto patch =
        patchOf ({centredAt (1, kinds::vca, 0, 0), centredAt (2, kinds::audioOutput, -GetParam().leftDistance, 0),
                  centredAt (3, kinds::audioOutput, 200, 0)});

    // Output 0 of the VCA is enough to tell which of the two outputs won.
    EXPECT_EQ (destinationOf (analyseWiring (patch), 1, 0), GetParam().expectedDestination);
}

// The right output always costs 200. With 120 added, the left one costs 190 at a distance of 70
// and 220 at 100, so the choice changes at a distance of 80.
INSTANTIATE_TEST_SUITE_P (Cases, WiringAnalysisLeftwards,
                          ::testing::Values (LeftwardsCase{24.0f, 2},    // within the slack: no penalty
                                             LeftwardsCase{70.0f, 2},    // 70 + 120 is still below 200
                                             LeftwardsCase{100.0f, 3})); // 100 + 120 is not

TEST (WiringAnalysis, EffectBeforeANearbyFilterCostsMore)
{
    // Echo → filter would score 60, but an effect feeding a filter within 80 units pays 160 more, so
    // the echo feeds the second echo below it (about 204) instead.
    const auto withEcho = patchOf ({centredAt (1, kinds::tapeEcho, 0, 0), centredAt (2, kinds::multimodeFilter, 60, 0),
                                    centredAt (3, kinds::tapeEcho, -20, 150)});
    // The filter costs 60 + 160 = 220 against about 204 for the second echo. That echo lies 20
    // units to the left, which is less than the 24 that cost nothing extra in the cases above.
    EXPECT_EQ (destinationOf (analyseWiring (withEcho), 1, 0), 3);

    // A filter in the first echo's place pays nothing and takes the nearer filter.
    const auto withFilter =
        patchOf ({centredAt (1, kinds::multimodeFilter, 0, 0), centredAt (2, kinds::multimodeFilter, 60, 0),
                  centredAt (3, kinds::tapeEcho, -20, 150)});
    // The positions are the same as before, and without the 160 the filter's 60 wins easily. The
    // source's kind is the only difference.
    EXPECT_EQ (destinationOf (analyseWiring (withFilter), 1, 0), 2);
}

//==============================================================================
struct StereoCompletionCase
{
    // Shown in failure messages. The test names are made separately, since these texts contain
    // spaces.
    const char* name;
    // The kind of module 2, which shares the VCA's left input with a granular oscillator.
    Kind secondSource;
    std::vector<Cable> expected;
};

void PrintTo (const StereoCompletionCase& completionCase, std::ostream* os)
{
    *os << completionCase.name;
}

class WiringAnalysisStereoCompletion : public ::testing::TestWithParam<StereoCompletionCase>
{
};

TEST_P (WiringAnalysisStereoCompletion, RightChannelFollowsOnlyWhenEverySourceHasOne)
{
    // Two sources into the VCA's left input, which also feeds an output: only the VCA's right input is
    // free.
    const auto patch =
        patchOf ({makeCatalogueModule (1, kinds::granularOscillator, 0, 0),
                  makeCatalogueModule (2, GetParam().secondSource, 0, 800), makeCatalogueModule (3, kinds::vca, 600, 0),
                  makeCatalogueModule (4, kinds::audioOutput, 1000, 0)},
                 {cable (1, 0, 3, 0), cable (2, 0, 3, 0), cable (3, 0, 4, 0), cable (3, 1, 4, 1)});

    // The whole list is compared, so the mono case also proves that no other cable is proposed.
    EXPECT_EQ (analyseWiring (patch), GetParam().expected);
}

// With two stereo sources, the right outputs of both join at the VCA's right input 2, just as
// their left outputs do at input 0. With one mono source the right side would lack that source, so
// neither cable is proposed.
INSTANTIATE_TEST_SUITE_P (Cases, WiringAnalysisStereoCompletion,
                          ::testing::Values (StereoCompletionCase{"both stereo",
                                                                  kinds::granularOscillator,
                                                                  {cable (1, 1, 3, 2), cable (2, 1, 3, 2)}},
                                             StereoCompletionCase{"one mono", kinds::oscillator, {}}),
                          [] (const auto& info)
                          { return info.param.secondSource == kinds::granularOscillator ? "BothStereo" : "OneMono"; });

TEST (WiringAnalysis, EachSourceFeedsOneChainAndMixersTakeTheNextFreeChannel)
{
    const auto patch =
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::oscillator, 0, 560),
                  makeCatalogueModule (3, kinds::stereoMixer, 416, 300),
                  makeCatalogueModule (4, kinds::audioOutput, 416, 1200)});

    // The output at the bottom is a second possible destination, there to tempt a source into
    // feeding two modules.
    const auto proposals = analyseWiring (patch);

    EXPECT_TRUE (contains (proposals, cable (1, 0, 3, 0)));
    EXPECT_TRUE (contains (proposals, cable (2, 0, 3, 2))); // "B L": "A R" is the right half of a used pair
    // Exactly one cable per source: neither the free output nor the mixer's right-hand inputs get
    // a second one.
    for (const int source : {1, 2})
        EXPECT_EQ (std::count_if (proposals.begin(), proposals.end(),
                                  [source] (const Cable& cable) { return cable.from.module == source; }),
                   1);
}

TEST (WiringAnalysis, MonoMixerTakesEachSourceOnItsOwnInput)
{
    const auto patch =
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::oscillator, 0, 560),
                  makeCatalogueModule (3, kinds::mixer, 416, 300)});

    // The inputs of this mixer are not stereo pairs, so the second source takes input 1. On the
    // stereo mixer above it had to skip to input 2.
    EXPECT_EQ (analyseWiring (patch), (std::vector<Cable>{cable (1, 0, 3, 0), cable (2, 0, 3, 1)}));
}

TEST (WiringAnalysis, NeverClosesALoopOrFeedsAFedInput)
{
    // VCA 1 is unpatched, while VCA 2 already has the oscillator on its left input 0. The two
    // could be linked either way round.
    const auto patch = patchOf ({makeCatalogueModule (1, kinds::vca, 0, 0), makeCatalogueModule (2, kinds::vca, 320, 0),
                                 makeCatalogueModule (3, kinds::oscillator, 0, 600)},
                                {cable (3, 0, 2, 0)});

    const auto proposals = analyseWiring (patch);

    // 1 → 2 would land on the fed left input; the pair's right input is still free, but the stereo
    // completion of the oscillator's cable needs a right output it does not have.
    EXPECT_FALSE (contains (proposals, cable (1, 0, 2, 0)));
    // Either 2 feeds 1 or 1 feeds 2, never both.
    const bool oneToTwo =
        std::any_of (proposals.begin(), proposals.end(),
                     [] (const Cable& cable) { return cable.from.module == 1 && cable.to.module == 2; });
    const bool twoToOne =
        std::any_of (proposals.begin(), proposals.end(),
                     [] (const Cable& cable) { return cable.from.module == 2 && cable.to.module == 1; });
    EXPECT_FALSE (oneToTwo && twoToOne);
    // VCA 1 still has a free left input, so the link goes from right to left. The cost of that
    // direction does not rule it out when nothing better is on offer.
    EXPECT_TRUE (twoToOne);
}

//==============================================================================
TEST (WiringAnalysis, NoteLinkBringsGateAndVelocityAlong)
{
    const auto patch =
        patchOf ({makeCatalogueModule (1, kinds::midiIn, 0, 0), makeCatalogueModule (2, kinds::midiOut, 416, 0)});

    // Note, gate and velocity are outputs 0, 1 and 2 and arrive at the inputs with the same
    // numbers. They come as one group in port order.
    EXPECT_EQ (analyseWiring (patch), (std::vector<Cable>{cable (1, 0, 2, 0), cable (1, 1, 2, 1), cable (1, 2, 2, 2)}));
}

TEST (WiringAnalysis, ClockAndEnvelopeLinks)
{
    // Two separate pairs, one above the other: a clock with a sequencer, and an envelope with a
    // VCA.
    const auto patch = patchOf (
        {makeCatalogueModule (1, kinds::clockUtilities, 0, 0), makeCatalogueModule (2, kinds::stepSequencer, 560, 0),
         makeCatalogueModule (3, kinds::adsrEnvelope, 0, 800), makeCatalogueModule (4, kinds::vca, 560, 800)});

    // The checks look for particular links, so further proposals among the four modules do not
    // matter.
    const auto proposals = analyseWiring (patch);

    EXPECT_TRUE (contains (proposals, cable (1, 0, 2, 0)));  // Clock Utility OUT → CLOCK
    EXPECT_FALSE (contains (proposals, cable (2, 2, 1, 0))); // and not back: that would close a loop
    EXPECT_TRUE (contains (proposals, cable (3, 0, 4, 1)));  // ENV → CV
}

//==============================================================================
struct VisualizerCase
{
    const char* name;
    // The kind of the near output, module 2.
    Kind output;
    // The order is significant, because the cables are added to the patch in this order.
    std::vector<int> fedInputs; // of the output, from the oscillator
    // The cables into the visualizer; proposals for other modules are removed before the
    // comparison.
    std::vector<Cable> expectedFeed;
};

void PrintTo (const VisualizerCase& visualizerCase, std::ostream* os)
{
    *os << visualizerCase.name;
}

class WiringAnalysisVisualizer : public ::testing::TestWithParam<VisualizerCase>
{
};

TEST_P (WiringAnalysisVisualizer, WatchesWhatTheNearestOutputReceives)
{
    // A far output fed by a VCA, and the near output fed by the oscillator.
    auto patch =
        patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, GetParam().output, 416, 0),
                  makeCatalogueModule (3, kinds::visualizer, 416, 600), makeCatalogueModule (4, kinds::vca, 5000, 0),
                  makeCatalogueModule (5, kinds::audioOutput, 5400, 0)},
                 {cable (4, 0, 5, 0), cable (4, 1, 5, 1)});
    // Comes after the far output's cables, so the visualizer cannot pick the right output by
    // simply taking the first cable in the patch.
    for (const auto input : GetParam().fedInputs)
        patch.cables.push_back (cable (1, 0, 2, input));

    auto proposals = analyseWiring (patch);
    // Keeps only what enters the visualizer, module 3. The oscillator, the VCA and the outputs may
    // get proposals of their own.
    std::erase_if (proposals, [] (const Cable& cable) { return cable.to.module != 3; });

    EXPECT_EQ (proposals, GetParam().expectedFeed);
}

// The plain output is mirrored side by side, so a missing right channel stays missing. The
// multi-output spreads a lone left channel to both sides. Its inputs form pairs: input 4 is the
// left of the third pair and input 3 the right of the second, so the second pair is watched and
// just the right side is fed.
INSTANTIATE_TEST_SUITE_P (
    Cases, WiringAnalysisVisualizer,
    ::testing::Values (
        VisualizerCase{"OutputBothSides", kinds::audioOutput, {0, 1}, {cable (1, 0, 3, 0), cable (1, 0, 3, 1)}},
        VisualizerCase{"OutputLeftOnly", kinds::audioOutput, {0}, {cable (1, 0, 3, 0)}},
        VisualizerCase{"MultiOutLeftOnly", kinds::audioMultiOut, {0}, {cable (1, 0, 3, 0), cable (1, 0, 3, 1)}},
        // "3 L" first, then "2 R": the lower pair replaces the other and only its right side is fed.
        VisualizerCase{"MultiOutLowestPairWins", kinds::audioMultiOut, {4, 3}, {cable (1, 0, 3, 1)}}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (WiringAnalysis, VisualizerWithoutAnyOutputWatchesTheNearestSource)
{
    const auto patch = patchOf (
        {makeCatalogueModule (1, kinds::granularOscillator, 0, 0), makeCatalogueModule (2, kinds::visualizer, 560, 0)});

    // With no output to follow, the visualizer is wired like a destination of its own, left to
    // left and right to right.
    EXPECT_EQ (analyseWiring (patch), (std::vector<Cable>{cable (1, 0, 2, 0), cable (1, 1, 2, 1)}));
}

TEST (WiringAnalysis, BypassedModulesTakeNoPart)
{
    // Tries the source and then the destination, since a bypass at either end must prevent the
    // link. Without it this layout gives two cables, as the first analysis test shows.
    for (const int bypassed : {1, 2})
    {
        auto patch = patchOf (
            {makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::audioOutput, 416, 0)});
        // The ids start at 1 and follow the patch order, so id minus one is the module's index.
        patch.modules[(size_t)bypassed - 1].bypassed = true;
        EXPECT_TRUE (analyseWiring (patch).empty()) << "module " << bypassed << " bypassed";
    }
}
} // namespace
} // namespace tessivane::test::wiring_analysis
