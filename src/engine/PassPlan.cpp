#include "engine/BuildContext.h"

#include <algorithm>

namespace tessivane::graph_build
{
namespace
{
// The furthest node at or after `reader` that one of its cables reads from the lanes, or -1. A cable
// delayed by a whole run or more reads only its ring, which holds nothing of the current run.
int furthestLaggingSource (const GraphEngine::CompiledGraph& graph, int reader) noexcept
{
    const auto& node = graph.nodes[(size_t)reader];
    int furthest = -1;
    for (std::int64_t input = 0; input < node.inputCount; ++input)
        for (const auto& record : node.input (input).sources)
        {
            if (record.sourceFirstNode < 0)
                continue;
            const int last = record.sourceFirstNode + std::max (record.sourceVoices, 1) - 1;
            if (last < reader)
                continue;
            const auto& source = graph.nodes[(size_t)record.sourceFirstNode];
            const auto* ring = source.outputDelay (record.sourcePort);
            if (record.delay >= maxRunLength && ring != nullptr && ring->length() >= (size_t)maxRunLength)
                continue;
            furthest = std::max (furthest, last);
        }
    return furthest;
}

using PassEntry = GraphEngine::CompiledGraph::PassEntry;

// The form a node renders in when it renders alone.
PassEntry::Form formOf (const ModuleNode& node) noexcept
{
    if (node.runtime == nullptr || node.process == nullptr)
        return PassEntry::Form::silent;
    return node.voices > 1 ? PassEntry::Form::voice : PassEntry::Form::plain;
}

// Whether the nodes from `first` on are every voice of one module of a kind that renders its voices
// together, all inside the step that ends at `last`.
bool rendersVoicesTogether (const NodeList& nodes, int first, int last) noexcept
{
    const auto& node = nodes[(size_t)first];
    if (node.processVoices == nullptr || node.voices < 2 || node.voices > VoiceGroup::capacity ||
        node.voiceIndex != 0 || first + node.voices - 1 > last)
        return false;
    for (int v = 1; v < node.voices; ++v)
    {
        const auto& voice = nodes[(size_t)(first + v)];
        if (voice.firstNode != node.firstNode || voice.voiceIndex != v || voice.processVoices != node.processVoices)
            return false;
    }
    return true;
}

// The step's entries: one a node, but every voice of a module that renders its voices together in one
// entry, outside the loops (which render sample by sample, node by node).
void planEntries (GraphEngine::CompiledGraph& graph, GraphEngine::CompiledGraph::PassStep& step)
{
    auto& nodes = graph.nodes;
    step.firstEntry = (std::int32_t)graph.passEntries.size();
    for (int index = step.first; index <= step.last;)
    {
        auto& node = nodes[(size_t)index];
        PassEntry entry;
        entry.node = &node;
        entry.index = index;
        entry.shapesEachCall = node.stereoCapableOutputs != 0;
        if (!step.sampleBySample && rendersVoicesTogether (nodes, index, step.last))
        {
            entry.form = PassEntry::Form::voicesTogether;
            entry.voices = node.voices;
        }
        else
            entry.form = formOf (node);
        graph.passEntries.push_back (entry);
        index += entry.voices;
    }
    step.endEntry = (std::int32_t)graph.passEntries.size();
}
} // namespace

void planPassSteps (GraphEngine::CompiledGraph& graph)
{
    const int count = (int)graph.nodes.size();
    std::vector<int> reach ((size_t)count);
    for (int index = 0; index < count; ++index)
        reach[(size_t)index] = furthestLaggingSource (graph, index);

    for (int position = 0; position < count;)
    {
        GraphEngine::CompiledGraph::PassStep step;
        step.first = position;
        if (reach[(size_t)position] >= position)
        {
            // A loop: everything up to the furthest node any node inside it reads late.
            int end = reach[(size_t)position];
            for (int inside = position; inside <= end; ++inside)
                end = std::max (end, reach[(size_t)inside]);
            step.last = end;
            step.sampleBySample = true;
        }
        else
        {
            while (position + 1 < count && reach[(size_t)(position + 1)] < position + 1)
                ++position;
            step.last = position;
        }
        planEntries (graph, step);
        graph.passSteps.push_back (step);
        position = step.last + 1;
    }
}

void planBlockWork (GraphEngine::CompiledGraph& graph, const ProcessorTable& processors)
{
    for (auto& node : graph.nodes)
    {
        const auto& row = processors[node.kind];
        // A stereo effect that plays takes its parameters before every block; some kinds prepare too.
        const bool effectPlays = node.runtime != nullptr && !node.bypassed && row.stereoEffectKind;
        GraphEngine::CompiledGraph::BlockHooks hooks;
        hooks.node = &node;
        hooks.prepareBlock = row.prepareBlock;
        hooks.refreshParameters = effectPlays ? row.refreshParameters : nullptr;
        hooks.retargetsLevel = effectPlays && row.stereoStage;
        if (hooks.prepareBlock != nullptr || hooks.refreshParameters != nullptr || hooks.retargetsLevel)
            graph.blockHooks.push_back (hooks);
        if (node.voices > 1 && node.runtime != nullptr)
            graph.voiceNodes.push_back ({&node, node.runtime.get(), std::clamp (node.voiceIndex, 0, 15)});
    }
}
} // namespace tessivane::graph_build
