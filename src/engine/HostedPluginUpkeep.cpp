#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "engine/LatencyCompensation.h"
#include "model/HostedPluginHandle.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr double offlineLoadWaitSeconds = 60.0;

using PluginList = std::vector<std::shared_ptr<HostedPluginHandle>>;

// A Host module whose plug-in plays (the only kind that hosts one).
bool isRunningHost (const Module& module) noexcept
{
    return module.kind == kinds::host && module.hostedPlugin != nullptr && !module.bypassed;
}

// The latency of every Host module the stored patch would be built with now, by module position.
std::array<std::int32_t, maxModulesPerPatch> currentHostLatencies (const Patch& patch, double sampleRate,
                                                                   const ProcessorTable& processors) noexcept
{
    std::array<std::int32_t, maxModulesPerPatch> latencies{};
    const auto count = std::min (patch.modules.size(), (size_t)maxModulesPerPatch);
    for (size_t m = 0; m < count; ++m)
        if (isRunningHost (patch.modules[m]))
            latencies[m] = moduleLatency (patch.modules[m], sampleRate, processors);
    return latencies;
}
} // namespace

LatencyReport GraphEngine::loadPendingHostedPlugins (bool loadNow)
{
    bool loaded = false;
    if (loadNow)
    {
        PluginList waiting;
        {
            const std::lock_guard<std::mutex> guard (engineLock);
            if (prepared && lastPatch)
                for (const auto& module : lastPatch->modules)
                    if (isRunningHost (module) && !module.hostedPlugin->hasActiveInstance())
                        waiting.push_back (module.hostedPlugin);
        }
        // Never under the engine lock: loading may need the message loop, which may want the lock.
        for (const auto& plugin : waiting)
            if (!plugin->hasActiveInstance())
                loaded = plugin->waitForLoad (offlineLoadWaitSeconds) || loaded;
    }

    LatencyReport report;
    ReleasedRuntimes releasedRuntimes;
    {
        const std::lock_guard<std::mutex> guard (engineLock);
        if (prepared && latest != nullptr && lastPatch)
        {
            if (loaded || currentHostLatencies (*lastPatch, rate, processorTable) != latest->hostedLatency)
            {
                // A plug-in loaded (the build prepares it) or its latency changed: the compensation
                // follows it.
                const auto patch = *lastPatch;
                build (releasedRuntimes, patch, false, std::nullopt);
            }
            report = latest->latencyReport;
        }
    }
    releaseRuntimes (std::move (releasedRuntimes));
    return report;
}

void GraphEngine::reset()
{
    PluginList plugins;
    ReleasedRuntimes releasedRuntimes;
    {
        const std::lock_guard<std::mutex> guard (engineLock);
        if (!prepared || released || !lastPatch)
            return;
        const auto patch = *lastPatch;
        for (const auto& module : patch.modules)
            if (module.hostedPlugin != nullptr)
                plugins.push_back (module.hostedPlugin);
        prepare (releasedRuntimes, patch, false, rate);
    }
    for (const auto& plugin : plugins)
        plugin->resetProcessing();
    plugins.clear();
    releaseRuntimes (std::move (releasedRuntimes));
}
} // namespace tessivane
