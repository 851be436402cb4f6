#include "engine/ModulePass.h"

#include "catalogue/Kinds.h"
#include "engine/NodePreparation.h"
#include "engine/SettledRuns.h"
#include "engine/SnapshotMorph.h"
#include "engine/interface/OutputLanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessivane
{
namespace
{
using ModuleNode = GraphEngine::ModuleNode;

// A voice that starts a new note hears no gate from its previous note, so the note's gate rises.
void clearGateStates (ModuleNode& node) noexcept
{
    for (std::int64_t input = 0; input < node.inputCount; ++input)
    {
        auto& binding = node.inputs[(size_t)input];
        // The first voice's every-voice input belongs to the whole module, not to a note.
        if (node.voiceIndex == 0 && input == node.everyVoiceInput && !binding.sources.empty())
            continue;
        for (auto& record : binding.sources)
            if (record.gateInput != nullptr)
                record.gateInput->high.fill (false);
    }
}

// A voice of a polyphonic module follows its voice record: it restarts from reset when the voice
// takes a new note, and idles (silent, not processed) while the voice is free. Returns whether the
// node runs in this run. Voice records change only between runs.
bool followVoice (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const auto& voice = context.voices[(size_t)std::clamp (node.voiceIndex, 0, 15)];
    auto& runtime = *node.runtime;
    const bool free = !voice.active;

    if (voice.serial != runtime.lastNoteSerial)
    {
        runtime.lastNoteSerial = voice.serial;
        if (voice.serial != 0 && !free)
        {
            clearGateStates (node);
            resetModuleState (runtime);
            context.restarted = true;
        }
    }

    if (free)
    {
        if (!node.heldInReset)
        {
            node.heldInReset = true;
            resetModuleState (runtime);
        }
        silenceLanes (node, start, count);
        // An analysing display that follows this voice goes on drawing: silence in, silence out (only
        // the streams claimed for the kind take the values).
        if (node.kind != kinds::visualizer && node.display.group != nullptr)
            for (int i = 0; i < count; ++i)
                for (int stream = 0; stream < 4; ++stream)
                    node.display.pushGroupStream (stream, 0.0f);
        return false;
    }

    // A voice that idled (silenced, its note flags cleared) carries what its outputs carry again.
    if (node.heldInReset)
        changeOutputShape (node, start, {node.stereoOutputs, node.propagatedNoteOutputs});
    node.heldInReset = false;
    return true;
}

// One call of the node's processor, between the engine's care of what its outputs carry and the guard
// that keeps what it wrote finite. Inlined into the pass: it runs for every node of every run.
[[gnu::always_inline]] inline void renderNodeCall (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    if (node.voices > 1 && node.runtime != nullptr && !followVoice (context, node, start, count))
        return;
    if (node.runtime == nullptr || node.process == nullptr)
    {
        silenceLanes (node, start, count);
        return;
    }
    if (restsSettled (context, node, start, count))
        return;
    node.process (context, node, start, count);
    guardOutputs (node, start, count);
}

[[gnu::always_inline]] inline void runNodeOver (BlockContext& context, ModuleNode& node, int index, int start,
                                                 int count) noexcept
{
    context.nodeIndex = index;
    context.restarted = false;
    if (start == 0)
        beginRunShape (node);
    // A kind with outputs that may carry pairs sets what they carry in each call, from plain values and
    // the notes that reach it.
    if (node.stereoCapableOutputs != 0)
        changeOutputShape (node, start, {0, node.propagatedNoteOutputs});
    renderNodeCall (context, node, start, count);
    completeRunShape (node, start + count);
}

// Whether the nodes from `first` on are every voice of one module of a kind that renders its voices
// together, all inside the stretch that ends at `last`.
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

// Every voice of one module over the whole run in one call of its kind: each voice first gets what
// runNodeOver does before the processor (its voice record followed, an idle voice silenced), and after
// the call its guard and its run's shape.
void runVoicesTogether (BlockContext& context, NodeList& nodes, int first, int count) noexcept
{
    const int voices = nodes[(size_t)first].voices;
    VoiceGroup group;
    context.nodeIndex = first;
    for (int v = 0; v < voices; ++v)
    {
        auto& node = nodes[(size_t)(first + v)];
        context.restarted = false;
        beginRunShape (node);
        if (node.stereoCapableOutputs != 0)
            changeOutputShape (node, 0, {0, node.propagatedNoteOutputs});
        if (node.runtime != nullptr && !followVoice (context, node, 0, count))
            continue; // an idle voice: silenced
        if (node.runtime == nullptr || node.process == nullptr)
        {
            silenceLanes (node, 0, count);
            continue;
        }
        group.restarted |= (context.restarted ? 1u : 0u) << group.count;
        group.nodes[(size_t)group.count++] = &node;
    }
    if (group.count > 0)
        group.nodes[0]->processVoices (context, group, 0, count);
    context.restarted = false;
    for (int k = 0; k < group.count; ++k)
        guardOutputs (*group.nodes[(size_t)k], 0, count);
    for (int v = 0; v < voices; ++v)
        completeRunShape (nodes[(size_t)(first + v)], count);
}

// What the pass needs to move a node's gliding parameters.
struct Glide
{
    const MorphRun* morph = nullptr;
    const BlockPreparation& preparation;
    const ProcessorTable& processors;
};

// The node's gliding parameters at run position `position`: interpolated, their derived values
// recomputed on the coefficient steps, and the list dropped once the morph is at its end.
void glideParameters (ModuleNode& node, const Glide& glide, int position) noexcept
{
    auto& morph = *node.morph.get(); // a gliding node has its record
    const double fraction = glide.morph->fraction[(size_t)position];
    interpolateMorphedParameters (morph, node.parameters.data(), fraction);
    // Processors that keep a value derived from a control input work it out again.
    node.sync.cachedControl = std::numeric_limits<float>::quiet_NaN();
    if (glide.morph->coefficientsDue[(size_t)position])
    {
        auto step = glide.preparation;
        step.coefficientStep = true;
        runCoefficientStep (node, step, glide.processors);
    }
    if (fraction == 1.0)
        morph.changedCount = 0;
}

// A node whose parameters glide renders one sample at a time in its turn, so every sample sees its own
// values; the others render the whole stretch at once.
void runNode (BlockContext& context, ModuleNode& node, int index, int start, int count, const Glide& glide) noexcept
{
    if (glide.morph == nullptr || !node.morph.isGliding())
    {
        runNodeOver (context, node, index, start, count);
        return;
    }
    for (int position = start; position < start + count; ++position)
    {
        if (node.morph.isGliding())
            glideParameters (node, glide, position);
        runNodeOver (context, node, index, position, 1);
    }
}

// Every output that a cable reads late keeps its history in a ring (what the cable's source wrote, which
// the pass guarded).
void pushDelayedOutputs (GraphEngine::CompiledGraph& graph, int count) noexcept
{
    for (const auto& delayed : graph.delayLines)
    {
        const auto& node = graph.nodes[(size_t)delayed.node];
        auto* ring = node.outputDelay ((int)delayed.port);
        if (ring == nullptr || ring->length() == 0)
            continue;
        for (int position = 0; position < count; ++position)
        {
            const auto sample = nodeOutputSample (node, (int)delayed.port, position);
            ring->samples[(size_t)ring->writePosition] = sample;
            if (++ring->writePosition >= (std::int64_t)ring->length())
                ring->writePosition = 0;
        }
    }
}
} // namespace

void resetModuleState (GraphEngine::Runtime& runtime) noexcept
{
    runtime.resetKindState();
}

void runModulePass (BlockContext& context, GraphEngine::CompiledGraph& graph, const MorphRun* morph,
                    const BlockPreparation& preparation, const ProcessorTable& processors) noexcept
{
    const Glide glide{morph, preparation, processors};
    const int count = context.runLength;

    auto& nodes = graph.nodes;
    for (const auto& step : graph.passSteps)
    {
        if (!step.sampleBySample)
        {
            for (int index = step.first; index <= step.last;)
            {
                // While a morph runs, a voice may glide alone: then every voice goes its own way.
                if (morph != nullptr)
                    runNode (context, nodes[(size_t)index], index, 0, count, glide);
                else if (rendersVoicesTogether (nodes, index, step.last))
                {
                    runVoicesTogether (context, nodes, index, count);
                    index += nodes[(size_t)index].voices;
                    continue;
                }
                else
                    runNodeOver (context, nodes[(size_t)index], index, 0, count);
                ++index;
            }
            continue;
        }
        for (int position = 0; position < count; ++position)
            for (int index = step.first; index <= step.last; ++index)
                runNode (context, nodes[(size_t)index], index, position, 1, glide);
    }

    pushDelayedOutputs (graph, count);
    context.previousRunEnd = count - 1;
}
} // namespace tessivane
