#pragma once

#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "model/DefaultPatches.h"
#include "model/Patch.h"
#include "modules/ProcessorTable.h"
#include "patchfile/HostedPlugin.h"

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tessivane::test
{
// A hosted plug-in without a real instance: it reports what a test tells it and records what the
// engine asks of it.
class FakeHostedPlugin : public HostedPlugin
{
public:
    // A plug-in whose instance is loaded and reports `latencyToReport` when prepared.
    static std::shared_ptr<FakeHostedPlugin> loaded (int latencyToReport)
    {
        auto plugin = std::make_shared<FakeHostedPlugin>();
        plugin->instanceLoaded = true;
        plugin->reportedLatency = latencyToReport;
        return plugin;
    }

    ~FakeHostedPlugin() override
    {
        if (destroyedOn != nullptr)
            *destroyedOn = std::this_thread::get_id();
        if (journal != nullptr)
            journal->push_back ("destroyed");
    }

    void releaseAudio() override
    {
        ++audioReleases;
        releasedOn = std::this_thread::get_id();
        if (journal != nullptr)
            journal->push_back ("audio released");
    }

    bool instanceLoaded = false;
    int reportedLatency = 0;
    std::function<void()> failPreparation; // throws to fail
    std::function<void()> failProcessing;
    bool postingWorks = true;
    int preparations = 0;
    int loadsBegun = 0;
    int processedBlocks = 0;
    std::atomic<int> audioReleases{0};
    std::thread::id releasedOn;
    std::thread::id* destroyedOn = nullptr;
    std::vector<std::string>* journal = nullptr;

    // The loader's part: a finished load leaves a loaded instance for the next build to prepare.
    void finishLoad()
    {
        const std::lock_guard<std::mutex> guard (lock);
        loadScheduled = false;
        instanceLoaded = true;
    }

    std::mutex& instanceLock() { return lock; }

    // The instance now reports `samples` of latency, as a plug-in may after any block.
    void reportLatency (int samples) { latency.store (samples); }

    // Offline waits: each finishes the load when `loadsWhenWaitedFor`.
    bool waitForLoad (double) override
    {
        ++waits;
        if (!loadsWhenWaitedFor)
            return false;
        finishLoad();
        return true;
    }
    bool loadsWhenWaitedFor = false;
    int waits = 0;
    int resets = 0;
    bool failReset = false;

protected:
    bool hasLoadedInstance() const override { return instanceLoaded; }

    int prepareLoadedInstance (double) override
    {
        ++preparations;
        if (failPreparation)
            failPreparation();
        return reportedLatency;
    }

    void processInstance (juce::AudioBuffer<float>&, juce::MidiBuffer&, juce::AudioPlayHead*) override
    {
        if (failProcessing)
            failProcessing();
        ++processedBlocks;
    }

    void beginLoad() override { ++loadsBegun; }

    void resetInstance() override
    {
        ++resets;
        if (failReset)
            throw std::runtime_error ("reset failed");
    }

    bool postToMessageThread (std::function<void()> callback) override
    {
        return postingWorks && HostedPlugin::postToMessageThread (std::move (callback));
    }
};

// Patch building in a few words. Instance tokens follow the ids, as the document would give them.
inline Module& addModule (Patch& patch, std::int32_t id, Kind kind)
{
    auto module = makeCatalogueModule (id, kind, 0.0f, 0.0f);
    module.instanceToken = (std::uint64_t)id;
    patch.modules.push_back (std::move (module));
    return patch.modules.back();
}

inline void connect (Patch& patch, std::int32_t from, int outputPort, std::int32_t to, int inputPort,
                     bool feedback = false)
{
    patch.cables.push_back ({{from, outputPort, true}, {to, inputPort, false}, feedback});
}

inline Module& moduleWithId (Patch& patch, std::int32_t id)
{
    for (auto& module : patch.modules)
        if (module.id == id)
            return module;
    throw std::logic_error ("no such module");
}

// The graph's first node of a module, or null.
inline const GraphEngine::ModuleNode* firstNodeOf (const GraphEngine::CompiledGraph* graph, std::int32_t moduleId,
                                                   int voice = 0)
{
    if (graph == nullptr)
        return nullptr;
    for (const auto& node : graph->nodes)
        if (node.moduleId == moduleId && node.voiceIndex == voice)
            return &node;
    return nullptr;
}

// An engine prepared at 48 kHz, with the test thread playing both the message and the audio thread.
struct PreparedEngine
{
    explicit PreparedEngine (const Patch& patch, double sampleRate = 48000.0, Edition edition = Edition::effect)
        : engine (moduleProcessors(), edition)
    {
        engine.prepare (released, patch, true, sampleRate);
    }

    // Builds `patch` as an edit would, then lets one block adopt it.
    const GraphEngine::CompiledGraph* rebuild (const Patch& patch,
                                               const std::optional<SnapshotMorph>& morph = std::nullopt)
    {
        engine.collectRetired (released);
        engine.build (released, patch, false, morph);
        return engine.takePendingGraph();
    }

    const GraphEngine::CompiledGraph* latest() const { return engine.latestGraph(); }

    GraphEngine engine;
    GraphEngine::ReleasedRuntimes released;
};
} // namespace tessivane::test
