/*
 * Starts a snapshot morph when one compiled graph takes over from another, then steps it run by
 * run. beginMorph asks the clock how the hand-over goes and carries gliding parameters across;
 * stepMorph turns the same clock, block.morph, into per-sample fractions.
 */
#include "engine/BlockRenderer.h"

#include "engine/SnapshotMorph.h"

namespace tessivane
{
void BlockRenderer::beginMorph (GraphEngine::CompiledGraph* previous, GraphEngine::CompiledGraph& next) noexcept
{
    using HandOver = SnapshotMorphClock::HandOver;
    auto& clock = block.morph;
    const auto handOver = clock.beginHandOver (previous != nullptr, (std::int64_t)next.morphSerial, next.morphTimeMs,
                                               previous != nullptr ? previous->morphTimeMs : 0.0f, engine.rate);
    if (handOver == HandOver::carryNew || handOver == HandOver::instant)
        engine.morphTaken.store (next.morphSerial);
    if (handOver == HandOver::instant)
    {
        // No time to glide: the new values hold at once, and smoothing of them is skipped.
        for (const auto index : next.morphingNodes)
            if (auto* morph = next.nodes[(size_t)index].morph.get())
                morph->inProgress = morph->mask;
        return;
    }
    if (handOver == HandOver::nothing || previous == nullptr || !clock.isRunning())
        return;

    const bool continuing = handOver != HandOver::carryNew;
    const bool any =
        carryMorphOver (previous->nodes, previous->nodesByModule, next.nodes, next.morphingNodes, continuing,
                        [] (ModuleNode& node) { GraphEngine::updateModuleCoefficients (node); });
    // With no parameter carried over there is nothing to glide, so the clock stops and stepMorph
    // returns null.
    if (!any)
        clock.cancel();
}

// The result points at the shared morphRun, which the next call with a running clock overwrites.
// count must not exceed maxRunLength, the size of its arrays.
const MorphRun* BlockRenderer::stepMorph (int count) noexcept
{
    auto& clock = block.morph;
    if (!clock.isRunning())
        return nullptr;
    for (int position = 0; position < count; ++position)
    {
        const auto step = clock.nextSample();
        morphRun.fraction[(size_t)position] = step.fraction;
        morphRun.coefficientsDue[(size_t)position] = step.coefficientsDue;
    }
    return &morphRun;
}
} // namespace tessivane
