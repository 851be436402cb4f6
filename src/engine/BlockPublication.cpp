/*
 * Ends a rendered block by gathering its transport, morph and output facts into one record, which
 * goes to the publisher with views of the graph's nodes and the voices. It runs after
 * renderSamples, which stores the last run's end and the random-value flag read here.
 */
#include "engine/BlockRenderer.h"

#include <algorithm>

namespace tessivane
{
std::uint64_t BlockRenderer::morphProgressWord (const GraphEngine::CompiledGraph* graph) const noexcept
{
    if (graph == nullptr || !block.morph.isRunning())
        return 0;
    // Low 16 bits: the progress x 65534 + 1 (never 0 while a morph runs); then the snapshot slots it
    // comes from and goes to (each + 1, 0 for none) and the low 32 bits of the morph's identity.
    const double progress = std::clamp (block.morph.progress(), 0.0, 1.0);
    // No slot (-1) gives 0 and slot 3 gives 4; the clamp keeps a large slot number out of the
    // neighbouring bits.
    const auto slotBits = [] (std::int64_t slot) noexcept
    { return (std::uint64_t)std::clamp<std::int64_t> (slot + 1, 0, 0xFF); };
    // Full progress gives 65535, the most 16 bits hold. Halfway from slot 2 to slot 5 with serial
    // 7 gives 0x0000000706038000.
    return (std::uint64_t) (progress * 65534.0 + 1.0) | (slotBits (graph->morphFromSlot) << 16) |
           (slotBits (graph->morphToSlot) << 24) | ((graph->morphSerial & 0xFFFFFFFFu) << 32);
}

void BlockRenderer::publishPreview (const GraphEngine::CompiledGraph& graph, const OutputBusTargets& buses) noexcept
{
    if (args.preview == nullptr)
        return;
    PublishedBlock published;
    published.length = length;
    published.sampleRate = engine.rate;
    published.positionValid = args.transport.hostPositionValid;
    published.playing = args.transport.playing;
    published.tempo = args.transport.tempo;
    published.morphProgress = morphProgressWord (&graph);
    published.quality = engine.renderQualityValue();
    published.focusVoice = block.focusVoice;
    published.lastPosition = graph.previousRunEnd;
    // One bit per channel that has a target: channels 0 and 1 alone give 3.
    for (int channel = 0; channel < (int)buses.channels.size(); ++channel)
        if (buses.channels[(size_t)channel] != nullptr)
            published.busChannelsPresent |= 1u << channel;
    block.publisher.publish (*args.preview, published,
                             {graph.nodes, graph.sequencerNodes, engine.voices, engine.processorTable},
                             block.randomValuesChanged);
}
} // namespace tessivane
