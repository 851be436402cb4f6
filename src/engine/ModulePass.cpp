#include "engine/ModulePass.h"

#include "engine/ModuleDispatch.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
using ModuleNode = GraphEngine::ModuleNode;

constexpr Kind patternBuilderKind = 101;

// A voice that starts a new note hears no gate from its previous note, so the note's gate rises.
void clearGateStates (ModuleNode& node) noexcept
{
    for (std::int64_t input = 0; input < node.inputCount; ++input)
    {
        auto& binding = node.input (input);
        // The voice-0 Pattern Builder's RANDOM input belongs to the whole module, not to a note.
        if (node.kind == patternBuilderKind && node.voiceIndex == 0 && input == 2 && !binding.sources.empty())
            continue;
        for (auto& record : binding.sources)
            if (record.gateInput != nullptr)
                record.gateInput->high.fill (false);
    }
}

// A voice of a polyphonic module follows its voice record: it restarts from reset when the voice
// takes a new note, and idles (silent, not processed) while the voice is free. Returns whether the
// node runs in this sample.
bool followVoice (ModulePassContext& context, ModuleNode& node) noexcept
{
    const auto& voice = context.voices[(size_t)std::clamp (node.voiceIndex, 0, 15)];
    auto& runtime = *node.runtime;
    const bool free = !voice.active;

    context.restarted = false;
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
        node.currentNoteOutputs = 0;
        node.stereoOutputs = 0;
        if (!node.heldInReset)
        {
            node.heldInReset = true;
            resetModuleState (runtime);
            node.outputValues.fill (0.0f);
        }
        return false;
    }

    node.heldInReset = false;
    return true;
}

// Every output that a cable reads late keeps its history in a ring.
void pushDelayedOutputs (GraphEngine::CompiledGraph& graph) noexcept
{
    for (const auto& delayed : graph.delayLines)
    {
        const auto& node = graph.nodes[(size_t)delayed.node];
        auto* ring = node.outputDelays[(size_t)delayed.port].get();
        if (ring == nullptr || ring->length() == 0)
            continue;
        auto sample = nodeOutputSample (node, (int)delayed.port);
        sample.value = std::isfinite (sample.value) ? sample.value : 0.0f;
        sample.second = std::isfinite (sample.second) ? sample.second : 0.0f;
        ring->samples[(size_t)ring->writePosition] = sample;
        if (++ring->writePosition >= (std::int64_t)ring->length())
            ring->writePosition = 0;
    }
}
} // namespace

void resetModuleState (GraphEngine::Runtime& runtime) noexcept
{
    runtime.resetKindState();
}

void runModulePass (ModulePassContext& context) noexcept
{
    context.buses.fill (CableSample{});

    for (auto& node : context.nodes)
    {
        if (node.stereoCapableOutputs != 0)
        {
            node.currentNoteOutputs = node.propagatedNoteOutputs;
            node.stereoOutputs = 0;
        }
        context.restarted = false;
        if (node.voices > 1 && node.runtime != nullptr && !followVoice (context, node))
            continue;
        processModuleNode (context, node);
    }

    pushDelayedOutputs (context.graph);
}
} // namespace tessivane
