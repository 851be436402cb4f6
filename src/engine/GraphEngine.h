#pragma once

#include "base/Nonblocking.h"
#include "catalogue/Edition.h"
#include "engine/BlockState.h"
#include "engine/EngineNoteRouter.h"
#include "engine/ExternalTuning.h"
#include "engine/MidiInput.h"
#include "engine/MpeSettings.h"
#include "engine/RetireList.h"
#include "engine/interface/KindProcessor.h"
#include "engine/interface/ModuleNode.h"
#include "engine/interface/NoteState.h"
#include "model/Patch.h"
#include "model/Snapshot.h"
#include "tuning/MtsEspClient.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

namespace tessivane
{
struct LatencyReport;
struct PreviewState;
struct TapEchoState;

// The audio engine of one plug-in instance.
//
// The message thread compiles patches into graphs (build) and the audio thread renders whichever
// graph it last adopted. Graphs travel between the two without locks: a finished graph waits in the
// pending slot until the audio thread takes it at the start of a block; the graph it replaces goes
// onto the retire list, from which the message thread collects and destroys it. A graph is only ever
// made and destroyed on the message thread.
//
// Everything here runs on the message thread with the engine lock held, except takePendingGraph (the
// audio thread's side of the hand-over) and resetNoteState / configureMpe, which the block loop calls
// as well.
class GraphEngine
{
public:
    struct CompiledGraph;
    using ModuleNode = tessivane::ModuleNode;
    using InputBinding = tessivane::InputBinding;
    using SourceRecord = tessivane::SourceRecord;
    using Runtime = NodeRuntime;
    using TapEchoState = tessivane::TapEchoState;

    // Runtimes that left the engine's graphs and still hold a hosted plug-in. The caller releases them
    // on the message thread after dropping the engine lock (see releaseRuntimes).
    using ReleasedRuntimes = std::vector<std::shared_ptr<Runtime>>;

    // `processors` maps every kind to its processor (see KindProcessor.h); it outlives the engine.
    explicit GraphEngine (const ProcessorTable& processors, Edition edition = runningEdition());
    ~GraphEngine();

    GraphEngine (const GraphEngine&) = delete;
    GraphEngine& operator= (const GraphEngine&) = delete;

    // Guards builds, preparation, release and hosted plug-in loading. Never taken by the audio thread.
    std::mutex& lock() noexcept { return engineLock; }

    // Starts over at a sample rate (a rate that is not a positive finite number runs at 44100): drops
    // every graph, so that nothing is reused, resets the note and MPE state and builds `patch`.
    void prepare (ReleasedRuntimes& released, const Patch& patch, bool forcePluginPreparation, double sampleRate);

    // Compiles `patch` and leaves the graph in the pending slot. An invalid patch changes nothing.
    // Throws only what it cannot handle (memory); the running graph and the stored patch then stay as
    // they were.
    void build (ReleasedRuntimes& released, const Patch& patch, bool forcePluginPreparation,
                const std::optional<SnapshotMorph>& morph);

    // Destroys every graph the audio thread has given back.
    void collectRetired (ReleasedRuntimes& released);

    // Keeps hosted plug-ins and the latency compensation in step; takes the engine lock itself (call it
    // without). With `loadNow` (offline rendering), first waits for the plug-ins of running Host modules
    // that are still loading, up to 60 s each. Then, when a Host module's latency (its block plus what
    // its plug-in reports) differs from what the newest graph was built with, builds the stored patch
    // again. Returns the newest graph's latency report (all zero before the first build).
    LatencyReport loadPendingHostedPlugins (bool loadNow);

    // The host reset the processor: builds the stored patch afresh (nothing reused, note state cleared)
    // and resets every hosted plug-in once. Takes the engine lock itself; nothing happens before the
    // engine is prepared or after it was released.
    void reset();

    // Gives back the memory that the playing graphs hold beyond their fixed state. The graphs and
    // the stored patch stay.
    void releaseResources();

    // Clears the held-note table and the per-channel held-note sets.
    void resetNoteState() noexcept;

    // Applies MIDI/MPE input settings (clamped) and clears the per-channel expression state.
    void configureMpe (const MpeSettings& settings) noexcept;

    // Audio thread, at the start of each block: adopts a graph that is waiting and retires the one it
    // replaces. Returns the graph to render (null before the first build). Never waits or allocates.
    CompiledGraph* takePendingGraph() noexcept;

    // The MIDI/MPE settings as the processor last stored them (packMpeSettings).
    void storeMpeSettingsWord (std::uint64_t word) noexcept { mpeSettingsWord.exchange (word); }
    std::uint64_t mpeSettingsWordValue() const noexcept { return mpeSettingsWord.load(); }
    std::uint64_t appliedMpeSettingsWord() const noexcept { return appliedMpeWord; }
    // True once after the block loop followed MPE configuration messages to a new zone layout and
    // stored it as the settings word (the processor then has the host save its state again).
    bool takeMpeChangedByEngine() noexcept { return mpeChangedByEngine.exchange (0) != 0; }
    bool isMpeChangedByEngine() const noexcept { return mpeChangedByEngine.load() != 0; }
    // A restored settings word replaces whatever the block loop stored.
    void clearMpeChangedByEngine() noexcept { mpeChangedByEngine.store (0); }
    const MpeZoneState& mpeZoneState() const noexcept { return mpeZone; }

    // The MPE sensitivities as the processor last stored them (packMpeSensitivities).
    void storeMpeSensitivityWord (std::uint64_t word) noexcept { mpeSensitivityWord.exchange (word); }

    // What the block loop has made of the incoming MIDI so far.
    const MidiInput& midiInputState() const noexcept { return midiInput; }

    // The engine's one client of an external tuning master; registered while the engine lives.
    const MtsEspClient& mtsEsp() const noexcept { return mtsEspClient; }

    // Bit k set when output bus k has channels (bit 0 the main output). Written by the processor.
    void setOutputBusMask (std::int32_t mask) noexcept { outputBusMask.store (mask); }
    std::int32_t outputBusMaskValue() const noexcept { return outputBusMask.load(); }

    // The "RenderQuality" setting (0 to 2), read by the set-ups that have quality stages.
    void setRenderQuality (std::int32_t quality) noexcept { renderQuality.store (quality); }
    std::int32_t renderQualityValue() const noexcept { return renderQuality.load(); }

    double sampleRate() const noexcept { return rate; }
    bool isPrepared() const noexcept { return prepared; }
    bool isReleased() const noexcept { return released; }
    Edition edition() const noexcept { return engineEdition; }
    const ProcessorTable& processors() const noexcept { return processorTable; }

    // The newest graph a build stored (pending or playing), or null.
    const CompiledGraph* latestGraph() const noexcept { return latest; }
    // The first node of module `moduleId` in the newest graph while it is the instance `token`, or
    // null: what the editor's gestures on a module's shared objects (buttons, pads, a puck) go through.
    // Message thread, under the engine lock.
    const ModuleNode* liveModuleNode (std::int32_t moduleId, std::uint64_t token) const noexcept;
    // The patch of the last successful build.
    const std::optional<Patch>& storedPatch() const noexcept { return lastPatch; }
    // A graph the audio thread has not taken yet, or null.
    const CompiledGraph* pendingGraph() const noexcept { return pending.peek(); }
    bool hasRetiredGraphs() const noexcept { return !retired.isEmpty(); }

    // Some Tilt or Motion module follows the device's own motion sensors.
    bool usesDeviceMotion() const noexcept { return deviceMotion.load(); }

    // The snapshot-morph requests carried by builds, and the last one the block loop started.
    std::uint64_t morphRequestSerial() const noexcept { return morphRequested; }
    std::uint64_t morphTakenSerial() const noexcept { return morphTaken.load(); }

    const NoteTable& noteTable() const noexcept { return notes; }
    const std::array<VoiceRecord, 16>& voiceRecords() const noexcept { return voices; }

    // Recomputes the values the engine derives from a node's parameters (the output level as a gain)
    // and gives the node a new parameter serial, so its kind works out its own values again.
    static void updateModuleCoefficients (ModuleNode& node) noexcept;

    // Orders node indexes by the module id of the node each names.
    static void sortModuleIndex (std::vector<std::int64_t>& index, const std::vector<ModuleNode>& nodes) noexcept;

    // Hands out the serial of a new runtime; serials only grow.
    std::uint64_t nextRuntimeSerial() noexcept { return runtimeSerial++; }

    // ---- Rendering (BlockProcessing.cpp, GestureInput.cpp) ------------------------------------------
    using HostTransport = tessivane::HostTransport;
    using BlockInputs = tessivane::BlockInputs;
    using LinearRamp = tessivane::LinearRamp;
    using SnapshotRecallExchange = tessivane::SnapshotRecallExchange;
    using GestureMailbox = tessivane::GestureMailbox;
    using PadEventRing = tessivane::PadEventRing;
    using MotionReading = tessivane::MotionReading;

    // Audio thread: renders one block of the current graph into `output` (its sample count is the
    // block length) and the extra output buses. Takes a waiting graph first. Never waits, allocates
    // or throws in real time; a block that fails inside is silent and silences its graph until the
    // next one arrives (see takeBlockFailures).
    void process (juce::AudioBuffer<float>& output, const juce::MidiBuffer& midi, int midiChannelFilter,
                  PreviewState* preview, const HostTransport& transport, const BlockInputs& inputs,
                  const ExtraOutputChannels& extraOutputs, juce::MidiBuffer* midiOutput, bool midiOutputLive,
                  SnapshotRecallExchange& recall) noexcept TESSIVANE_NONBLOCKING;

    // Audio thread, while the host suspends processing: the MIDI output notes still held are released
    // with note-offs at sample 0 of `output`.
    void releaseMidiOutputNotes (juce::MidiBuffer& output) noexcept;

    // Editor gestures for the module `moduleId` (message thread). The caller serialises the calls and
    // passes only modules of the live patch with their current instance token. Values that are not
    // finite, and indexes out of range, are refused (false).
    void postModuleSwitch (std::int32_t moduleId, bool on, std::uint64_t token) noexcept;
    void postModuleReset (std::int32_t moduleId, std::uint64_t token) noexcept;
    bool postModuleValue (std::int32_t moduleId, float value, std::uint64_t token) noexcept;
    bool postModulePosition (std::int32_t moduleId, int index, float position, std::uint64_t token) noexcept;
    bool postPadTap (std::int32_t moduleId, bool variant, std::uint64_t token) noexcept; // false when full
    void setPitchWheel (int value) noexcept;                                             // 0..16383
    void setModulationWheel (int value) noexcept;                                        // 0..127
    void publishMotionReading (const MotionReading& reading) noexcept;

    // Message thread: the number of blocks that failed since the last call.
    std::uint32_t takeBlockFailures() noexcept { return block.failedBlocks.exchange (0); }

    // The transport values of the last block rendered.
    const BlockTransport& lastBlockTransport() const noexcept { return block.transport; }
    // The gestures the last block took from the mailboxes.
    const BlockGestures& lastBlockGestures() const noexcept { return block.gestures; }

    // Renders runs of at most `samples` samples (1 renders every sample on its own), to compare the two.
    void limitRunLengthForTesting (int samples) noexcept { block.longestRun = std::clamp (samples, 1, maxRunLength); }

    // Makes every block throw inside, to exercise the failure path (null turns it off).
    void injectBlockFaultForTesting (void (*fault)()) noexcept { block.faultForTesting = fault; }

private:
    friend class GraphBuilder;
    friend class BlockRenderer;
    friend class EngineNoteRouter;

    // Moves the Host runtimes (and any that hold a hosted plug-in) into `released`, then destroys the
    // graph.
    static void collect (CompiledGraph* graph, ReleasedRuntimes& released);

    const ProcessorTable& processorTable;
    const Edition engineEdition;

    std::atomic<std::uint64_t> mpeSettingsWord{0};
    std::uint64_t appliedMpeWord = 0;
    std::atomic<std::uint8_t> mpeChangedByEngine{0};
    MpeZoneState mpeZone;
    MtsEspClient mtsEspClient; // deregisters after the destructor has dropped every graph

    std::mutex engineLock;
    std::atomic<std::int32_t> outputBusMask{1};
    std::atomic<std::int32_t> renderQuality{1};
    bool prepared = false;
    bool released = false;
    double rate = 44100.0;
    CompiledGraph* latest = nullptr;
    std::optional<Patch> lastPatch;
    PendingSlot<CompiledGraph> pending;
    RetireList<CompiledGraph> retired;
    CompiledGraph* current = nullptr; // audio thread, or any thread while the audio thread is stopped
    std::atomic<bool> deviceMotion{false};
    std::uint64_t runtimeSerial = 1;

    std::uint64_t morphRequested = 0;
    std::atomic<std::uint64_t> morphTaken{0};

    BlockState block;

    NoteTable notes;
    std::array<VoiceRecord, 16> voices{};

    // MIDI input, audio thread.
    std::atomic<std::uint64_t> mpeSensitivityWord{packMpeSensitivities ({})};
    std::uint64_t appliedSensitivityWord = packMpeSensitivities ({});
    std::int32_t storedChannelKey = -1;
    ExternalTuning externalTuning;
    EngineNoteRouter noteRouter{*this};
    MidiInput midiInput{notes, mpeZone, noteRouter};
};

// Destroys released runtimes on the message thread: at once when called there (or when no message
// loop exists), otherwise by a call queued onto it. Destroying a runtime releases its hosted
// plug-in's audio, which some plug-in formats allow only on the message thread.
void releaseRuntimes (GraphEngine::ReleasedRuntimes&& runtimes);
} // namespace tessivane
