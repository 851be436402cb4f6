#include "engine/BuildContext.h"

namespace tessivane::graph_build
{
using ModuleNode = GraphEngine::ModuleNode;

ReuseVerdict judgeReuse (const ModuleNode& candidate, const ModuleNode* previous, const ModuleNode* previousFirst,
                         const GraphEngine::CompiledGraph* previousGraph, int patchVoices,
                         const KindProcessor& row) noexcept
{
    if (previous == nullptr || previousFirst == nullptr || previousGraph == nullptr ||
        candidate.voiceIndex >= previousFirst->voices)
        return ReuseVerdict::newRuntime;

    // An arpeggiator's collected notes live in its first voice, which therefore outlasts any change
    // of the voice layout.
    const bool arpeggiatorCore = row.arpeggiates && candidate.voiceIndex == 0 && previous->kind == candidate.kind;

    if (candidate.voices > 1 && previousGraph->voices != patchVoices && !arpeggiatorCore)
        return ReuseVerdict::newRuntime;

    if (row.keepsRuntime != nullptr && !row.keepsRuntime (candidate, *previous))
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
