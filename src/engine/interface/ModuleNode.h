#pragma once

#include "catalogue/SyncParameters.h"
#include "engine/interface/CableSample.h"
#include "engine/interface/HostAlignmentDelay.h"
#include "engine/interface/KindProcessor.h"
#include "engine/interface/KindSettings.h"
#include "engine/interface/MorphedParameters.h"
#include "engine/interface/NodeDisplay.h"
#include "engine/interface/RunLength.h"
#include "engine/interface/Runtime.h"
#include "model/Module.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// One voice of one module in a compiled graph, its input sockets and the cables into them.
namespace tessivane
{
class HostedPluginHandle;

// What the outputs of a node carry at one run position: the stereo pairs and the note numbers.
struct OutputMasks
{
    std::uint64_t stereo = 0;
    std::uint64_t notes = 0;
};

inline constexpr int maxNodeOutputs = 35;

// How the block loop reads a source into an input (see SourceRecord::readMode).
enum class ReadMode : std::int32_t
{
    singleVoice = 0,    // the value of one source node
    combineControl = 1, // a one-voice input reading every voice of a control source
    combineAudio = 2,   // ... of an audio source
    combineEvent = 3,   // ... of an event source into a non-event input
    gateVoice = 4,      // an event input reading one voice
    gateAllVoices = 5   // an event input of a one-voice module reading every voice
};

// One cable into an input.
struct SourceRecord
{
    std::int32_t sourceFirstNode = -1; // -1 until the source module is placed
    std::int32_t sourcePort = 0;
    std::int32_t sourceVoices = 1;
    std::int32_t signalType = 0; // 0 audio, 1 control, 2 event
    std::int32_t sourceModuleId = 0;
    std::uint8_t sourcePortByte = 0;
    std::uint8_t sourceVoicesByte = 1;
    std::uint64_t sourceToken = 0;
    std::int32_t delay = 0; // samples: latency alignment, plus one for a feedback cable
    bool carriesNotes = false;
    bool clockFromLfo = false;
    bool feedback = false;
    bool audioFeedback = false;
    ReadMode readMode = ReadMode::singleVoice;
    std::int32_t sourceVoice = 0; // added to sourceFirstNode
    std::shared_ptr<NodeRuntime::GateInput> gateInput;
    ModuleNode* sourceNode = nullptr; // a single note-carrying source, read directly
    bool skipInactive = false;        // a silent voice of the source reads as 0

    // The same cable from the same source instance.
    bool sameSourceAs (const SourceRecord& other) const noexcept
    {
        return sourceModuleId == other.sourceModuleId && sourcePort == other.sourcePort &&
               sourceVoices == other.sourceVoices && sourceToken == other.sourceToken;
    }

    // Whether a reader gets exactly what it gets from `other`: every field a reader looks at alike (the
    // source, voice, delay, hold and way of reading), and no gate state of either's own.
    [[nodiscard]] bool readsAlike (const SourceRecord& other) const noexcept
    {
        return sourceFirstNode == other.sourceFirstNode && sourcePort == other.sourcePort &&
               sourceVoices == other.sourceVoices && signalType == other.signalType && delay == other.delay &&
               carriesNotes == other.carriesNotes && clockFromLfo == other.clockFromLfo && feedback == other.feedback &&
               audioFeedback == other.audioFeedback && readMode == other.readMode && sourceVoice == other.sourceVoice &&
               sourceNode == other.sourceNode && skipInactive == other.skipInactive && gateInput == nullptr &&
               other.gateInput == nullptr;
    }
};

// The cables into one input socket and how the block loop reaches their values.
struct InputBinding
{
    std::vector<SourceRecord> sources;
    std::int32_t maxSourceVoices = 1;
    std::int32_t count = 0;               // plain sources behind `values`; 0 when read record by record
    const float* const* values = nullptr; // count pointers to source output values
    const float* value = nullptr;         // the single plain source's output value

    bool sameSourcesAs (const InputBinding& other) const noexcept
    {
        if (sources.size() != other.sources.size())
            return false;
        for (size_t i = 0; i < sources.size(); ++i)
            if (!sources[i].sameSourceAs (other.sources[i]))
                return false;
        return true;
    }
};

// One voice of one module in processing order: what the block loop needs of the module without
// looking at the patch, and the shared pointer to the voice's runtime. What the pass reads comes first
// and together, and stays small: a kind's own configuration lives in its settings (KindSettings.h), its
// processing state in the runtime, the snapshot morph's glide and the output meters out of line, and
// the node has one input binding for each input its kind has. What only the build and the block-rate
// preparation read comes last.
struct ModuleNode
{
    // What the pass touches for every node, first and together.
    KindProcessor::Process process = nullptr;             // the kind's processor; null outputs silence
    KindProcessor::ProcessVoices processVoices = nullptr; // the kind's renderer of all voices at once
    KindProcessor::SettledRun settledRun = nullptr;       // the kind's answer for a run it may skip
    float* lanes = nullptr;                               // outputCount x 2 lanes of maxRunLength samples
    OutputMasks* masks = nullptr;                         // maxRunLength entries
    std::shared_ptr<NodeRuntime> runtime;
    std::int32_t outputCount = 0;
    std::int32_t voiceIndex = 0;
    std::int32_t voices = 1;
    Kind kind = 0;
    bool bypassed = false;
    bool voiceInactive = false;
    bool heldInReset = false; // an idle voice that was reset once
    bool isArpeggiator = false;
    // The last run was skipped as settled (KindProcessor::SettledRun): positions 0 .. restedTo - 1 of both
    // lanes of each output it wrote (bit k of restedOutputs for output k) hold the one value the output
    // held over it; `silentRun` when it wrote every output and each held +0.
    bool restedRun = false;
    bool silentRun = false;
    std::int32_t restedTo = 0;
    std::uint64_t restedOutputs = 0;
    // Counts the runs of a node whose kind can settle that did not rest on the values of the run before
    // (rendered, or rested on others): while it stands, its outputs and state have not moved.
    std::uint64_t movedRuns = 0;
    std::int8_t outputLevelParameter = -1; // from the kind's row: the parameter outputGain follows
    std::int8_t everyVoiceInput = -1;      // from the kind's row (KindProcessor::everyVoiceInput)
    // What the outputs carry (see CableReaders.h): the outputs that may carry stereo pairs; those that
    // do and those that carry notes as the last sample left them. That is what they carry over the
    // whole run, unless the node changed it inside the run (`shapeVaries`): then `masks` holds it by
    // run position, filled up to `shapeFilledTo` (see OutputLanes.h).
    std::uint64_t stereoCapableOutputs = 0;
    std::uint64_t stereoOutputs = 0;
    std::uint64_t currentNoteOutputs = 0;
    std::uint64_t noteOutputs = 0;
    std::uint64_t propagatedNoteOutputs = 0;
    bool shapeVaries = false;
    std::int32_t shapeFilledTo = 0;
    // The outputs whose values someone reads (a cable, the editor's meters): the pass makes their
    // values finite where the node writes them, so every reader reads them as they are.
    std::uint64_t guardedOutputs = 0;
    std::int64_t inputCount = 0; // written only by setInputCount, always the bindings' size
    // The cables into each input: one binding for each of the kind's inputs (see setInputCount).
    std::vector<InputBinding> inputs;
    std::array<float, maxParametersPerModule> parameters{};
    // Worked out from the parameters by the build and on every coefficient step of a morph: the output
    // level as a gain (the audio ports' level; the stereo stage's output level, 1 for a stage kind
    // without one), and a serial that is new with every such update and never the same in two nodes,
    // so a kind that derives values of its own from the parameters knows when to work them out again,
    // also on a runtime carried into a new graph.
    float outputGain = 1.0f;
    std::uint64_t parameterSerial = 0;
    std::shared_ptr<KindSettings> settings; // made by the kind row's `configure`; null for most kinds
    NodeMorph morph;                        // the snapshot morph's gliding parameters
    // Refreshed before every block's first sample (see BlockPreparation): the display data the editor
    // wants and the meters the pass fills, and the synced rate at the block's tempo.
    NodeDisplay display;
    NodeSyncState sync;

    // Lane 0 (left, a mono value or a note number) and lane 1 (right) of output `port`, by run position.
    float* output (int port) const noexcept { return lanes + (size_t)port * 2 * (size_t)maxRunLength; }
    float* companion (int port) const noexcept { return output (port) + maxRunLength; }

    // The cables into input `index`; an input the kind does not have reads as one without a cable. The
    // bound is the stored input count, which setInputCount keeps equal to the bindings' size: one
    // compare against a field the pass has at hand, where the vector's size would cost a subtraction
    // and a division by the binding's size on every read.
    const InputBinding& input (std::int64_t index) const noexcept
    {
        jassert (inputCount == (std::int64_t)inputs.size());
        return (std::uint64_t)index < (std::uint64_t)inputCount ? inputs.data()[index] : unconnectedInput;
    }

    // The bindings of inputs 0 .. count - 1 together, for a processor that reads several of them every
    // run: one bound check for all of them instead of one for each `input (i)`. A node without that many
    // inputs reads as many unconnected ones.
    template <std::size_t count>
    const InputBinding* firstInputs() const noexcept
    {
        jassert (inputCount == (std::int64_t)inputs.size());
        return (std::int64_t)count <= inputCount ? inputs.data() : unconnectedInputs<count>.data();
    }

    // One binding for each of `count` inputs (message thread).
    void setInputCount (std::int64_t count)
    {
        inputCount = std::max (count, std::int64_t{0});
        inputs.resize ((size_t)inputCount);
    }

    // The kind's settings as the type its `configure` made, or null when it made none.
    template <typename Settings>
    const Settings* settingsAs() const noexcept
    {
        jassert (settings == nullptr || dynamic_cast<const Settings*> (settings.get()) != nullptr);
        return static_cast<const Settings*> (settings.get());
    }

    // The history ring of a delayed output, or null.
    HostAlignmentDelay<CableSample>* outputDelay (int port) const noexcept
    {
        return port >= 0 && port < (int)outputDelays.size() ? outputDelays[(size_t)port].get() : nullptr;
    }

    // What the build and the block-rate preparation read.
    std::int32_t moduleId = 0;
    std::int32_t placement = 0;
    std::uint64_t instanceToken = 0;
    std::int32_t firstNode = 0;
    std::shared_ptr<HostedPluginHandle> hostedPlugin;

    // Set up from the module (see NodeSetup).
    std::int32_t watchedInput = -1;
    bool watchedInputConnected = false;
    std::int32_t midiChannel = 0;
    std::int32_t midiMaskIndex = 0;
    std::uint64_t connectedInputs = 0;
    std::uint64_t outputsInUse = 0;
    std::uint64_t cabledOutputs = 0; // every kind: the outputs with a cable (guardedOutputs starts from them)
    const std::vector<Parameter>* parameterTable = nullptr;
    std::vector<std::int32_t> connectedInputList;

    std::bitset<65> eventInputsConnected;
    std::int64_t eventInputEnd = 0;

    // By output port, only when some output is read late (empty otherwise); see outputDelay.
    std::vector<std::shared_ptr<HostAlignmentDelay<CableSample>>> outputDelays;

private:
    static inline const InputBinding unconnectedInput{};
    template <std::size_t count>
    static inline const std::array<InputBinding, count> unconnectedInputs{};
};

using NodeList = std::vector<ModuleNode>;
} // namespace tessivane
