#include "engine/NodePreparation.h"

#include "catalogue/KindPositions.h"
#include "engine/BuildContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/MultiOutRouting.h"

#include <algorithm>
#include <limits>

namespace tessivane
{
namespace
{
using Traits = DisplayTraits;

// The mixers light their channels or inputs with the loudest voice, measured afresh every block.
bool metersMixerActivity (const DisplayTraits& traits) noexcept
{
    return traits.activity == Traits::Activity::mixerChannels || traits.activity == Traits::Activity::patchedInputs;
}

constexpr int visualizerHoldParameter = positions::visualizer::parameter::hold;

// Whether the module's preview record is this module's (same id, instance and kind).
bool recordHolds (const PreviewState& preview, const ModuleNode& node) noexcept
{
    if (node.placement < 0 || node.placement >= previewModuleSlots)
        return false;
    const auto& record = preview.records[(size_t)node.placement];
    return record.moduleId == node.moduleId && record.instanceToken == (std::int64_t)node.instanceToken &&
           record.kind == node.kind;
}

// The runtime serial of the node that writes a module's streams: the focus voice's for a polyphonic
// module that follows it, else voice 0's.
std::int64_t writerIdentity (const GraphEngine::CompiledGraph& graph, const ModuleNode& first, bool followsFocus,
                             std::int32_t focusVoice) noexcept
{
    int index = first.firstNode;
    if (followsFocus && first.voices > 1)
        index += std::clamp (focusVoice, 0, first.voices - 1);
    const auto& writer = graph.nodes[(size_t)index];
    return writer.runtime != nullptr ? (std::int64_t)writer.runtime->serial : 0;
}

// Claims the streams the module draws this block and releases those it no longer draws. Voice 0 only,
// and only while the editor wants display data.
void handleDisplayStreams (const GraphEngine::CompiledGraph& graph, ModuleNode& node, const DisplayTraits& traits,
                           PreviewState& preview, bool wantedBefore, const BlockPreparation& block) noexcept
{
    if (node.placement < 0 || node.placement >= previewModuleSlots)
        return;
    const auto slot = (size_t)node.placement;
    const auto token = (std::int64_t)node.instanceToken;
    auto& display = node.display;

    auto& single = preview.streams[slot];
    if (!wantedBefore)
        releaseDisplayStream (single);
    if ((display.streamMask & 2) != 0 && traits.singleStream)
        claimDisplayStream (single, node.moduleId, token,
                            writerIdentity (graph, node, node.voices > 1, block.focusVoice));
    else
        releaseDisplayStream (single);

    std::int32_t group = 0;
    const bool holding = recordHolds (preview, node);
    bool visualizerHolds = false;
    if (!node.bypassed)
    {
        if (traits.waveform)
        {
            if (node.parameters[visualizerHoldParameter] < 0.5f)
                group = (display.streamMask >> 2) & 0b111111;
            else
                visualizerHolds = holding;
        }
        else if ((display.streamMask & (1 << 9)) != 0)
            group = traits.analyserStreams;
    }
    display.groupStreams = group;

    const bool drawsGroup = traits.waveform || traits.analyserStreams != 0;
    if (!drawsGroup && holding && wantedBefore)
        return;
    // A waveform is drawn from every voice's streams; an analyser follows the focus voice.
    const bool followsFocus = !traits.waveform;
    for (int k = 0; k < streamGroupSize; ++k)
    {
        auto& stream = preview.groupStreams[slot][(size_t)k];
        if (!wantedBefore)
            releaseDisplayStream (stream);
        if ((group & (1 << k)) != 0)
            claimDisplayStream (stream, node.moduleId, token,
                                writerIdentity (graph, node, followsFocus, block.focusVoice));
        else if (!(visualizerHolds && stream.ownerId == node.moduleId && stream.ownerToken == token))
            releaseDisplayStream (stream);
    }
}

// The slot's streams go to the node that writes them this block: the voice `writerIdentity` names.
void pointAtStreams (ModuleNode& node, const DisplayTraits& traits, PreviewState* preview,
                     const BlockPreparation& block) noexcept
{
    auto& display = node.display;
    display.stream = display.group = nullptr;
    display.writer = node.runtime != nullptr ? (std::int64_t)node.runtime->serial : 0;
    if (preview == nullptr || !block.displayWanted || node.placement < 0 || node.placement >= previewModuleSlots)
        return;
    const auto writes = [&node, &block] (bool followsFocus) noexcept
    {
        const int voice = followsFocus && node.voices > 1 ? std::clamp (block.focusVoice, 0, node.voices - 1) : 0;
        return node.voiceIndex == voice;
    };
    const auto slot = (size_t)node.placement;
    if (display.singleStream && writes (true))
        display.stream = &preview->streams[slot];
    if (display.groupStreams != 0 && writes (!traits.waveform))
        display.group = preview->groupStreams[slot].data();
}

// The tempo the node's synced values were computed for follows the block's tempo.
void refreshSync (ModuleNode& node, double tempo) noexcept
{
    const int syncIndex = syncParameterIndex (node.kind);
    if (syncIndex >= 0 && syncIndex + 1 < maxParametersPerModule)
        refreshSyncState (node.sync, node.parameters.data(), syncIndex, tempo);
    else
        node.sync.lastTempo = tempo;
}

// prepareGeneric while no editor wants display data: nothing is shown or metered, so the display
// fields take their resting values without the lookups.
void prepareUnshown (GraphEngine::CompiledGraph& graph, ModuleNode& node, const BlockPreparation& block) noexcept
{
    auto& display = node.display;
    // A node that rested in the block before rests as it did: what it would write again is what it
    // holds, and its peaks and meters are read only once a display is wanted (which restarts them).
    if (display.resting)
    {
        if (node.sync.needsRefresh (block.transport.blockTempo))
            refreshSync (node, block.transport.blockTempo);
        return;
    }
    display.streamMask = 0;
    display.outputMask = 0;
    const bool firstVoice = node.voiceIndex == 0 || node.firstNode < 0 || node.firstNode >= (int)graph.nodes.size();
    if (!firstVoice)
        display.groupStreams = graph.nodes[(size_t)node.firstNode].display.groupStreams;
    display.hadDisplay = display.hasDisplay;
    display.hasDisplay = false;
    display.singleStream = false;
    display.grainDisplay = false;
    display.hasBusMeters = false;
    display.stream = display.group = nullptr;
    display.writer = node.runtime != nullptr ? (std::int64_t)node.runtime->serial : 0;
    if (node.sync.needsRefresh (block.transport.blockTempo))
        refreshSync (node, block.transport.blockTempo);
    display.peaks.fill (0.0f);
    display.sumSquares.fill (0.0);
    if (display.meters)
        display.meters->count = 0;
    node.guardedOutputs = node.cabledOutputs;
    display.resting = !display.hadDisplay;
}

// Values every kind has, before the kind's own preparation.
void prepareGeneric (GraphEngine::CompiledGraph& graph, ModuleNode& node, const KindProcessor& row,
                     const BlockPreparation& block, const NodePreparationInputs& inputs,
                     bool& multiOutMetering) noexcept
{
    if (!block.displayWanted || inputs.preview == nullptr)
    {
        prepareUnshown (graph, node, block);
        return;
    }
    auto& display = node.display;
    display.resting = false;
    const bool firstVoice = node.voiceIndex == 0 || node.firstNode < 0 || node.firstNode >= (int)graph.nodes.size();

    // What the editor wants of the module; the other voices take their voice 0's masks.
    if (firstVoice)
    {
        const auto masks = displayMasksFor (inputs.directory, inputs.preview, node.moduleId,
                                            (std::int64_t)node.instanceToken, node.kind, node.placement);
        display.streamMask = masks.streamMask;
        display.outputMask = masks.outputMask;
        if (block.displayWanted && inputs.preview != nullptr)
            handleDisplayStreams (graph, node, row.display, *inputs.preview, inputs.directory.displayWantedBefore(),
                                  block);
    }
    else
    {
        const auto& first = graph.nodes[(size_t)node.firstNode].display;
        display.streamMask = first.streamMask;
        display.outputMask = first.outputMask;
        display.groupStreams = first.groupStreams;
    }

    display.hadDisplay = display.hasDisplay;
    display.hasDisplay = (display.streamMask & 1) != 0;
    // The metered outputs are read too.
    node.guardedOutputs = node.cabledOutputs | (display.outputMask & ~NodeDisplay::busMeterBit);
    display.singleStream = (display.streamMask & 2) != 0 && row.display.singleStream;
    display.grainDisplay = false;
    pointAtStreams (node, row.display, inputs.preview, block);
    // The output modules meter their buses also while the editor asks only for the bus meters.
    const auto busMeters = row.display.busMeters;
    const bool outputMeters = busMeters == Traits::BusMeters::stereoBus || busMeters == Traits::BusMeters::outputBuses;
    display.hasBusMeters = display.hasDisplay || (outputMeters && (display.outputMask & NodeDisplay::busMeterBit) != 0);

    if (busMeters == Traits::BusMeters::outputBuses && display.hasBusMeters && display.meters)
    {
        display.meters->busPeaks.fill (0.0f);
        display.meters->busSumSquares.fill (0.0);
        for (std::int32_t i = 0; i < block.buses.presentCount; ++i)
            multiOutMetering = multiOutMetering || multiOutRoutesTo (node, block.buses.present[(size_t)i]);
    }

    if (node.sync.needsRefresh (block.transport.blockTempo))
        refreshSync (node, block.transport.blockTempo);

    if (display.hasDisplay && node.runtime != nullptr)
    {
        if (row.stereoEffectKind)
            std::copy_n (node.parameters.begin(), 8, node.runtime->liveValues.begin());
        if (metersMixerActivity (row.display))
            node.runtime->activity.fill (0.0f);
    }

    display.peaks.fill (0.0f);
    display.sumSquares.fill (0.0);
    if (!display.meters)
        return;
    display.meters->restart (display.outputMask & ~NodeDisplay::busMeterBit, node.outputCount);
    if (display.meters->count > 0 && graph.meteredNodes.size() < graph.meteredNodes.capacity())
        graph.meteredNodes.push_back (&node);
}
} // namespace

void retargetEffectLevel (NodeRuntime& runtime, float gain) noexcept
{
    auto& ramp = runtime.effectSmoother;
    if (!runtime.effectLevelStarted)
    {
        ramp.setCurrentAndTargetValue (gain);
        runtime.effectLevelStarted = true;
    }
    else if (rampTargetsDiffer (gain, ramp.getTargetValue()))
        ramp.setTargetValue (gain);
}

namespace
{
// The kind's own work on its node before the block, as the build listed it.
void runBlockHooks (const GraphEngine::CompiledGraph::BlockHooks& hooks, const BlockPreparation& block) noexcept
{
    auto& node = *hooks.node;
    if (hooks.retargetsLevel)
        retargetEffectLevel (*node.runtime, node.outputGain);
    if (hooks.refreshParameters != nullptr)
        hooks.refreshParameters (block, node);
    if (hooks.prepareBlock != nullptr)
        hooks.prepareBlock (block, node);
}
} // namespace

bool prepareNodesForBlock (GraphEngine::CompiledGraph& graph, const BlockPreparation& block,
                           const NodePreparationInputs& inputs) noexcept
{
    graph.meteredNodes.clear();
    const bool unshown = !block.displayWanted || inputs.preview == nullptr;
    const double tempo = block.transport.blockTempo;
    // Every node rested in the block before without a display, at this tempo: the generic preparation
    // would leave every node as it is, and only the kinds' own work before the block remains.
    if (unshown && graph.restingTempo == tempo)
    {
        for (const auto& hooks : graph.blockHooks)
            runBlockHooks (hooks, block);
        return false;
    }

    bool multiOutMetering = false;
    bool everyNodeRests = unshown;
    // Each node's hooks run right after its generic preparation (the list is in processing order).
    auto hooks = graph.blockHooks.cbegin();
    const auto hooksEnd = graph.blockHooks.cend();
    for (auto& node : graph.nodes)
    {
        prepareGeneric (graph, node, inputs.processors[node.kind], block, inputs, multiOutMetering);
        if (hooks != hooksEnd && hooks->node == &node)
            runBlockHooks (*hooks++, block);
        everyNodeRests = everyNodeRests && node.display.resting;
    }
    graph.restingTempo = everyNodeRests ? tempo : std::numeric_limits<double>::quiet_NaN();
    return multiOutMetering;
}

void runCoefficientStep (ModuleNode& node, const BlockPreparation& block, const ProcessorTable& processors) noexcept
{
    const double tempo = block.transport.blockTempo;
    GraphEngine::updateModuleCoefficients (node);
    refreshSync (node, tempo);
    if (const auto refresh = processors[node.kind].refreshParameters)
        refresh (block, node);
}
} // namespace tessivane
