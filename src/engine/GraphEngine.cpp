/*
 * Sets the engine up for a sample rate, swaps waiting graphs in and takes old ones apart. Graphs
 * leave the current slot, the pending slot and the retire list through collect, which splits off
 * the runtimes that must end on the message thread and destroys the graph. The destructor and
 * releaseResources pass those runtimes to releaseRuntimes themselves, while prepare leaves them to
 * its caller.
 */
#include "engine/GraphEngine.h"

#include "base/SampleRate.h"
#include "engine/CompiledGraph.h"

namespace tessivane
{
GraphEngine::GraphEngine (const ProcessorTable& processors, Edition edition)
    : processorTable (processors)
    , engineEdition (edition)
{
}

GraphEngine::~GraphEngine()
{
    ReleasedRuntimes releasedRuntimes;
    // This pointer owns nothing; it names a graph that the collecting below destroys, so it is
    // cleared first.
    latest = nullptr;
    // The host has stopped rendering by now, so the current slot can be read plainly.
    auto* playing = std::exchange (current, nullptr);
    collect (playing, releasedRuntimes);
    collect (pending.take(), releasedRuntimes);
    collectRetired (releasedRuntimes);
    releaseRuntimes (std::move (releasedRuntimes));
}

void GraphEngine::collect (CompiledGraph* graph, ReleasedRuntimes& releasedRuntimes)
{
    // Owned from here on, so an allocation failure below still destroys the graph.
    std::unique_ptr<CompiledGraph> owned (graph);
    if (owned == nullptr)
        return;
    // A moved-out runtime outlives the graph; the others lose the graph's reference when owned
    // goes out of scope.
    for (auto& node : owned->nodes)
        if (node.runtime != nullptr && node.runtime->releasedOnMessageThread())
            releasedRuntimes.push_back (std::move (node.runtime));
}

void GraphEngine::collectRetired (ReleasedRuntimes& releasedRuntimes)
{
    auto* graph = retired.takeAll();
    while (graph != nullptr)
    {
        // Read first, since collect destroys the graph that holds the link. If collecting A out of
        // A, B, C throws, A is still destroyed and B and C are pushed back.
        auto* next = graph->retiredLink;
        try
        {
            collect (graph, releasedRuntimes);
        }
        catch (...)
        {
            // Whatever was not reached yet goes back for the next collection.
            for (; next != nullptr;)
            {
                auto* after = next->retiredLink;
                retired.push (next);
                next = after;
            }
            throw;
        }
        graph = next;
    }
}

void GraphEngine::prepare (ReleasedRuntimes& releasedRuntimes, const Patch& patch, bool forcePluginPreparation,
                           double sampleRate)
{
    released = false;
    latest = nullptr;
    rate = usableSampleRate (sampleRate);

    // The host does not render while it prepares, so the current slot can be read plainly.
    auto* playing = std::exchange (current, nullptr);
    auto* waiting = pending.take();
    collect (playing, releasedRuntimes);

    // The graphs that carried earlier morph requests are being dropped, so every request counts as
    // taken and none stays outstanding.
    morphTaken.store (morphRequested);

    collect (waiting, releasedRuntimes);
    collectRetired (releasedRuntimes);
    // If the build below rejects the patch, no patch from an earlier preparation is left stored.
    lastPatch.reset();

    resetNoteState();
    voices.fill (VoiceRecord{});
    midiInput.resetControllers();
    storedChannelKey = -1;
    externalTuning.active = false;
    appliedMpeWord = mpeSettingsWord.load();
    configureMpe (unpackMpeSettings (appliedMpeWord));
    block.resetForPrepare();
    prepared = true;

    build (releasedRuntimes, patch, forcePluginPreparation, std::nullopt);
}

void GraphEngine::releaseResources()
{
    ReleasedRuntimes releasedRuntimes;
    {
        const std::lock_guard<std::mutex> guard (engineLock);
        released = true;
        collectRetired (releasedRuntimes);

        // The host does not render between releasing and preparing again, so the states of the
        // playing and the waiting graph may be touched here.
        for (auto* graph : {current, pending.peek()})
            if (graph != nullptr)
                for (auto& node : graph->nodes)
                    if (node.runtime != nullptr)
                        node.runtime->releaseMemory();
    }
    releaseRuntimes (std::move (releasedRuntimes));
}

void GraphEngine::resetNoteState() noexcept
{
    notes.reset();
}

void GraphEngine::configureMpe (const MpeSettings& settings) noexcept
{
    const auto clamped = clampMpeSettings (settings);
    // Packed after clamping, so it can differ from appliedMpeWord, which prepare keeps as loaded.
    mpeZone.word = packMpeSettings (clamped);
    mpeZone.enabled = clamped.enabled;
    mpeZone.lowerMembers = clamped.lowerMembers;
    mpeZone.upperMembers = clamped.upperMembers;
    mpeZone.lowerNoteBend = clamped.lowerNoteBend & 0x7f;
    mpeZone.lowerManagerBend = clamped.lowerManagerBend & 0x7f;
    mpeZone.upperNoteBend = clamped.upperNoteBend & 0x7f;
    mpeZone.upperManagerBend = clamped.upperManagerBend & 0x7f;
    midiInput.resetExpression();
}

const GraphEngine::ModuleNode* GraphEngine::liveModuleNode (std::int32_t moduleId, std::uint64_t token) const noexcept
{
    if (latest == nullptr)
        return nullptr;
    // The node with voice index 0 decides: if module 7 now has token 3, asking with token 2 gives
    // null, so a gesture meant for a replaced instance finds nothing.
    for (const auto& node : latest->nodes)
        if (node.moduleId == moduleId && node.voiceIndex == 0)
            return node.instanceToken == token ? &node : nullptr;
    return nullptr;
}

GraphEngine::CompiledGraph* GraphEngine::takePendingGraph() noexcept
{
    if (auto* next = pending.take())
    {
        // Pushed rather than deleted, because the audio thread must not free memory; the first
        // graph replaces nothing, so there is nothing to push.
        if (current != nullptr)
            retired.push (current);
        current = next;
    }
    return current;
}
} // namespace tessivane
