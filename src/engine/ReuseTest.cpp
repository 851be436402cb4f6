#include "catalogue/Kinds.h"
#include "engine/BuildContext.h"

namespace tessivane::graph_build
{
namespace
{
using ModuleNode = GraphEngine::ModuleNode;

bool sameInputSources (const ModuleNode& a, const ModuleNode& b, int input) noexcept
{
    const bool inA = input < a.inputCount;
    const bool inB = input < b.inputCount;
    if (inA != inB)
        return false;
    return !inA || a.input (input).sameSourcesAs (b.input (input));
}

// The Pitch Shifter's latency depends on its mode: Live, Quality or Balanced.
int pitchShifterLatencyClass (const ModuleNode& node) noexcept
{
    const float mode = node.parameters[4];
    return mode >= 1.5f ? 2 : (mode >= 0.5f ? 1 : 0);
}

// Kinds whose state is shaped by what is patched into them.
bool kindConditionsHold (const ModuleNode& candidate, const ModuleNode& previous) noexcept
{
    switch (candidate.kind)
    {
        case kinds::feedbackDelay:
            return sameInputSources (candidate, previous, 0) && sameInputSources (candidate, previous, 1);
        case kinds::visualizer:
        case kinds::snapshotSwitch:
            if (candidate.inputCount != previous.inputCount)
                return false;
            for (int input = 0; input < candidate.inputCount; ++input)
                if (!sameInputSources (candidate, previous, input))
                    return false;
            return true;
        case kinds::pitchShifter:
            return pitchShifterLatencyClass (candidate) == pitchShifterLatencyClass (previous);
        default:
            return true;
    }
}
} // namespace

ReuseVerdict judgeReuse (const ModuleNode& candidate, const ModuleNode* previous, const ModuleNode* previousFirst,
                         const GraphEngine::CompiledGraph* previousGraph, int patchVoices) noexcept
{
    if (previous == nullptr || previousFirst == nullptr || previousGraph == nullptr ||
        candidate.voiceIndex >= previousFirst->voices)
        return ReuseVerdict::newRuntime;

    // An arpeggiator's collected notes live in its first voice, which therefore outlasts any change
    // of the voice layout.
    const bool arpeggiatorCore =
        candidate.kind == kinds::arpeggiator && candidate.voiceIndex == 0 && previous->kind == kinds::arpeggiator;

    if (candidate.voices > 1 && previousGraph->voices != patchVoices && !arpeggiatorCore)
        return ReuseVerdict::newRuntime;

    if (!kindConditionsHold (candidate, *previous))
        return ReuseVerdict::newRuntime;

    if (previous->kind != candidate.kind || previous->bypassed != candidate.bypassed ||
        previous->hostedPlugin != candidate.hostedPlugin)
        return ReuseVerdict::newRuntime;

    if (candidate.settings != nullptr && !candidate.settings->keepsRuntimeMadeWith (previous->settings.get()))
        return ReuseVerdict::newRuntime;

    if (previous->voices != candidate.voices && !arpeggiatorCore)
        return ReuseVerdict::newRuntime;

    // A Gate Buttons module with another number of buttons has other outputs.
    if (previous->outputCount != candidate.outputCount)
        return ReuseVerdict::newRuntime;

    return ReuseVerdict::reuse;
}
} // namespace tessivane::graph_build
