#include "engine/BlockRenderer.h"

#include "engine/MidiEventCheck.h"
#include "modules/dsp/FiniteValues.h"
#include "modules/routing/AudioPorts.h"

#include <cmath>

namespace tessivane
{
namespace
{
using CompiledGraph = GraphEngine::CompiledGraph;

float inputSample (const float* channel, int index) noexcept
{
    if (channel == nullptr)
        return 0.0f;
    return finiteOrZero (channel[index]);
}

bool isDrumPadKind (Kind kind) noexcept
{
    return kind == 45 || kind == 46 || kind == 47 || kind == 63;
}

// The main input as the patch's delayed output hears it: through rings as long as the graph's total
// latency (read before write), or unchanged when the graph has none.
CableSample alignDryInput (CompiledGraph& graph, CableSample input) noexcept
{
    auto* left = graph.mainInputDelays[0].get();
    auto* right = graph.mainInputDelays[1].get();
    if (left == nullptr || right == nullptr || left->length() == 0 || right->length() == 0)
        return input;

    const auto pass = [] (HostAlignmentDelay<float>& ring, float value) noexcept
    {
        auto& slot = ring.samples[(size_t)ring.writePosition];
        const float delayed = slot;
        slot = value;
        if (++ring.writePosition >= (std::int64_t)ring.length())
            ring.writePosition = 0;
        return delayed;
    };
    return {pass (*left, input.value), pass (*right, input.second), false};
}
} // namespace

void GraphEngine::process (juce::AudioBuffer<float>& output, const juce::MidiBuffer& midi, int midiChannelFilter,
                           PreviewState* preview, const HostTransport& transport, const BlockInputs& inputs,
                           const ExtraOutputChannels& extraOutputs, juce::MidiBuffer* midiOutput, bool midiOutputLive,
                           SnapshotRecallExchange& recall) noexcept
{
    // Flush denormals for the whole block; the caller's floating-point state comes back on every exit.
    const juce::ScopedNoDenormals noDenormals;

    BlockRenderer renderer (*this, {output, midi, midiChannelFilter, preview, transport, inputs, extraOutputs,
                                    midiOutput, midiOutputLive, recall});
    try
    {
        renderer.render();
    }
    catch (...)
    {
        renderer.recoverFromFailure();
    }
}

BlockRenderer::BlockRenderer (GraphEngine& engineToRender, const Arguments& blockArguments) noexcept
    : engine (engineToRender)
    , block (engineToRender.block)
    , args (blockArguments)
    , length (blockArguments.output.getNumSamples())
    , offline (blockArguments.transport.nonRealtime)
    , nextEvent (blockArguments.midi.cbegin())
{
}

void BlockRenderer::render()
{
    if (length >= 1)
        takeMailboxes();
    else
    {
        block.gestures = {};
        block.padTapsTaken = 0;
    }

    takePendingGraph();

    auto* graph = engine.current;
    if (graph == nullptr || length < 1 || graph == block.failedGraph)
    {
        silence();
        return;
    }

    readMotion (*graph);
    const auto buses = outputBusTargets (args.output, args.extraOutputs);
    applyMidiSettings();
    if (refreshExternalTuning (engine.externalTuning, engine.mtsEspClient, graph->mtsEsp, engine.mpeZone.enabled))
        engine.noteRouter.publishNotes();
    takeWheels();

    block.transport = beginBlockTransport (block.transportMemory, args.transport, graph->tempo, engine.rate, length);
    deliverPadTaps (*graph);
    prepareNodes (*graph, buses);

    if (block.faultForTesting != nullptr)
        block.faultForTesting();

    renderSamples (*graph, buses);

    if (!offline)
        block.crossfade.apply (buses, length);
    block.crossfade.holdLastValues (buses, length);
    block.graphChanged = false;
}

void BlockRenderer::renderSamples (CompiledGraph& graph, const OutputBusTargets& buses)
{
    const auto& inputs = args.inputs;
    ModulePassContext context{graph,       graph.nodes, engine.voices,        block.gestures, block.transport,
                              block.buses, engine.rate, engine.engineEdition, offline};

    BusWriteSettings write;
    write.noClip = inputs.noClip;
    write.hasWetRamp = inputs.wetRamp != nullptr;

    for (int i = 0; i < length; ++i)
    {
        const CableSample main{inputSample (inputs.mainLeft, i), inputSample (inputs.mainRight, i), false};
        context.mainInput = main;
        context.sidechainInput = {inputSample (inputs.sidechainLeft, i), inputSample (inputs.sidechainRight, i), false};
        context.alignedDry = alignDryInput (graph, main);

        context.sampleIndex = i;
        context.lastSample = i == length - 1;
        context.position = block.transport.positionAt (i);
        context.transportJump = i == 0 && block.transport.transportJump;
        advanceBeatAccumulator (block.transportMemory, block.transport.beatsPerSample);

        handleMidiUpTo (i);
        if (graph.voices > 1)
            refreshVoiceActivity (graph);
        context.focusVoice = block.focusVoice;

        write.wet = inputs.wetRamp != nullptr ? inputs.wetRamp->advance() : 1.0f;
        write.alignedDry = context.alignedDry;

        runModulePass (context);
        writeOutputBuses (buses, block.buses, i, write);
    }
}

void BlockRenderer::handleMidiUpTo (int sampleIndex) noexcept
{
    const auto end = args.midi.cend();
    for (; nextEvent != end; ++nextEvent)
    {
        const auto event = *nextEvent;
        if (event.samplePosition > sampleIndex)
            break;
        if (isInterpretableMidiEvent (event.data, event.numBytes))
            engine.midiInput.handle (event.data, event.numBytes, channelKey);
    }
}

void BlockRenderer::refreshVoiceActivity (CompiledGraph& graph) noexcept
{
    for (auto& node : graph.nodes)
    {
        if (node.voices < 2 || node.runtime == nullptr)
            continue;
        const auto& voice = engine.voices[(size_t)std::clamp (node.voiceIndex, 0, 15)];
        node.voiceInactive = voice.released || node.runtime->lastNoteSerial != voice.serial;
    }
}

void BlockRenderer::takeMailboxes() noexcept
{
    auto& gestures = block.gestures;
    gestures.moduleSwitch = block.switchMailbox.take();
    gestures.moduleValue = block.valueMailbox.take();
    gestures.modulePosition = block.positionMailbox.take();
    gestures.moduleReset = block.resetMailbox.take();
    block.padTapsTaken = block.padTaps.queued();
}

void BlockRenderer::dropPadTaps() noexcept
{
    block.padTaps.consume (block.padTapsTaken);
    block.padTapsTaken = 0;
}

void BlockRenderer::deliverPadTaps (CompiledGraph& graph) noexcept
{
    for (std::int32_t i = 0; i < block.padTapsTaken; ++i)
    {
        const auto& tap = block.padTaps.peek (i);
        for (auto& node : graph.nodes)
        {
            if (node.moduleId != tap.moduleId || node.instanceToken != tap.token || !isDrumPadKind (node.kind) ||
                node.bypassed || node.runtime == nullptr)
                continue;
            // A polyphonic drum plays the click on the voice that last received a note.
            const bool playsTap = node.voices > 1 ? node.voiceIndex == block.focusVoice : node.voiceIndex == 0;
            if (playsTap)
                node.runtime->pendingPadTap = tap.variant != 0 ? 2 : 1;
        }
    }
    dropPadTaps();
}

void BlockRenderer::readMotion (const CompiledGraph& graph) noexcept
{
    if (!graph.deviceMotion)
        return;
    if (offline)
        block.motionCopy = {};
    else
        block.motion.tryCopy (block.motionCopy);
}

void BlockRenderer::prepareNodes (CompiledGraph& graph, const OutputBusTargets& buses) noexcept
{
    for (auto& node : graph.nodes)
        if (isAudioPortKind (node.kind))
            prepareAudioPortNode (node, buses, engine.engineEdition);
}

void BlockRenderer::silence() noexcept
{
    clearOutputBuses (args.output, args.extraOutputs, length);
    dropPadTaps();
}

void BlockRenderer::recoverFromFailure() noexcept
{
    silence();
    // The next graph starts from this silence, not from what played before the failure.
    block.crossfade.reset();
    block.failedGraph = engine.current;
    block.failedBlocks.fetch_add (1);
}
} // namespace tessivane
