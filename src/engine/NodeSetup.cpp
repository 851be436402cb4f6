#include "catalogue/MorphGlide.h"
#include "engine/BuildContext.h"

#include <algorithm>
#include <cmath>

namespace tessivane::graph_build
{
namespace
{
using ModuleNode = GraphEngine::ModuleNode;
using SourceRecord = GraphEngine::SourceRecord;

std::uint64_t portBit (int port) noexcept
{
    return port >= 0 && port < 64 ? std::uint64_t{1} << port : 0;
}

// Whether a cable into `input` is read by the rule of its source's signal type (the row's followed
// inputs) rather than the input's own.
bool followsSourceType (const KindProcessor& row, int input) noexcept
{
    return (row.followedInputs & portBit (input)) != 0;
}

// How the nodes of this module read one cable. Only the source voice depends on the voice; it is set
// for each voice by assignReadModes. A one-voice input combines a polyphonic source's voices by the
// record's signal type: the input's own, unless the input follows its source (inputFollowsSourceType).
ReadMode readModeFor (const ModuleNode& node, int input, const SourceRecord& record) noexcept
{
    const bool sourcePolyphonic = record.sourceVoices > 1;
    // The kind's every-voice input hears every voice even inside a polyphonic module.
    const bool readsMatchingVoice = node.voices > 1 && input != node.everyVoiceInput;
    if (record.signalType == (std::int32_t)SignalType::event)
        return sourcePolyphonic && !readsMatchingVoice ? ReadMode::gateAllVoices : ReadMode::gateVoice;
    if (!sourcePolyphonic || readsMatchingVoice)
        return ReadMode::singleVoice;
    switch ((SignalType)record.signalType)
    {
        case SignalType::audio:
            return ReadMode::combineAudio;
        case SignalType::event:
            return ReadMode::combineEvent;
        case SignalType::control:
            break;
    }
    return ReadMode::combineControl;
}

void addSourceRecords (ModuleNode& node, const BuildState& state, int position, const KindProcessor& row)
{
    const auto& entry = state.modules[(size_t)position];
    const auto& targetInputs = entry.definition->inputs;
    for (const auto& record : entry.records)
    {
        if (record.targetPort < 0 || record.targetPort >= (int)targetInputs.size())
            continue;
        const auto& source = state.modules[(size_t)record.sourcePosition];
        const auto& sourceModule = state.patch.modules[(size_t)record.sourcePosition];
        const auto& sourceOutputs = source.definition->outputs;
        const auto sourceType = record.sourcePort >= 0 && record.sourcePort < (int)sourceOutputs.size()
                                    ? sourceOutputs[(size_t)record.sourcePort].type
                                    : SignalType::control;

        SourceRecord made;
        made.sourceFirstNode = source.firstNode;
        made.sourcePort = record.sourcePort;
        made.sourceVoices = source.voices;
        made.signalType = (std::int32_t) (
            followsSourceType (row, record.targetPort) ? sourceType : targetInputs[(size_t)record.targetPort].type);
        made.sourceModuleId = sourceModule.id;
        made.sourcePortByte = (std::uint8_t)record.sourcePort;
        made.sourceVoicesByte = (std::uint8_t)source.voices;
        made.sourceToken = sourceModule.instanceToken;
        made.delay = record.delay;
        made.feedback = record.feedback;
        made.audioFeedback = record.audioFeedback;
        made.clockFromLfo = row.lfoClockInput >= 0 && record.targetPort == row.lfoClockInput &&
                            record.sourcePort == (*state.processors)[sourceModule.kind].lfoWaveOutput;

        made.readMode = readModeFor (node, record.targetPort, made);

        auto& binding = node.inputs[(size_t)record.targetPort];
        binding.maxSourceVoices = std::max (binding.maxSourceVoices, source.voices);
        binding.sources.push_back (std::move (made));
    }
}

bool inputHasCable (const ModuleNode& node, int input) noexcept
{
    return input >= 0 && input < node.inputCount && !node.input (input).sources.empty();
}

// Only continuous parameters glide, whatever the request says.
bool mayGlide (const ModuleDefinition& definition, size_t parameter) noexcept
{
    return parameter < definition.parameters.size() && glidesDuringMorph (definition.parameters[parameter]);
}

// The patch's values are the targets; the block loop moves the marked ones there from where the
// previous graph had them. The targets of the previous graph are read, never its current values, which
// belong to the audio thread.
void setUpMorphMask (ModuleNode& node, const BuildState& state, const ModuleDefinition& definition,
                     const ModuleNode* previous)
{
    std::bitset<maxParametersPerModule> mask;
    if (state.morph.has_value())
    {
        const auto found = state.morph->morphMasks.find (node.moduleId);
        if (found != state.morph->morphMasks.end())
            for (size_t i = 0; i < found->second.size() && i < mask.size(); ++i)
                mask[i] = found->second[i] && mayGlide (definition, i);
    }
    else if (const auto* before = previous != nullptr && previous->kind == node.kind ? previous->morph.get() : nullptr;
             before != nullptr && before->mask.any())
    {
        // A morph in progress keeps driving only the parameters the edit left alone.
        mask = before->mask;
        for (size_t i = 0; i < node.parameters.size(); ++i)
            if (!(before->targets[i] == node.parameters[i]))
                mask.reset (i);
    }
    // Only a node with parameters that may glide keeps a morph record.
    if (mask.none())
        return;
    auto& morph = node.morph.make();
    morph.targets = node.parameters;
    morph.mask = mask;
}

// The output meters (and the Multi Out's bus-channel meters), for a node that may be metered.
void setUpMeters (ModuleNode& node, const ModuleDefinition& definition, const KindProcessor& row)
{
    if (!definition.outputs.empty() || row.display.busMeters != DisplayTraits::BusMeters::none)
        node.display.meters.make();
}

void setUpNoteOutputs (ModuleNode& node, const ModuleDefinition& definition, const KindProcessor& row)
{
    std::uint64_t mask = 0;
    for (size_t port = 0; port < definition.outputs.size(); ++port)
        if (definition.outputs[port].noteSource)
            mask |= portBit ((int)port);

    if (node.bypassed && row.bypassedPassesNotes != nullptr && row.bypassedPassesNotes (node))
        mask = 0;

    node.noteOutputs = mask;
    node.propagatedNoteOutputs = mask;
}

// The kind's own set-up of the node, and what the node asks of the whole graph.
void takeKindSetUp (ModuleNode& node, const ModuleDefinition& definition, GraphEngine::CompiledGraph& graph,
                    const KindProcessor& row) noexcept
{
    GraphDemands demands;
    row.setUpNode (node, definition, demands);
    graph.deviceMotion = graph.deviceMotion || demands.deviceMotion;
    graph.snapshotSelectPatched = graph.snapshotSelectPatched || demands.snapshotSelectPatched;
    graph.midiOutActive = graph.midiOutActive || demands.midiOutActive;
    graph.hearsSidechain = graph.hearsSidechain || demands.hearsSidechain;
    graph.hearsMainInput = graph.hearsMainInput || demands.hearsMainInput;
}
} // namespace

void setUpNode (ModuleNode& node, BuildState& state, int position, const KindProcessor& row)
{
    const auto& module = state.patch.modules[(size_t)position];
    auto& entry = state.modules[(size_t)position];
    const auto& definition = *entry.definition;
    const auto* previous = state.previousNode (position);
    auto& graph = state.graph;

    node.moduleId = module.id;
    node.placement = graph.placedModules;
    node.instanceToken = module.instanceToken;
    node.voices = entry.voices;
    node.firstNode = (std::int32_t)graph.nodes.size();
    node.kind = module.kind;
    node.parameters = module.parameters;
    node.bypassed = module.bypassed;
    node.isArpeggiator = row.arpeggiates; // notes from it are arpeggiated downstream
    node.everyVoiceInput = row.everyVoiceInput;
    node.setInputCount ((std::int64_t)definition.inputs.size());
    addSourceRecords (node, state, position, row);

    node.hostedPlugin = module.hostedPlugin;

    node.watchedInput = row.watchedInput;
    node.watchedInputConnected = inputHasCable (node, node.watchedInput);

    setUpMorphMask (node, state, definition, previous);
    setUpMeters (node, definition, row);

    if (row.watchesConnectedInputs)
        for (int input = 0; input < (int)node.inputCount && input < 64; ++input)
            if (inputHasCable (node, input))
                node.connectedInputs |= portBit (input);
    if (row.watchesOutputsInUse)
        node.outputsInUse = entry.outputsInUse;
    node.cabledOutputs = entry.cabledOutputs;
    node.guardedOutputs = entry.cabledOutputs;

    if (row.setUpNode != nullptr)
        takeKindSetUp (node, definition, graph, row);

    GraphEngine::updateModuleCoefficients (node);

    for (int input = 0; input < (int)node.inputCount && input < (int)node.eventInputsConnected.size(); ++input)
        if (definition.inputs[(size_t)input].type == SignalType::event && inputHasCable (node, input))
        {
            node.eventInputsConnected.set ((size_t)input);
            node.eventInputEnd = input + 1;
        }

    if (row.listsConnectedInputs)
        for (int input = 0; input < (int)node.inputCount; ++input)
            if (inputHasCable (node, input))
                node.connectedInputList.push_back (input);

    setUpNoteOutputs (node, definition, row);

    if (row.refreshedAfterEdit)
        graph.sequencerNodes.push_back (node.firstNode);
}
} // namespace tessivane::graph_build
