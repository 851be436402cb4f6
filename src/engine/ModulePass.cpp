#include "engine/ModulePass.h"

#include "catalogue/Kinds.h"
#include "engine/NodePreparation.h"
#include "engine/SettledRuns.h"
#include "engine/SnapshotMorph.h"
#include "engine/interface/OutputLanes.h"
#include "engine/interface/WholeRunGuard.h"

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

using PassEntry = GraphEngine::CompiledGraph::PassEntry;
using Form = PassEntry::Form;

// A voice that plays the note it played in the run before, and did not idle: nothing to follow. Inlined
// into the pass, which asks it of every voice node in every run; the rest of followVoice runs only
// when the voice record moved.
[[gnu::always_inline]] inline bool playsOn (const BlockContext& context, const ModuleNode& node) noexcept
{
    const auto& voice = context.voices[(size_t)std::clamp (node.voiceIndex, 0, 15)];
    return voice.serial == node.runtime->lastNoteSerial && voice.active && !node.heldInReset;
}

// One call of the node's processor and its guard. Inlined into the pass: it runs for every node of
// every run.
[[gnu::always_inline]] inline void renderNodeCall (BlockContext& context, ModuleNode& node, int start,
                                                   int count) noexcept
{
    if (restsSettled (context, node, start, count))
        return;
    node.process (context, node, start, count);
    guardOutputs (node, start, count);
}

// One node over run positions start .. start + count - 1 in the form the build planned for it, between
// the engine's care of what its outputs carry before and after the call.
[[gnu::always_inline]] inline void runNodeOver (BlockContext& context, ModuleNode& node, int index, Form form,
                                                bool shapesEachCall, int start, int count) noexcept
{
    context.nodeIndex = index;
    context.restarted = false;
    if (start == 0)
        beginRunShape (node);
    // A kind with outputs that may carry pairs sets what they carry in each call, from plain values and
    // the notes that reach it.
    if (shapesEachCall)
        changeOutputShape (node, start, {0, node.propagatedNoteOutputs});
    switch (form)
    {
        case Form::voice:
            if (!playsOn (context, node) && !followVoice (context, node, start, count))
                break;
            if (node.process == nullptr)
            {
                silenceLanes (node, start, count);
                break;
            }
            renderNodeCall (context, node, start, count);
            break;
        case Form::plain:
            renderNodeCall (context, node, start, count);
            break;
        default:
            silenceLanes (node, start, count);
            break;
    }
    completeRunShape (node, start + count);
}

// Every voice of one module over the whole run in one call of its kind: each voice first gets what
// runNodeOver does before the processor (its voice record followed, an idle voice silenced), and after
// the call its guard and its run's shape.
[[gnu::always_inline]] inline void runVoicesTogether (BlockContext& context, NodeList& nodes, int first,
                                                      int count) noexcept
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
        if (node.runtime != nullptr && !playsOn (context, node) && !followVoice (context, node, 0, count))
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
void runNode (BlockContext& context, ModuleNode& node, int index, Form form, bool shapesEachCall, int start, int count,
              const Glide& glide) noexcept
{
    if (glide.morph == nullptr || !node.morph.isGliding())
    {
        runNodeOver (context, node, index, form, shapesEachCall, start, count);
        return;
    }
    for (int position = start; position < start + count; ++position)
    {
        if (node.morph.isGliding())
            glideParameters (node, glide, position);
        runNodeOver (context, node, index, form, shapesEachCall, position, 1);
    }
}

// While a morph runs, a voice may glide alone: then every voice of an entry that renders its voices
// together goes its own way.
void runEntryGliding (BlockContext& context, NodeList& nodes, const PassEntry& entry, int count,
                      const Glide& glide) noexcept
{
    if (entry.form != Form::voicesTogether)
    {
        runNode (context, *entry.node, entry.index, entry.form, entry.shapesEachCall, 0, count, glide);
        return;
    }
    for (int v = 0; v < entry.voices; ++v)
    {
        auto& node = nodes[(size_t)(entry.index + v)];
        const auto form = node.runtime != nullptr ? Form::voice : Form::silent;
        runNode (context, node, entry.index + v, form, entry.shapesEachCall, 0, count, glide);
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

// One clone with AVX2, chosen when the program loads, and one without: the output guard's scan is
// inlined into each.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void runModulePass (BlockContext& context, GraphEngine::CompiledGraph& graph, const MorphRun* morph,
                    const BlockPreparation& preparation, const ProcessorTable& processors) noexcept
{
    const Glide glide{morph, preparation, processors};
    const int count = context.runLength;

    auto& nodes = graph.nodes;
    const auto* entries = graph.passEntries.data();
    for (const auto& step : graph.passSteps)
    {
        const auto* first = entries + step.firstEntry;
        const auto* end = entries + step.endEntry;
        if (step.sampleBySample)
        {
            for (int position = 0; position < count; ++position)
                for (const auto* entry = first; entry != end; ++entry)
                    runNode (context, *entry->node, entry->index, entry->form, entry->shapesEachCall, position, 1,
                             glide);
        }
        else if (morph != nullptr)
        {
            for (const auto* entry = first; entry != end; ++entry)
                runEntryGliding (context, nodes, *entry, count, glide);
        }
        else
        {
            for (const auto* entry = first; entry != end; ++entry)
            {
                if (entry->form == Form::voicesTogether)
                    runVoicesTogether (context, nodes, entry->index, count);
                else
                    runNodeOver (context, *entry->node, entry->index, entry->form, entry->shapesEachCall, 0, count);
            }
        }
    }

    if (!graph.delayLines.empty())
        pushDelayedOutputs (graph, count);
    context.previousRunEnd = count - 1;
}
} // namespace tessivane
