#pragma once

#include "engine/CableSample.h"
#include "engine/EffectControls.h"
#include "engine/GateButton.h"
#include "engine/GraphEngine.h"
#include "engine/HostAlignmentDelay.h"
#include "engine/Runtime.h"
#include "model/SequenceSteps.h"
#include "modules/EnvelopeCurve.h"
#include "modules/dsp/QualityPitchShifter.h"
#include "modules/sequencing/NoteCandidateList.h"
#include "modules/utility/CvShaperCurve.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tessivane
{
class HostedPlugin;
struct SampleData;
struct Wavetable;

inline constexpr int maxNodeOutputs = 35;
inline constexpr int inlineInputBindings = 32;

// How the block loop reads a source into an input (see GraphEngine::SourceRecord::readMode).
enum class ReadMode : std::int32_t
{
    singleVoice = 0,    // the value of one source node
    combineControl = 1, // a one-voice input reading every voice of a control source
    combineAudio = 2,   // ... of an audio source
    combineEvent = 3,   // ... of an event source into a non-event input
    gateVoice = 4,      // an event input reading one voice
    gateAllVoices = 5   // an event input of a one-voice module reading every voice
};

// The result of latency compensation, shown in the canvas and announced to the host.
struct LatencyReport
{
    enum Status : std::int32_t
    {
        compensated = 0,
        off = 1,
        feedback = 2,
        delayLimit = 3,
        memoryLimit = 4
    };

    std::int32_t latency = 0;
    std::int32_t status = compensated;
    std::array<std::int32_t, 128> moduleIds{}; // status 2: the delaying modules inside loops
};

// One cable into an input.
struct GraphEngine::SourceRecord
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
    std::shared_ptr<Runtime::GateInput> gateInput;
    ModuleNode* sourceNode = nullptr; // a single note-carrying source, read directly
    bool skipInactive = false;        // a silent voice of the source reads as 0

    // The same cable from the same source instance.
    bool sameSourceAs (const SourceRecord& other) const noexcept
    {
        return sourceModuleId == other.sourceModuleId && sourcePort == other.sourcePort &&
               sourceVoices == other.sourceVoices && sourceToken == other.sourceToken;
    }
};

// The cables into one input socket and how the block loop reaches their values.
struct GraphEngine::InputBinding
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
// looking at the patch, and the shared pointer to the voice's runtime.
struct GraphEngine::ModuleNode
{
    struct MixerChannel
    {
        std::int32_t audioInput = -1;
        std::int32_t secondAudioInput = -1;
        std::int32_t controlInput = -1;
        std::int32_t secondControlInput = -1;
        std::int32_t parameter = -1;
        std::int32_t secondParameter = -1;
    };

    struct SnapshotSwitchEntry
    {
        const InputBinding* binding = nullptr;
        const ModuleNode* sourceNode = nullptr; // set for a single undelayed, non-feedback source
        Runtime::GateInput* gateInput = nullptr;
        std::int32_t sourcePort = 0;
        std::int32_t sourceVoice = 0;
        std::int32_t count = 1;
        std::int32_t snapshot = 0;
    };

    struct FilterSetup
    {
        bool active = false;
        std::int32_t designType = 0;
        float cutoff = 0.0f;
        float resonance = 0.0f;
        std::array<float, 6> formants{};
    };

    struct DrawnWaveform
    {
        std::array<float, 128> points{};
        std::int32_t loopStart = 0;
        std::int32_t loopEnd = 127;
        std::int32_t preset = 0;
    };

    struct WavetableOscillator
    {
        double mipOffset = 0.0;
        bool pitchPatched = false;
        float position = 0.0f;
        float note = 60.0f;
        std::int32_t frame = 0;
        float frameFraction = 0.0f;
        std::int32_t level = 0;
        float levelFraction = 0.0f;
        double phaseIncrement = 0.0;
    };

    // Values derived from the parameters so that per-sample code needs no exponentials.
    struct DerivedValues
    {
        float bounceDecay = 1.0f;
        float motionSmoothing = 1.0f;
        std::array<float, 3> slewNormalised{};
        float outputGain = 1.0f;
        std::array<float, 8> randomSettings{};
        std::array<float, 9> complexSettings{};
        double patternPhaseIncrement = 0.0;
        std::int64_t patternStepSamples = 0;
        float effectOutputGain = 1.0f;
        cvShaper::Curve shaperCurve;
        EffectControls effects;
    };

    std::int32_t moduleId = 0;
    std::int32_t placement = 0;
    std::uint64_t instanceToken = 0;
    std::int32_t voiceIndex = 0;
    std::int32_t voices = 1;
    std::int32_t firstNode = 0;
    Kind kind = 0;
    std::shared_ptr<HostedPlugin> hostedPlugin;
    std::int32_t hostBlockSize = 64;

    // Set up from the module (see NodeSetup).
    std::map<juce::String, HostCvAssignment> cvAssignments;
    std::uint8_t activeCvMask = 0;
    std::vector<MixerChannel> mixerChannels;
    std::int32_t channelCount = 0;
    bool submixes = false;
    std::int32_t buttonCount = 0;
    std::int32_t watchedInput = -1;
    bool watchedInputConnected = false;
    SequencerSteps sequencerSteps; // Step Sequencer, Euclidean, Pattern Builder: the document's steps
    std::int32_t midiChannel = 0;
    std::int32_t midiMaskIndex = 0;
    std::uint32_t stepMask = 0;
    std::int32_t stepCount = 0;
    std::int32_t stepDirection = 0;
    std::array<std::int32_t, 2> patternCounts{};
    std::uint64_t connectedInputs = 0;
    std::uint64_t outputsInUse = 0;
    const std::vector<Parameter>* parameterTable = nullptr;
    std::uint16_t noteMask = 0;
    NoteCandidateList noteCandidates; // Random Notes
    std::shared_ptr<SampleData> sampleData;
    std::shared_ptr<const Wavetable> wavetable;
    bool filteredPlayback = true;
    bool sampleMissing = false;
    std::shared_ptr<std::array<kelvane::EnvelopeCurve, 3>> envelopeCurves;
    FilterSetup filter;
    DrawnWaveform drawnWaveform;
    DerivedValues derived;
    std::vector<std::int32_t> connectedInputList;
    std::uint8_t bandFlags = 0;
    WavetableOscillator wavetableOscillator;
    std::vector<std::shared_ptr<GateButton>> gateButtons;
    std::array<float, 6> manualMotion{};

    bool bypassed = false;
    bool isArpeggiator = false;
    std::bitset<65> eventInputsConnected;
    std::int64_t inputCount = 0;
    std::int64_t eventInputEnd = 0;
    std::array<float, maxParametersPerModule> parameters{};
    std::array<float, maxParametersPerModule> parameterCopy{};
    std::bitset<128> morphMask;

    std::array<InputBinding, inlineInputBindings> inputs;
    std::vector<InputBinding> extraInputs; // inputs from 32 on
    std::vector<SnapshotSwitchEntry> snapshotEntries;
    std::uint64_t noteOutputs = 0;
    std::uint64_t propagatedNoteOutputs = 0;
    std::array<float, maxNodeOutputs> companionValues{};
    std::array<float, maxNodeOutputs> outputValues{};
    // What the outputs carry in the current sample (see CableReaders.h): the outputs that may carry
    // stereo pairs, those that do now, those that carry notes now, and whether the voice is silent.
    std::uint64_t stereoCapableOutputs = 0;
    std::uint64_t stereoOutputs = 0;
    std::uint64_t currentNoteOutputs = 0;
    bool voiceInactive = false;
    bool heldInReset = false; // an idle voice that was reset once

    std::shared_ptr<Runtime> runtime;
    std::array<std::shared_ptr<HostAlignmentDelay<CableSample>>, maxNodeOutputs> outputDelays;

    InputBinding& input (std::int64_t index) noexcept
    {
        return index < inlineInputBindings ? inputs[(size_t)index] : extraInputs[(size_t)(index - inlineInputBindings)];
    }
    const InputBinding& input (std::int64_t index) const noexcept
    {
        return index < inlineInputBindings ? inputs[(size_t)index] : extraInputs[(size_t)(index - inlineInputBindings)];
    }
};

// One compiled patch: everything the block loop needs to render it. Made by one build on the message
// thread and never changed after it is published, apart from the block loop's own per-block state.
struct GraphEngine::CompiledGraph
{
    struct DelayedOutput
    {
        std::int64_t node = 0;
        std::int64_t port = 0;
    };

    CompiledGraph();

    // Message thread, while building: the spectral pitch shifter's set-up for `mode` (Quality or
    // Balanced) at `sampleRate`; the cached one when it was made for that rate, else a new one that
    // takes its place in the cache. Null for any other mode.
    std::shared_ptr<const QualityPitchShifter::Setup> pitchShifterSetup (int mode, double sampleRate);

    std::vector<ModuleNode> nodes; // processing order; a module's voices are adjacent, voice 0 first
    std::vector<std::int64_t> scratchNodes;
    std::vector<const float*> sourcePointerPool;
    std::vector<std::int64_t> sequencerNodes;
    std::vector<std::int64_t> moduleIndex; // first node of every module, by module id
    std::vector<Cable> hostAudioCables;
    std::vector<Cable> cables; // the patch's cables: a graph change that rewires them fades
    std::vector<std::int64_t> arpeggiatorNodes;
    std::vector<std::int64_t> polyphonicFeedbackSources;
    std::vector<DelayedOutput> delayLines;
    std::array<std::shared_ptr<HostAlignmentDelay<float>>, 2> mainInputDelays;
    // Balanced, then Quality. Each build takes them over from the graph before it, so an edit does not
    // make the windows and transforms again.
    std::array<std::shared_ptr<const QualityPitchShifter::Setup>, 2> pitchShifterSetups;
    std::array<std::int32_t, 128> hostedLatency{};
    std::int32_t outputBusMask = 1;
    LatencyReport latencyReport;
    double tempo = 120.0;
    std::int32_t voices = 1;
    std::int32_t placedModules = 0;
    std::array<double, 128> noteFrequencies{};
    std::array<float, 128> tuningOffsets{};
    bool mtsEsp = false;
    bool midiOutActive = false;
    bool deviceMotion = false;
    bool snapshotSelectPatched = false;
    std::array<std::int32_t, 3> midiChannelMasks{};
    std::uint64_t morphSerial = 0;
    std::uint64_t morphVersion = 0;
    float morphTimeMs = 0.0f;
    std::int64_t morphFromSlot = -1;
    std::int32_t morphSourceModule = 0;
    std::uint64_t morphSourceToken = 0;
    std::int64_t morphToSlot = -1;

    CompiledGraph* retiredLink = nullptr;
};
} // namespace tessivane
