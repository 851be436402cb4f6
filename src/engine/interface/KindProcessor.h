#pragma once

// The contract between the engine and the module processors.
//
// One table (modules/ProcessorTable.cpp, the only file that names every kind) gives each kind a
// `KindProcessor` row. Whoever makes a GraphEngine passes it the table; the engine never names a kind's
// processor itself. Adding a kind's processor touches the kind's own files and its one row, nothing else.
//
// Threads and what may be touched when:
// - Message thread, while a graph is built: `configure` makes the node's kind settings (KindSettings.h)
//   for every graph; `makeState` makes the kind's state for a new runtime (never for a runtime that is
//   taken over from the previous graph). Both may allocate and throw. The build stores the row's
//   `process` in every node of the kind, so the block loop calls it directly.
// - Audio thread, before a block's first sample: `prepareBlock` (block-rate work on the node), after the
//   engine's generic preparation of the node (display flags and masks, metering list, sync state at the
//   block's tempo). `refreshParameters` takes the node's current parameter values into the kind's state
//   (ramps towards new targets, rebuilt tables): on every coefficient step of a snapshot morph that moves
//   the node's parameters (the node's output gain, parameter serial and sync state recomputed first),
//   and before every block for the stereo effect kinds that are not bypassed; values a kind derives
//   from the parameters are worked out again there when `ModuleNode::parameterSerial` differs from the
//   one it last took. Both: noexcept, no allocation, lock, wait or I/O; they may write the node and its
//   runtime.
// - Audio thread, after the block's last sample, while the editor wants display data: `publishDisplay`
//   for a module whose record data is shown (once per module, after the engine has written the parts
//   every kind shares), and `publishGrains` when a grain display is due. Both write only the record or
//   area they are given, reading the module's nodes and runtimes.
// - Audio thread, for every run of samples: `process` (noexcept; no allocation, lock, wait, I/O or
//   exception). It may write the node's outputs (the lanes of ModuleNode), the node's runtime and the
//   kind state in it, and the gate states of its own bindings; it reads other nodes only through the
//   cable readers (CableReaders.h). It never touches the graph's structure, another node's runtime or
//   anything the message thread may be writing. It reads its kind settings through the node.
// - A runtime survives a rebuild when the new graph takes it over (same instance, same kind and bypass,
//   nothing its state depends on changed): then its kind state carries on exactly where it was, shared
//   with the graph the audio thread may still play, and the message thread never writes it again.
//   Anything the set-up derived from settings that an edit can change belongs in the node (parameters)
//   or its settings, not in the state; a change the state cannot follow makes the build give the node
//   a new runtime instead (settings say so through `KindSettings::keepsRuntimeMadeWith`).
//
// Voices together: a kind whose row has `processVoices` gets every voice of a polyphonic module that
// plays in the run in one call (the voices of one module lie side by side in the order and never read
// each other outside a feedback loop), so it can render them in SIMD lanes, one voice a lane, and work
// out once what the voices share. The engine has done for each voice what it does before `process`
// (the voice record followed, idle voices silenced, the run's shape begun) and guards each voice's
// outputs after the call. Each voice's output must be, to the bit, what `process` gives it alone. The
// context's `nodeIndex` is the first voice's: every cable such a call reads comes from outside the
// module, which every voice reads alike. Inside a feedback loop, while a snapshot morph runs, and for a
// module of one voice the engine calls `process` voice by voice.
//
// Runs: `process (context, node, start, count)` renders the samples start .. start + count - 1 of the
// current run (run positions, see BlockContext). The engine calls every node in the same fixed order
// for every run. Inside a loop closed by a cable that reads a node later in the order (feedback), it
// calls the nodes of the loop one sample at a time, so every output is exactly what processing the
// whole graph sample by sample gives; elsewhere it calls each node once for the whole run. A processor
// must therefore give the same result for one call of n samples as for n calls of one sample.

#include "catalogue/Kinds.h"
#include "catalogue/StereoEffectKinds.h"

#include <array>
#include <cstdint>

namespace tessivane
{
struct Module;
struct ModuleNode;
struct NodeRuntime;
struct SettingsContext;
struct BlockContext;
struct BlockPreparation;
struct RuntimeSetUpContext;
struct DisplayPublication;
struct ModulePreviewRecord;
struct GrainDisplayArea;
struct ModuleDefinition;
class ModuleGesture;

// What the nodes of a graph ask of the whole graph, gathered while it is built (KindProcessor::setUpNode).
struct GraphDemands
{
    bool deviceMotion = false;          // the engine reads the device's motion sensors
    bool snapshotSelectPatched = false; // a patched snapshot SELECT: the graph scans snapshots
    bool midiOutActive = false;         // the graph sends MIDI to the host
    bool hearsSidechain = false;        // the block loop reads the host's sidechain
    bool hearsMainInput = false;        // a module reads the host's main input as it arrives
};

// How the engine fills the parts of a module's preview record that several kinds share, before the
// kind's own `publishDisplay` hook writes the rest. Every field's default is what most kinds do.
struct DisplayTraits
{
    // The voice whose values the record shows.
    enum class ShownVoice : std::uint8_t
    {
        focus,           // the editor's focus voice
        first,           // always voice 0 (the module keeps its state there)
        newestOnChannel, // among voices started on the module's channel: sounding first, then the newest
        struckLast       // the voice struck last among those still sounding
    };
    // What `status` says.
    enum class Status : std::uint8_t
    {
        displayState, // the shown runtime's display state
        strike,       // 0 while silent or bypassed, else the display state plus one
        ownHook       // left to the kind's publishDisplay
    };
    // What `note` says.
    enum class Note : std::uint8_t
    {
        firstParameterPlusDisplayNote,
        displayNote
    };
    // What each voice's state says.
    enum class VoiceState : std::uint8_t
    {
        voiceRecord,  // the voice record: sounding 3, released 1, never started 0
        noteFollower, // the runtime's note follower (the module follows notes of its own)
        secondOutput  // 3 while the shown node's second output is high
    };
    // What the activity values light.
    enum class Activity : std::uint8_t
    {
        none,
        firstValues,   // the runtime's first `activityValues` values, decaying
        mixerChannels, // each mixer channel side: its loudest voice, held with the peak decay
        patchedInputs  // each patched input, the same way
    };
    // The bus meters the record carries.
    enum class BusMeters : std::uint8_t
    {
        none,
        stereoBus,    // the bus the module plays or records
        sidechainBus, // the same, cleared when the record changes hands
        outputBuses   // every channel of the output buses
    };

    ShownVoice shownVoice = ShownVoice::focus;
    Status status = Status::displayState;
    Note note = Note::firstParameterPlusDisplayNote;
    VoiceState voiceState = VoiceState::voiceRecord;
    Activity activity = Activity::none;
    std::int8_t activityValues = 0;
    BusMeters busMeters = BusMeters::none;
    bool scopeHistory = false;     // the runtime's two scope history rings
    bool secondPhase = false;      // the display phase is the runtime's second phase
    bool voiceSecondPhase = false; // each voice's phase is the runtime's second phase
    bool voiceDisplayNote = false; // each voice's note is the one its runtime shows (it plays notes of its own)
    bool waveform = false;         // the module draws a waveform of its own streams (ready at once)
    bool ownTables = false;        // the kind's publishDisplay writes the record's LFO table or waveform
    bool singleStream = false;     // draws the slot's single display stream (a filter's response)
    // The curves drawn in the slot's group of streams while the editor asks for them (stream bit 9).
    std::uint8_t analyserStreams = 0;
};

// The voices of one polyphonic module that play in the current run, in voice order, for a kind that
// renders them together (KindProcessor::processVoices).
struct VoiceGroup
{
    static constexpr int capacity = 16;
    std::array<ModuleNode*, capacity> nodes{};
    int count = 0;
    std::uint32_t restarted = 0; // bit k: the voice of nodes[k] took a new note and runs from reset

    bool restartedAt (int k) const noexcept { return ((restarted >> k) & 1u) != 0; }
};

// The values a settled run holds (KindProcessor::SettledRun): output k holds values[k] in both lanes
// all run for k below `outputs`, and +0 past them; an output whose bit in `written` is clear is one the
// run does not write, and keeps what it holds. The default is silence in every output.
struct SettledValues
{
    static constexpr int most = 16;
    std::array<float, most> values; // finite; only the first `outputs` are read
    std::int32_t outputs = 0;
    std::uint64_t written = ~std::uint64_t{0};
};

struct KindProcessor
{
    // Renders `count` samples from run position `start`. Null: the node outputs silence.
    using Process = void (*) (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
    // Renders `count` samples from run position `start` for every voice of `voices` (see above).
    using ProcessVoices = void (*) (BlockContext& context, const VoiceGroup& voices, int start, int count) noexcept;
    // Makes the kind's state in a new runtime (Runtime::makeKindState). Message thread.
    using MakeState = void (*) (NodeRuntime& runtime, const RuntimeSetUpContext& context);
    // Makes the node's kind settings (ModuleNode::settings) for a new graph. Message thread.
    using Configure = void (*) (ModuleNode& node, const SettingsContext& context);
    // Before the block's first sample, for every node of the kind.
    using PrepareBlock = void (*) (const BlockPreparation& block, ModuleNode& node) noexcept;
    // The parameter-dependent part of the kind's block-rate set-up (see above).
    using RefreshParameters = void (*) (const BlockPreparation& block, ModuleNode& node) noexcept;
    // The kind's own parts of its module's preview record (Visualizer rings, tables, status...).
    using PublishDisplay = void (*) (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
    // A due refresh of the grain display: the entries, totals and envelope (`forced` after a new owner).
    using PublishGrains = void (*) (const DisplayPublication& module, GrainDisplayArea& area, bool forced) noexcept;
    // A stereo effect's work on one sample, rewritten in place in the runtime's two-sample work buffer;
    // false when it did nothing (the stage then outputs silence).
    using StereoEffect = bool (*) (BlockContext& context, ModuleNode& node, int position) noexcept;
    // The outputs (bit k for output k) that hand on a note arriving at the inputs whose bits are set in
    // `notes`. Message thread, while a graph is built. Null: no output hands notes on.
    using PassNotes = std::uint64_t (*) (const ModuleNode& node, std::uint32_t notes) noexcept;
    // The module's latency in samples at `sampleRate` while it is not bypassed: the build delays the
    // module's parallel paths by it. Message thread. Null: no latency.
    using Latency = std::int32_t (*) (const Module& module, double sampleRate) noexcept;
    // Whether a bypassed module hands the signal of input `port` on to its outputs (so its latency path
    // goes on). Null: a bypassed module outputs silence.
    using BypassPasses = bool (*) (const Module& module, int port);
    // The kind's own conditions for a node to carry on its instance's runtime from the previous graph,
    // besides the same kind, bypass, voices, outputs and settings: what its state was shaped by. Null:
    // none.
    using KeepsRuntime = bool (*) (const ModuleNode& candidate, const ModuleNode& previous) noexcept;
    // The kind's own part of a module's node set-up while a graph is built, after its cables are
    // recorded and before its coefficients are worked out: fields of the node only this kind uses, and
    // what the node asks of the whole graph. Message thread. Null: nothing of its own.
    using SetUpNode = void (*) (ModuleNode& node, const ModuleDefinition& definition, GraphDemands& demands) noexcept;
    // Whether a bypassed node's outputs hand on whatever arrives instead of making notes of their own
    // (then they are no note sources). Message thread. Null: they stay what the catalogue says.
    using BypassedPassesNotes = bool (*) (const ModuleNode& node) noexcept;
    // The editor's tap on the module's pad, to be played as a strike by the node's next sample (the
    // alternative strike where the kind has one). Audio thread, before the block's first sample, for a
    // node that is not bypassed. Null: the kind takes no pad taps.
    using TakePadTap = void (*) (ModuleNode& node, bool alternative) noexcept;
    // A gesture from the module's face whose payload the kind defines (ModuleGesture.h), for a node of
    // the module the face names. True when the node took it. Message thread, under the engine lock:
    // it hands the gesture to the audio thread through the kind's own state. Null: the kind takes none.
    using TakeGesture = bool (*) (const ModuleNode& node, const ModuleGesture& gesture);
    // Whether the node's next whole run (positions 0 .. count - 1) would write one value all run into
    // both lanes of each output and leave its state as it is: its inputs hold exactly still over the run
    // and its state has settled. The values are exact silence (+0) unless the answer names them in
    // `held`. When it answers true it has done the little the run does besides rendering (a countdown
    // stepped, a display value or stream the run would write, a shape set at position 0) and the engine
    // writes the values in place of `process`, where the lanes do not hold them already from the run
    // before. It answers false whenever the run could give anything else, to the bit. Audio thread, the
    // rules of `process`. Null: every run renders.
    using SettledRun = bool (*) (BlockContext& context, ModuleNode& node, int count, SettledValues& held) noexcept;

    Process process = nullptr;
    ProcessVoices processVoices = nullptr; // null: the voices are rendered one by one
    MakeState makeState = nullptr;
    Configure configure = nullptr;
    PrepareBlock prepareBlock = nullptr;
    RefreshParameters refreshParameters = nullptr;
    PublishDisplay publishDisplay = nullptr;
    PublishGrains publishGrains = nullptr;
    PassNotes passNotes = nullptr;
    Latency latency = nullptr;
    BypassPasses bypassPasses = nullptr;
    KeepsRuntime keepsRuntime = nullptr;
    SetUpNode setUpNode = nullptr;
    BypassedPassesNotes bypassedPassesNotes = nullptr;
    TakePadTap takePadTap = nullptr;
    TakeGesture takeGesture = nullptr;
    SettledRun settledRun = nullptr;

    // The stereo effects that share one stage of the pass: L and R in (R defaulting to L), the work
    // buffer, the output-level ramp, L and R out. A bypassed node passes L and R through.
    bool stereoStage = false;
    StereoEffect stereoEffect = nullptr;
    // The wider set of stereo effect kinds (catalogue/StereoEffectKinds.h): before every block, while
    // not bypassed, they take their parameters (refreshParameters), and while shown their first eight
    // parameters are their live values. The table sets it for every kind of the set, whatever the row says.
    bool stereoEffectKind = false;

    // The outputs that may carry a stereo pair: cables from them are read with their flags, never
    // through the plain mono shortcuts.
    std::uint64_t stereoCapableOutputs = 0;

    // The parameter that sets the module's output level in dB (ModuleNode::outputGain), -1 for none.
    std::int8_t outputLevelParameter = -1;
    // The input whose cable the kind watches (ModuleNode::watchedInput), -1 for none.
    std::int8_t watchedInput = -1;
    // Inputs (bit k for input k) that take on the signal type of whatever feeds them: a cable into one
    // is read by the rule of its source's type, not the input's.
    std::uint64_t followedInputs = 0;
    // Inputs the kind reads one sample late (a loop of its own closes through them).
    std::uint64_t delayedInputs = 0;
    // What the build records for the kind's processor: which inputs have cables
    // (ModuleNode::connectedInputs), which outputs have cables (ModuleNode::outputsInUse), and the list
    // of the inputs with cables (ModuleNode::connectedInputList).
    bool watchesConnectedInputs = false;
    bool watchesOutputsInUse = false;
    bool listsConnectedInputs = false;
    // A sequencer whose current step is refreshed after an edit (CompiledGraph::sequencerNodes).
    bool refreshedAfterEdit = false;
    // A one-voice module of this kind follows the notes of the MIDI channel it names.
    bool followsChannelNotes = false;
    // An arpeggiator: its first voice collects the notes arriving at it (and so outlasts any change of
    // the voice layout), and notes from it are arpeggiated downstream.
    bool arpeggiates = false;
    // No part of the graph: its modules make no nodes.
    bool makesNoNodes = false;
    // The input that hears every voice of a polyphonic source even inside a polyphonic module; in the
    // first voice its gate state belongs to the whole module, not to a note. -1 for none.
    std::int8_t everyVoiceInput = -1;
    // The input that reads an LFO's wave output as a clock of its own (lfoWaveOutput), -1 for none.
    std::int8_t lfoClockInput = -1;
    // An LFO's wave output, which an lfoClockInput reads as a clock, -1 for none.
    std::int8_t lfoWaveOutput = -1;

    DisplayTraits display;
};

// Every kind's row, by kind. A kind without a row is an empty row: its nodes output silence.
class ProcessorTable
{
public:
    using Rows = std::array<KindProcessor, (std::size_t)kinds::count>;

    explicit constexpr ProcessorTable (const Rows& tableRows) noexcept
        : rows (tableRows)
    {
        for (const Kind kind : stereoEffectKinds)
            rows[(std::size_t)kind].stereoEffectKind = true;
    }

    const KindProcessor& operator[] (Kind kind) const noexcept
    {
        return kind >= 0 && kind < kinds::count ? rows[(std::size_t)kind] : empty;
    }

    const Rows& allRows() const noexcept { return rows; }

private:
    Rows rows;
    static constexpr KindProcessor empty{};
};
} // namespace tessivane
