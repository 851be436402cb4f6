#pragma once

#include "catalogue/Edition.h"
#include "engine/interface/BlockGestures.h"
#include "engine/interface/BlockTransport.h"
#include "engine/interface/CableReaders.h"
#include "engine/interface/MidiOutputNotes.h"
#include "engine/interface/ModuleNode.h"
#include "engine/interface/NoteState.h"
#include "engine/interface/OutputBuses.h"
#include "engine/interface/StereoRun.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tessivane
{
// What the note-following kinds (MIDI In, MPE Controls) read of the engine's MIDI state.
struct NoteInputs
{
    bool mpeEnabled = false;
    std::int32_t channelKey = -1;                          // the channel plain notes come from, -1 for any
    const std::array<float, 128>* tuningOffsets = nullptr; // semitones by note, the graph's tuning
    // The plain channels' controllers: entry 0 the value last received on any channel, 1..16 by channel.
    const std::array<float, 17>* modulation = nullptr;
    const std::array<float, 17>* pressure = nullptr;
    const std::array<double, 128>* noteFrequencies = nullptr; // Hz by note; 0 or below: unmapped
    // While an external tuning master is active: its offsets by channel (1..16 at index 0..15) and
    // note, which take the place of the graph's.
    const std::array<std::array<float, 128>, 16>* channelTuningOffsets = nullptr;
    const std::array<std::array<double, 128>, 16>* channelNoteFrequencies = nullptr; // Hz, likewise

    // The tuning offset in semitones of `note` (clamped to 0..127) played on `channel`.
    float tuningOffset (int channel, int note) const noexcept
    {
        const auto key = (size_t)std::clamp (note, 0, 127);
        if (channelTuningOffsets != nullptr)
            return (*channelTuningOffsets)[(size_t)std::clamp (channel, 1, 16) - 1][key];
        return tuningOffsets != nullptr ? (*tuningOffsets)[key] : 0.0f;
    }

    // Whether the tuning gives `note` (clamped to 0..127) played on `channel` a frequency.
    bool noteMapped (int channel, int note) const noexcept
    {
        const auto key = (size_t)std::clamp (note, 0, 127);
        if (channelNoteFrequencies != nullptr)
            return (*channelNoteFrequencies)[(size_t)std::clamp (channel, 1, 16) - 1][key] > 0.0;
        return noteFrequencies == nullptr || (*noteFrequencies)[key] > 0.0;
    }
};

// The host's inputs over the current run, by run position: the main and "Sidechain" inputs as they
// arrive (a value that is not finite read as 0, so every value here is finite), and the main input
// delayed by the graph's latency when it has any. They live with the engine, so a block does not
// clear them anew.
struct HostInputRuns
{
    StereoRun main;
    StereoRun sidechain;
    StereoRun delayedMain;
    bool mainDelayed = false; // delayedMain holds the aligned input this run

    // The main input aligned with the patch's latency.
    const StereoRun& alignedMain() const noexcept { return mainDelayed ? delayedMain : main; }
};

// What the processors see of the block and of the current run. A run is a stretch of up to
// maxRunLength samples of the block with no MIDI event inside it; its samples are addressed by run
// position (0 .. runLength - 1), block sample runStart + position.
struct BlockContext
{
    NodeList& nodes;
    const std::array<VoiceRecord, 16>& voices;
    const BlockTransport& transport;
    RunBuses& buses;
    HostInputRuns& hostInputs;
    double sampleRate = 44100.0;
    Edition edition = Edition::effect;
    bool nonRealtime = false;
    int blockLength = 0;
    NoteInputs notes;
    MidiNoteState* midiOutputNotes = nullptr; // the notes MIDI Out modules want held; null unless output is live
    // The host block's incoming MIDI and the transport the host gave (a Host module hands both on to its
    // plug-in); null when there is none.
    const juce::MidiBuffer* midi = nullptr;
    const HostTransport* host = nullptr;

    // The run.
    int runStart = 0;
    int runLength = 0;
    int previousRunEnd = 0; // run position of the previous run's last sample (see CablePosition)
    std::int32_t focusVoice = 0;
    // Per run position, the gain of what an Audio Multi Out's bus-channel meters measure (the host's
    // output gain and bypass ramps); null while no Audio Multi Out meters a bus this block.
    const float* busMeterGain = nullptr;

    // The node being processed, by its index in the node list; `restarted` is set when its voice has
    // just started a new note and it runs from reset.
    int nodeIndex = 0;
    bool restarted = false;
    // Set by a processor whose random step values changed, so the document hears of them.
    bool randomValuesChanged = false;
    // Snapshot Switch: the processor's recall exchange (null when there is none) and the used slots.
    SnapshotRecallExchange* recall = nullptr;
    const SnapshotSlotList* snapshotSlots = nullptr;

    // Where the current node reads its cables at run position `position`.
    CablePosition at (int position) const noexcept { return {position, nodeIndex, previousRunEnd}; }

    bool isLastSample (int position) const noexcept { return runStart + position == blockLength - 1; }
    bool isFirstSample (int position) const noexcept { return runStart + position == 0; }
    double positionAt (int position) const noexcept { return transport.positionAt (runStart + position); }

    int voiceFor (const ModuleNode& node) const noexcept { return readerVoice (node, focusVoice); }
};

// What the block-rate work on a node may read: the kinds' `prepareBlock` before the block's first
// sample, and their `refreshParameters` there and on the coefficient steps of a snapshot morph. The
// engine has already refreshed the generic per-node values (NodeDisplay, NodeSyncState) when a kind's
// hook runs.
struct BlockPreparation
{
    const OutputBusTargets& buses;
    const BlockTransport& transport; // blockTempo, host position and playing state of the block
    const BlockGestures& gestures;   // the editor's gestures taken for this block (each acts once)
    const MotionReading& motion;     // the device's motion (all zero offline)
    Edition edition = Edition::effect;
    double sampleRate = 44100.0;
    int blockLength = 0;
    bool nonRealtime = false;
    std::int32_t quality = 1;     // the render quality setting, 0 the lowest
    std::int32_t focusVoice = 0;  // the voice that received the latest note
    bool displayWanted = false;   // the editor shows module displays this block
    bool graphTaken = false;      // the block took a new graph: runtimes kept from the graph before
                                  // take the new nodes' values (steps, rates) here
    bool coefficientStep = false; // a snapshot morph's coefficient step, not the block's start
};
} // namespace tessivane
