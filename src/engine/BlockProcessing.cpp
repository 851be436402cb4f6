#include "engine/BlockRenderer.h"

#include "base/FiniteValues.h"
#include "catalogue/Kinds.h"
#include "engine/MidiEventCheck.h"
#include "engine/NodePreparation.h"
#include "engine/OutputMeters.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
using CompiledGraph = GraphEngine::CompiledGraph;

// One host channel over a run, non-finite samples as 0; silence for a missing channel.
void readInputChannel (float* __restrict run, const float* __restrict channel, int start, int count) noexcept
{
    if (channel == nullptr)
    {
        std::fill_n (run, count, 0.0f);
        return;
    }
    for (int position = 0; position < count; ++position)
        run[position] = finiteOrZero (channel[start + position]);
}

void readInputPair (StereoRun& run, const float* left, const float* right, int start, int count) noexcept
{
    readInputChannel (run.left.data(), left, start, count);
    readInputChannel (run.right.data(), right, start, count);
}

// The wet ramp's values over a run; without a ramp they stay at 1, as the block filled them.
void readWetRamp (std::array<float, (size_t)maxRunLength>& wet, LinearRamp* ramp, int count) noexcept
{
    if (ramp == nullptr)
        return;
    if (ramp->steps == 0)
    {
        std::fill_n (wet.begin(), count, ramp->advance());
        return;
    }
    for (int position = 0; position < count; ++position)
        wet[(size_t)position] = ramp->advance();
}

// The main input as the patch's delayed output hears it: through rings as long as the graph's total
// latency (read before write), or the input itself when the graph has none.
void alignDryInput (CompiledGraph& graph, HostInputRuns& host, int count) noexcept
{
    auto* left = graph.mainInputDelays[0].get();
    auto* right = graph.mainInputDelays[1].get();
    host.mainDelayed = left != nullptr && right != nullptr && left->length() != 0 && right->length() != 0;
    if (!host.mainDelayed)
        return;

    const auto pass = [] (HostAlignmentDelay<float>& ring, float value) noexcept
    {
        auto& slot = ring.samples[(size_t)ring.writePosition];
        const float delayed = slot;
        slot = value;
        if (++ring.writePosition >= (std::int64_t)ring.length())
            ring.writePosition = 0;
        return delayed;
    };
    for (int position = 0; position < count; ++position)
    {
        host.delayedMain.left[(size_t)position] = pass (*left, host.main.left[(size_t)position]);
        host.delayedMain.right[(size_t)position] = pass (*right, host.main.right[(size_t)position]);
    }
}

// The run's host inputs, and the main input aligned with the patch's latency. The main input is read
// only where something hears it: an Audio Input, the effect's dry path (its Audio Outputs' mix, the wet
// ramp) or the rings that align it; without them it is never copied.
void readHostInputs (CompiledGraph& graph, HostInputRuns& host, const BlockInputs& inputs, int start, int count,
                     bool effect) noexcept
{
    // Only a Sidechain Input reads the sidechain: without one it is never copied.
    if (graph.hearsSidechain)
        readInputPair (host.sidechain, inputs.sidechainLeft, inputs.sidechainRight, start, count);
    const bool aligned = graph.mainInputDelays[0] != nullptr || graph.mainInputDelays[1] != nullptr;
    if (!(graph.hearsMainInput || effect || inputs.wetRamp != nullptr || aligned))
    {
        host.mainDelayed = false;
        return;
    }
    readInputPair (host.main, inputs.mainLeft, inputs.mainRight, start, count);
    alignDryInput (graph, host, count);
}
} // namespace

void GraphEngine::process (juce::AudioBuffer<float>& output, const juce::MidiBuffer& midi, int midiChannelFilter,
                           PreviewState* preview, const HostTransport& transport, const BlockInputs& inputs,
                           const ExtraOutputChannels& extraOutputs, juce::MidiBuffer* midiOutput, bool midiOutputLive,
                           SnapshotRecallExchange& recall) noexcept TESSIVANE_NONBLOCKING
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

void GraphEngine::releaseMidiOutputNotes (juce::MidiBuffer& output) noexcept
{
    if (block.midiNotes.anySent())
    {
        block.midiNotes.beginBlock();
        emitNoteOffs (block.midiNotes, output, 0);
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
        block.gesturesTaken = false;
        block.padTapsTaken = 0;
    }

    // MIDI Out modules say again in every block which notes they want held.
    if (args.midiOutput != nullptr)
        block.midiNotes.beginBlock();

    takePendingGraph();

    auto* graph = engine.current;
    if (graph == nullptr || length < 1 || graph == block.failedGraph)
    {
        releaseMidiOutputNotes();
        silence();
        return;
    }

    // Calls that most blocks have nothing for are asked for here, without the call.
    if (graph->deviceMotion)
        readMotion (*graph);
    // A different editor (or none) counts as a change of graph for the display data.
    if (block.directory.refresh (args.preview))
        block.graphChanged = true;
    const auto buses = outputBusTargets (args.output, args.extraOutputs);
    applyMidiSettings();
    if (refreshExternalTuning (engine.externalTuning, engine.mtsEspClient, graph->mtsEsp, engine.mpeZone.enabled))
        engine.noteRouter.publishNotes();
    if (block.postedSince (block.wheelPostingsSeen))
        takeWheels();

    block.transport = beginBlockTransport (block.transportMemory, args.transport, graph->tempo, engine.rate, length);
    // Most blocks bring no tap, and skip the search over the nodes and its set-up.
    if (block.padTapsTaken > 0)
        deliverPadTaps (*graph);
    const auto preparation = preparationFor (buses);
    prepareNodes (*graph, preparation);

    if (block.faultForTesting != nullptr)
        block.faultForTesting();

    renderSamples (*graph, buses, preparation);
    if (engine.mpeZone.enabled)
        keepMpeLayoutFromInput();

    if (!offline && block.crossfade.isRunning())
        block.crossfade.apply (buses, length);
    block.crossfade.holdLastValues (buses, length);
    block.graphChanged = false;
    block.graphTaken = false;
    if (args.preview != nullptr)
        publishPreview (*graph, buses);
}

void BlockRenderer::renderSamples (CompiledGraph& graph, const OutputBusTargets& buses,
                                   const BlockPreparation& preparation)
{
    const auto& inputs = args.inputs;
    BlockContext context{graph.nodes, engine.voices,        block.transport, block.buses, block.hostInputs,
                         engine.rate, engine.engineEdition, offline,         length};
    context.previousRunEnd = graph.previousRunEnd;
    context.midi = &args.midi;
    context.host = &args.transport;
    graph.snapshotSlots.follow (args.recall.usedSlotMask);
    context.recall = &args.recall;
    context.snapshotSlots = &graph.snapshotSlots;
    // While MIDI output runs, every sample renders alone, so note-ons and note-offs go out at the sample
    // whose gates asked for them.
    auto& midiNotes = block.midiNotes;
    const bool midiOutputRuns =
        args.midiOutput != nullptr && ((args.midiOutputLive && graph.midiOutActive) || midiNotes.anySent());
    context.midiOutputNotes = args.midiOutput != nullptr && args.midiOutputLive ? &midiNotes : nullptr;
    const auto& controllers = engine.midiInput.channelControllers();
    context.notes = {engine.mpeZone.enabled, channelKey,
                     &graph.tuningOffsets,   &controllers.modulation,
                     &controllers.pressure,  &graph.noteFrequencies};
    if (engine.externalTuning.active)
    {
        context.notes.channelTuningOffsets = &engine.externalTuning.offsets;
        context.notes.channelNoteFrequencies = &engine.externalTuning.frequencies;
    }

    BusWriteSettings write;
    write.noClip = inputs.noClip;
    write.hasWetRamp = inputs.wetRamp != nullptr;
    // Read only with a wet ramp (which fills it every run) or while a Multi Out meters a bus.
    std::array<float, (size_t)maxRunLength> wet;
    if (write.hasWetRamp || block.multiOutMetering)
        wet.fill (1.0f);
    // What the Audio Multi Out's bus-channel meters see of each sample: the output-gain ramp (a copy:
    // the processor advances its own), the wet value and the gain factor, while one meters a bus (only
    // then is it read, and every run fills it first).
    std::array<float, (size_t)maxRunLength> meterGain;
    LinearRamp outputGain;
    outputGain.jumpTo (1.0f);
    if (inputs.outputGainRamp != nullptr)
        outputGain = *inputs.outputGainRamp;
    context.busMeterGain = block.multiOutMetering ? meterGain.data() : nullptr;

    // Runs end at MIDI events. Voice nodes follow the voice records, which change only with MIDI (or
    // with a new graph) and settle one sample after a change: a voice node that has not yet taken its
    // voice's note reads as idle to its readers until it has rendered once, so that sample runs alone.
    const bool voiceNodes = graph.voices > 1;
    block.transport.startBeats = block.transportMemory.beatAccumulator;
    advanceBeatAccumulator (block.transportMemory, block.transport.beatsPerSample * (double)length);
    for (int start = 0; start < length;)
    {
        const bool midiArrived = nextEvent != args.midi.cend() && handleMidiUpTo (start);
        const bool voicesSettle = voiceNodes && refreshVoiceActivity (graph);
        int end = std::min ({length, start + block.longestRun, std::max (nextEventPosition(), start + 1)});
        if ((voiceNodes && (voicesSettle || midiArrived)) || midiOutputRuns)
            end = start + 1;
        const int count = end - start;

        context.focusVoice = block.focusVoice;
        context.runStart = start;
        context.runLength = count;
        readHostInputs (graph, block.hostInputs, inputs, start, count, engine.engineEdition == Edition::effect);
        readWetRamp (wet, inputs.wetRamp, count);
        if (block.multiOutMetering)
            for (int position = 0; position < count; ++position)
                meterGain[(size_t)position] = outputGain.advance() * wet[(size_t)position] * inputs.gainFactor;
        if (context.midiOutputNotes != nullptr)
            context.midiOutputNotes->beginSample();
        runModulePass (context, graph, block.morph.isRunning() ? stepMorph (count) : nullptr, preparation,
                       engine.processorTable);
        if (!graph.meteredNodes.empty())
            meterRun (graph, count);
        if (midiOutputRuns)
            emitNoteOffs (midiNotes, *args.midiOutput, start);

        writeOutputBusRun (buses, block.buses, start, count, wet.data(), block.hostInputs.alignedMain(), write);
        start = end;
    }
    graph.previousRunEnd = context.previousRunEnd;
    block.randomValuesChanged = block.randomValuesChanged || context.randomValuesChanged;
}

int BlockRenderer::nextEventPosition() const noexcept
{
    return nextEvent != args.midi.cend() ? (*nextEvent).samplePosition : length;
}

bool BlockRenderer::handleMidiUpTo (int sampleIndex) noexcept
{
    bool any = false;
    const auto end = args.midi.cend();
    for (; nextEvent != end; ++nextEvent)
    {
        const auto event = *nextEvent;
        if (event.samplePosition > sampleIndex)
            break;
        any = true;
        if (isInterpretableMidiEvent (event.data, event.numBytes))
            engine.midiInput.handle (event.data, event.numBytes, channelKey);
    }
    return any;
}

bool BlockRenderer::refreshVoiceActivity (CompiledGraph& graph) noexcept
{
    bool settling = false;
    for (const auto& entry : graph.voiceNodes)
    {
        const auto& voice = engine.voices[(size_t)entry.voice];
        const bool behind = entry.runtime->lastNoteSerial != voice.serial;
        entry.node->voiceInactive = voice.released || behind;
        settling |= behind;
    }
    return settling;
}

void BlockRenderer::takeMailboxes() noexcept
{
    // Most blocks find nothing posted: the mailboxes hold what they held, and what an earlier block
    // took has acted.
    if (!block.postedSince (block.mailboxPostingsSeen))
    {
        if (block.gesturesTaken)
            block.gestures = {};
        block.gesturesTaken = false;
        block.padTapsTaken = 0;
        return;
    }
    block.gesturesTaken = true;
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
            if (node.moduleId != tap.moduleId || node.instanceToken != tap.token || node.bypassed)
                continue;
            const auto takePadTap = engine.processorTable[node.kind].takePadTap;
            // A polyphonic drum plays the click on the voice that last received a note.
            const bool playsTap = node.voices > 1 ? node.voiceIndex == block.focusVoice : node.voiceIndex == 0;
            if (takePadTap != nullptr && playsTap)
                takePadTap (node, tap.variant != 0);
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
        (void)block.motion.tryCopy (block.motionCopy); // while the exchange is busy the last reading stays
}

BlockPreparation BlockRenderer::preparationFor (const OutputBusTargets& buses) const noexcept
{
    BlockPreparation preparation{buses, block.transport, block.gestures, block.motionCopy};
    preparation.edition = engine.engineEdition;
    preparation.sampleRate = engine.rate;
    preparation.blockLength = length;
    preparation.nonRealtime = offline;
    preparation.quality = engine.renderQuality.load();
    preparation.focusVoice = block.focusVoice;
    preparation.displayWanted = args.preview != nullptr && args.preview->displayWanted.load() != 0;
    preparation.graphTaken = block.graphTaken;
    return preparation;
}

void BlockRenderer::prepareNodes (CompiledGraph& graph, const BlockPreparation& preparation) noexcept
{
    block.multiOutMetering =
        prepareNodesForBlock (graph, preparation, {args.preview, block.directory, engine.processorTable});
}

void BlockRenderer::releaseMidiOutputNotes() noexcept
{
    if (args.midiOutput != nullptr)
        engine.releaseMidiOutputNotes (*args.midiOutput);
}

void BlockRenderer::silence() noexcept
{
    clearOutputBuses (args.output, args.extraOutputs, length);
    dropPadTaps();
    block.publisher.skipBlock();
    if (args.preview != nullptr && !block.morph.isRunning())
        PreviewPublisher::publishMorphWord (*args.preview, 0);
}

void BlockRenderer::recoverFromFailure() noexcept
{
    silence();
    // The streams the failed block claimed would otherwise stay hidden from the editor.
    if (args.preview != nullptr)
        closeClaimedStreams (*args.preview);
    // The next graph starts from this silence, not from what played before the failure.
    block.crossfade.reset();
    // A run cut short left its bus sums uncleared.
    block.buses = {};
    block.failedGraph = engine.current;
    block.failedBlocks.fetch_add (1);
}
} // namespace tessivane
