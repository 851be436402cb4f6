/*
 * Swaps a waiting graph in on the rendering side and brings the renderer's state in line with it:
 * morph, crossfade, voice records and per-node run state. With nothing waiting, the current graph
 * plays on untouched.
 */
#include "engine/BlockRenderer.h"

#include "engine/interface/OutputLanes.h"

#include <algorithm>

namespace tessivane
{
void BlockRenderer::takePendingGraph()
{
    auto* next = engine.pending.take();
    if (next == nullptr)
        return;
    auto* previous = engine.current;
    beginMorph (previous, *next);

    // Rendering offline never fades: every sample of the new graph counts.
    if (!offline && previous != nullptr && block.crossfade.hasHeldValues() && graphsNeedCrossfade (previous, *next))
    {
        const auto oldLatency = previous->latencyReport.latency;
        const auto newLatency = next->latencyReport.latency;
        block.crossfade.start (engine.rate, newLatency != oldLatency ? newLatency : 0);
    }

    // Compared before the push below, after which the message thread may destroy the previous
    // graph at any moment. A first graph counts as a changed layout.
    const bool voiceLayoutChanged = previous == nullptr || previous->voices != next->voices;
    if (previous != nullptr)
        engine.retired.push (previous);
    engine.current = next;
    block.graphChanged = true;
    block.graphTaken = true;

    if (voiceLayoutChanged)
    {
        engine.voices.fill (VoiceRecord{});
        engine.noteRouter.reseatVoices();
    }
    refreshNodesAfterHandOver (*next);
    engine.noteRouter.publishNotes();
}

// Needs a non-null previous, which takePendingGraph tests earlier in the same condition.
bool BlockRenderer::graphsNeedCrossfade (const GraphEngine::CompiledGraph* previous,
                                         const GraphEngine::CompiledGraph& next) const noexcept
{
    // A change of parameters alone plays on without a fade; a change of wiring jumps and is hidden.
    return previous->cables != next.cables;
}

// Runs on each graph taken, even when the voice layout is unchanged and the voice records are
// kept.
void BlockRenderer::refreshNodesAfterHandOver (GraphEngine::CompiledGraph& graph) noexcept
{
    for (auto& node : graph.nodes)
    {
        node.stereoOutputs = 0;
        node.currentNoteOutputs = node.propagatedNoteOutputs;
        beginRunShape (node);
    }
    graph.previousRunEnd = 0;
}
} // namespace tessivane
