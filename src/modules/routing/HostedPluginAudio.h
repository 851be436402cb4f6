#pragma once

#include "engine/interface/BlockInputs.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>

namespace tessivane
{
// What a Host module lends its plug-in around each block: the play head the plug-in asks for the
// transport, the block buffers the module fills and the note state it keeps between blocks. Made with
// the module runtime's state (HostModuleState) on the message thread; afterwards only the audio thread
// touches it.
class HostedPluginAudio final : public juce::AudioPlayHead
{
public:
    // `blockSize` is the Host module's processing block size in samples (1 to maxBlockSize).
    explicit HostedPluginAudio (int blockSize);

    juce::Optional<PositionInfo> getPosition() const override { return position; }

    // Audio thread, at the start of every plug-in block. `host` is the position the host gave for its
    // block (null when it gave none), `sampleInBlock` where in that block the plug-in block starts.
    void refresh (const PositionInfo* host, int sampleInBlock, double sampleRate, double patchTempo) noexcept;
    // The same from the transport the engine read of the host (no position when it gave none).
    void refresh (const HostTransport& host, int sampleInBlock, double sampleRate, double patchTempo) noexcept;

    // Audio thread: a playing transport moves on by the samples processed.
    void advance (int samples) noexcept;

    std::int64_t sampleCounter() const noexcept { return counter; }

    static constexpr int maxBlockSize = 64;
    // Storage reserved for each MIDI buffer of the block; events beyond it are dropped and counted, so
    // that a plug-in that stays busy can never make the audio thread allocate.
    static constexpr int midiBufferBytes = 98312;
    // The room the plug-in processes its MIDI in: it receives a copy of the block's events there and
    // writes its own output over them, which may far exceed what the block carries.
    static constexpr int pluginMidiBytes = 1 << 20;

    // Audio thread: adds an event to the block's MIDI at the current block position when it fits in the
    // reserved storage; otherwise drops and counts it (false).
    bool addBlockEvent (const std::uint8_t* data, int size) noexcept;
    // Audio thread: puts a copy of the block's events into `pluginMidi` (within its reserved storage).
    void copyBlockMidiForPlugin() noexcept;
    // Audio thread, after the plug-in processed `pluginMidi`: counts the events it wrote beyond the block's
    // reserve as dropped (nothing of its output is kept) and empties the room.
    void dropPluginMidiOutput() noexcept;

    // One block: main left, main right, sidechain left, sidechain right.
    juce::AudioBuffer<float> blockBuffer{4, maxBlockSize};
    int blockSize = maxBlockSize;     // of the block being gathered
    int nextBlockSize = maxBlockSize; // taken at the next block start
    int blockPosition = 0;
    int validLength = 0; // samples of the last processed block that hold its output

    juce::MidiBuffer blockMidi;   // the events of the block being gathered
    juce::MidiBuffer carriedMidi; // events kept for the next block
    juce::MidiBuffer pluginMidi;  // what the plug-in processes: a copy of blockMidi, then its output
    // Events that found no room: in the block (while its plug-in was busy for a long time) or beyond the
    // block's reserve in what the plug-in wrote back. Written by the audio thread only.
    std::atomic<std::uint32_t> droppedMidiEvents{0};
    juce::MidiBufferIterator midiCursor; // into the engine's MIDI of the host block
    bool cursorStarted = false;

    // Notes that reached the module while its plug-in was not there yet, by channel: the velocity of
    // each held note (0 when not held).
    std::array<std::array<std::uint8_t, 128>, 16> heldNotes{};
    // Fixed-note mode (PITCH patched, GATE not): per channel, the note each incoming note was sent as
    // (-1 for none), and per sent note how many incoming notes hold it.
    std::array<std::array<std::int8_t, 128>, 16> fixedNoteOf{};
    std::array<std::array<std::uint8_t, 128>, 16> fixedNoteCount{};
    std::int32_t fixedNote = 60;
    // The notes GATE held on at the previous sample.
    std::bitset<128> gateNotes;

    bool resendNotes = true; // the held notes reach the plug-in once it is there
    bool gatePatched = false;
    bool fixedNoteMode = false;
    std::int32_t channelFilter = -1; // -1: nothing seen yet, so the first sample counts as a change

private:
    static PositionInfo defaultPosition();

    PositionInfo position = defaultPosition();
    std::int64_t counter = 0;
};
} // namespace tessivane
