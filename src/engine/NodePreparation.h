#pragma once

#include "engine/CompiledGraph.h"
#include "engine/DisplayStreams.h"
#include "engine/interface/BlockContext.h"

// The block-rate preparation of every node before the block's first sample: the part every kind
// shares, then each kind's own hooks (KindProcessor::refreshParameters for the stereo effects, then
// prepareBlock). Audio thread.
namespace tessivane
{
struct NodePreparationInputs
{
    PreviewState* preview = nullptr;
    const PreviewDirectoryCache& directory;
    const ProcessorTable& processors;
};

// Prepares every node of `graph` in node order and refills the graph's metered-node list. Returns the
// block's Multi Out metering flag: an Audio Multi Out whose bus meters are wanted routes to a bus.
bool prepareNodesForBlock (GraphEngine::CompiledGraph& graph, const BlockPreparation& block,
                           const NodePreparationInputs& inputs) noexcept;

// The generic part of a snapshot morph's coefficient step for a node whose parameters moved: derived
// values and the sync state at the block's tempo, then the kind's refreshParameters.
void runCoefficientStep (ModuleNode& node, const BlockPreparation& block, const ProcessorTable& processors) noexcept;

// Retargets the stereo stage's output-level ramp to `gain`: the first target is taken at once.
void retargetEffectLevel (NodeRuntime& runtime, float gain) noexcept;
} // namespace tessivane
