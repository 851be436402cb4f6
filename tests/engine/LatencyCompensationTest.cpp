/*
 * Builds small patches in which one signal reaches the output both through a latent Host and
 * directly, then reads the delays from the compiled graph. Compensation shows up in three places
 * that have to agree: the latency report, the delay of each cable's source record, and the delay
 * lines kept at the outputs feeding those cables. Further patches cover what prevents
 * compensation: feedback, a switched-off setting, a Host that counts no latency, and a total
 * beyond the limit. The last tests ask single modules for their own latency.
 */
#include "engine/LatencyCompensation.h"
#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessivane::test::latency_compensation
{
namespace
{
// These are module ids, not positions. The Host has id 2 but is added second, so hostedLatency and
// patch.modules reach it at index 1, while latencyReport.moduleIds holds the id itself.
constexpr std::int32_t oscillator = 1;
constexpr std::int32_t host = 2;
constexpr std::int32_t output = 3;

// An oscillator reaching the output twice: through a Host running a plug-in of `pluginLatency`
// samples (block size 64) and over a direct cable.
Patch hostBesideDirectCable (int pluginLatency)
{
    Patch patch;
    addModule (patch, oscillator, kinds::oscillator);
    auto& hostModule = addModule (patch, host, kinds::host);
    hostModule.hostedPlugin = FakeHostedPlugin::loaded (pluginLatency);
    // The block size adds to the plug-in's own latency: 512 + 64 gives the 576 samples expected
    // below.
    hostModule.hostBufferSize = 64;
    addModule (patch, output, kinds::audioOutput);
    connect (patch, oscillator, 0, host, 0);
    // This is cables[1], which the delay limit test redirects by index, so the order of these
    // three calls matters.
    connect (patch, host, 0, output, 0);
    connect (patch, oscillator, 0, output, 1);
    return patch;
}

// Reads the first source of an input on the module's first node. An input without a cable makes
// at() throw; a second source would go unnoticed.
const GraphEngine::SourceRecord& onlySource (const GraphEngine::CompiledGraph* graph, std::int32_t module, int input)
{
    return firstNodeOf (graph, module)->inputs[(size_t)input].sources.at (0);
}

TEST (LatencyCompensation, DirectCableWaitsForTheHostPath)
{
    PreparedEngine prepared (hostBesideDirectCable (512));
    const auto* graph = prepared.engine.takePendingGraph();

    EXPECT_EQ (graph->latencyReport.status, LatencyReport::compensated);
    EXPECT_EQ (graph->latencyReport.latency, 576);
    EXPECT_EQ (graph->hostedLatency[1], 576);
    // The direct cable is held back by the whole 576 samples so that it meets the Host path, which
    // itself gets no extra delay.
    EXPECT_EQ (onlySource (graph, output, 1).delay, 576);
    EXPECT_EQ (onlySource (graph, output, 0).delay, 0);
    EXPECT_EQ (onlySource (graph, host, 0).delay, 0);

    const auto* source = firstNodeOf (graph, oscillator);
    ASSERT_NE (source->outputDelay (0), nullptr);
    EXPECT_EQ (source->outputDelay (0)->length(), 576u);
    // Delay lines name their node by index, which the distance from the start of the contiguous
    // node array gives.
    const auto sourceIndex = (std::int64_t) (source - graph->nodes.data());
    ASSERT_EQ (graph->delayLines.size(), 1u);
    EXPECT_EQ (graph->delayLines[0].node, sourceIndex);
    EXPECT_EQ (graph->delayLines[0].port, 0);

    // The effect's dry input is held back by the same amount.
    ASSERT_NE (graph->mainInputDelays[0], nullptr);
    EXPECT_EQ (graph->mainInputDelays[0]->length(), 576u);
}

TEST (LatencyCompensation, DelayLinesSurviveAnEdit)
{
    auto patch = hostBesideDirectCable (512);
    PreparedEngine prepared (patch);
    // Taken before the edit so that the rebuilt graph can be compared with it: the line has to be
    // handed on, not made anew, or the samples waiting in it would be lost.
    const auto line = firstNodeOf (prepared.engine.takePendingGraph(), oscillator)->outputDelays.at (0);

    moduleWithId (patch, oscillator).parameters[0] = 3.0f;
    const auto* after = prepared.rebuild (patch);
    EXPECT_EQ (firstNodeOf (after, oscillator)->outputDelays.at (0), line);
}

TEST (LatencyCompensation, LatentHostInsideALoopCannotBeCompensated)
{
    auto patch = hostBesideDirectCable (512);
    addModule (patch, 4, kinds::vca);
    connect (patch, host, 1, 4, 0);
    // The last argument marks this as the feedback cable, closing the loop from the Host through
    // module 4 and back into the Host.
    connect (patch, 4, 0, host, 1, true);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();

    EXPECT_EQ (graph->latencyReport.status, LatencyReport::feedback);
    // The report gives 0 although the Host is latent: with a latent Host in the loop nothing is
    // compensated, so the direct cable stays at 0 as well.
    EXPECT_EQ (graph->latencyReport.latency, 0);
    EXPECT_EQ (graph->latencyReport.moduleIds[0], host);
    // Only the Host is named; 0 fills the next slot, as no module here has that id.
    EXPECT_EQ (graph->latencyReport.moduleIds[1], 0);
    EXPECT_EQ (onlySource (graph, output, 1).delay, 0);
    // The feedback sample stays.
    EXPECT_EQ (onlySource (graph, host, 1).delay, 1);
    EXPECT_TRUE (onlySource (graph, host, 1).feedback);
    // The single sample of feedback delay is held in a line of length 1 at the output the cable
    // leaves from.
    ASSERT_NE (firstNodeOf (graph, 4)->outputDelay (0), nullptr);
    EXPECT_EQ (firstNodeOf (graph, 4)->outputDelay (0)->length(), 1u);
}

// One way to leave nothing to compensate. The two numbers are kept apart because a Host can have
// latency of its own while the report still gives 0.
struct PatchChange
{
    const char* name;
    std::function<void (Patch&, GraphEngine&)> change;
    std::int32_t status;
    std::int32_t hostedLatency;
};

void PrintTo (const PatchChange& change, std::ostream* out)
{
    *out << change.name;
}

class NothingToCompensate : public testing::TestWithParam<PatchChange>
{
};

TEST_P (NothingToCompensate, LeavesEveryCableUndelayed)
{
    auto patch = hostBesideDirectCable (512);
    GraphEngine engine{moduleProcessors()};
    // Runs before the first prepare, so the first graph already reflects the change. The engine is
    // made by hand because one case changes the engine and not the patch.
    GetParam().change (patch, engine);
    GraphEngine::ReleasedRuntimes released;
    engine.prepare (released, patch, true, 48000.0);
    const auto* graph = engine.takePendingGraph();

    EXPECT_EQ (graph->latencyReport.status, GetParam().status);
    EXPECT_EQ (graph->latencyReport.latency, 0);
    EXPECT_EQ (graph->hostedLatency[1], GetParam().hostedLatency);
    EXPECT_EQ (onlySource (graph, output, 1).delay, 0);
    EXPECT_TRUE (graph->delayLines.empty());
}

// With compensation off or the main output disabled, the Host still counts its 576 samples but no
// cable is delayed. A bypassed Host, or one still loading, counts 0 itself.
INSTANTIATE_TEST_SUITE_P (
    Cases, NothingToCompensate,
    testing::Values (PatchChange{"compensation off", [] (Patch& p, GraphEngine&) { p.hostLatencyCompensation = false; },
                                 LatencyReport::off, 576},
                     PatchChange{"host bypassed",
                                 [] (Patch& p, GraphEngine&) { moduleWithId (p, host).bypassed = true; },
                                 LatencyReport::compensated, 0},
                     PatchChange{"main output disabled", [] (Patch&, GraphEngine& e) { e.setOutputBusMask (0); },
                                 LatencyReport::compensated, 576},
                     PatchChange{"plug-in still loading",
                                 [] (Patch& p, GraphEngine&) {
                                     // The module holds the plug-in by its general type. The
                                     // unchecked cast holds because hostBesideDirectCable put a
                                     // FakeHostedPlugin there.
                                     std::static_pointer_cast<FakeHostedPlugin> (moduleWithId (p, host).hostedPlugin)
                                         ->instanceLoaded = false;
                                 },
                                 LatencyReport::compensated, 0}));

TEST (LatencyCompensation, MoreThanTheDelayLimitIsReported)
{
    auto patch = hostBesideDirectCable (40000);
    auto& second = addModule (patch, 4, kinds::host);
    second.hostedPlugin = FakeHostedPlugin::loaded (40000);
    // Redirects the Host's cable from the output to the second Host, putting the two in series.
    // Their plug-ins alone add up to 80000 samples.
    patch.cables[1].to.module = 4; // host -> second host -> output
    connect (patch, 4, 0, output, 0);
    PreparedEngine prepared (patch);
    const auto* graph = prepared.engine.takePendingGraph();
    EXPECT_EQ (graph->latencyReport.status, LatencyReport::delayLimit);
    // Beyond the limit there is no partial compensation: the latency reads 0 and the direct cable
    // is left undelayed.
    EXPECT_EQ (graph->latencyReport.latency, 0);
    EXPECT_EQ (onlySource (graph, output, 1).delay, 0);
}

struct KindLatency
{
    Kind kind;
    int parameter;
    float value;
    std::int32_t samples;
};

void PrintTo (const KindLatency& c, std::ostream* out)
{
    *out << "kind " << c.kind << " parameter " << c.parameter << " = " << c.value;
}

class ModuleLatency : public testing::TestWithParam<KindLatency>
{
};

TEST_P (ModuleLatency, At48kHz)
{
    auto module = makeCatalogueModule (1, GetParam().kind, 0.0f, 0.0f);
    module.parameters[(size_t)GetParam().parameter] = GetParam().value;
    EXPECT_EQ (moduleLatency (module, 48000.0, moduleProcessors()), GetParam().samples);
    // Bypassing takes the latency away whatever the parameter says, so each case is checked again
    // for 0.
    module.bypassed = true;
    EXPECT_EQ (moduleLatency (module, 48000.0, moduleProcessors()), 0);
}

// At 48 kHz, 264 samples are 5.5 ms, 2304 are 48 ms and 1152 are 24 ms. The pitch shifter's
// latency does not grow with parameter 4: value 2 gives half of what value 1 gives.
INSTANTIATE_TEST_SUITE_P (Kinds, ModuleLatency,
                          testing::Values (KindLatency{kinds::limiter, 0, 0.0f, 264},
                                           KindLatency{kinds::pitchShifter, 4, 0.0f, 0},
                                           KindLatency{kinds::pitchShifter, 4, 1.0f, 2304},
                                           KindLatency{kinds::pitchShifter, 4, 2.0f, 1152}));
} // namespace
} // namespace tessivane::test::latency_compensation
