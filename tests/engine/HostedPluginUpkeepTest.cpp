// The engine's upkeep of hosted plug-ins: latency compensation that follows a plug-in's reported
// latency, the offline wait for a plug-in still loading, and the host's reset.

#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"

#include <gtest/gtest.h>

namespace tessivane::test::hosted_plugin_upkeep
{
namespace
{
constexpr std::int32_t oscillator = 1, host = 2, output = 3;

// An oscillator reaching the output through a Host (block size 64) and over a direct cable.
Patch hostBesideDirectCable (std::shared_ptr<FakeHostedPlugin> plugin)
{
    Patch patch;
    addModule (patch, oscillator, kinds::oscillator);
    addModule (patch, host, kinds::host).hostedPlugin = std::move (plugin);
    addModule (patch, output, kinds::audioOutput);
    connect (patch, oscillator, 0, host, 0);
    connect (patch, host, 0, output, 0);
    connect (patch, oscillator, 0, output, 1);
    return patch;
}

std::int32_t directCableDelay (const GraphEngine& engine)
{
    return firstNodeOf (engine.latestGraph(), output)->inputs[1].sources.at (0).delay;
}

TEST (HostedPluginUpkeep, ALatencyChangeRebuildsTheGraphWithNewCompensation)
{
    auto plugin = FakeHostedPlugin::loaded (0);
    PreparedEngine prepared (hostBesideDirectCable (plugin));
    auto& engine = prepared.engine;
    EXPECT_EQ (engine.loadPendingHostedPlugins (false).latency, 64);
    EXPECT_EQ (directCableDelay (engine), 64);

    plugin->reportLatency (256);
    const auto report = engine.loadPendingHostedPlugins (false);
    EXPECT_EQ (report.latency, 320);
    EXPECT_EQ (report.status, LatencyReport::compensated);
    EXPECT_EQ (engine.latestGraph()->hostedLatency[1], 320);
    EXPECT_EQ (directCableDelay (engine), 320);

    // Nothing changed since: no further graph.
    const auto* built = engine.latestGraph();
    EXPECT_EQ (engine.loadPendingHostedPlugins (false).latency, 320);
    EXPECT_EQ (engine.latestGraph(), built);
}

TEST (HostedPluginUpkeep, OfflineWaitsForAPluginStillLoadingThenPlaysIt)
{
    auto plugin = std::make_shared<FakeHostedPlugin>();
    plugin->reportedLatency = 32;
    plugin->loadsWhenWaitedFor = true;
    PreparedEngine prepared (hostBesideDirectCable (plugin));
    auto& engine = prepared.engine;
    EXPECT_EQ (engine.loadPendingHostedPlugins (false).latency, 0); // real time never waits
    EXPECT_EQ (plugin->waits, 0);

    const auto report = engine.loadPendingHostedPlugins (true);
    EXPECT_EQ (plugin->waits, 1);
    EXPECT_TRUE (plugin->hasActiveInstance());
    EXPECT_EQ (report.latency, 96);

    // A loaded plug-in is not waited for again.
    engine.loadPendingHostedPlugins (true);
    EXPECT_EQ (plugin->waits, 1);
}

TEST (HostedPluginUpkeep, ABypassedHostCountsNoLatencyAndIsNeverLoaded)
{
    auto plugin = std::make_shared<FakeHostedPlugin>();
    plugin->loadsWhenWaitedFor = true;
    auto patch = hostBesideDirectCable (plugin);
    patch.modules[1].bypassed = true;
    PreparedEngine prepared (patch);
    const auto report = prepared.engine.loadPendingHostedPlugins (true);
    EXPECT_EQ (plugin->waits, 0);
    EXPECT_EQ (report.latency, 0);
}

TEST (HostedPluginUpkeep, HostResetRebuildsAndResetsEachPluginOnce)
{
    auto plugin = FakeHostedPlugin::loaded (0);
    PreparedEngine prepared (hostBesideDirectCable (plugin));
    auto& engine = prepared.engine;
    const auto serialBefore = firstNodeOf (engine.latestGraph(), host)->runtime->serial;
    engine.reset();
    EXPECT_EQ (plugin->resets, 1);
    ASSERT_NE (engine.latestGraph(), nullptr);
    // Built afresh: the Host runs on a new runtime.
    EXPECT_NE (firstNodeOf (engine.latestGraph(), host)->runtime->serial, serialBefore);

    // A plug-in that throws while resetting is stopped; the engine goes on.
    plugin->failReset = true;
    engine.reset();
    EXPECT_EQ (plugin->resets, 2);
    EXPECT_TRUE (plugin->isProcessingStopped());
    EXPECT_NE (engine.latestGraph(), nullptr);
}

TEST (HostedPluginUpkeep, NothingHappensBeforeTheEngineIsPrepared)
{
    auto plugin = FakeHostedPlugin::loaded (0);
    GraphEngine engine (moduleProcessors());
    engine.reset();
    const auto report = engine.loadPendingHostedPlugins (true);
    EXPECT_EQ (report.latency, 0);
    EXPECT_EQ (report.status, LatencyReport::compensated);
    EXPECT_EQ (engine.latestGraph(), nullptr);
    EXPECT_EQ (plugin->resets, 0);
}
} // namespace
} // namespace tessivane::test::hosted_plugin_upkeep
