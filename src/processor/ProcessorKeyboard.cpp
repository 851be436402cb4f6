#include "processor/TessivaneAudioProcessor.h"

// The on-screen keyboard and the audio block meet only through atomics and two single-reader,
// single-writer queues: the keyboard's notes go to the block, the host's notes come back to light the
// keyboard's keys, and neither side ever waits for the other.

bool TessivaneAudioProcessor::pressKey (int channel, int note, float velocity) noexcept
{
    const int listening = midiChannel.load();
    if ((listening != -1 && listening != channel) || channel < 1 || channel > 16 || note < 0 || note > 127)
        return false;
    const auto bit = 1u << (channel - 1);
    if ((keyboardNoteBits[(size_t)note].fetch_or (bit) & bit) == 0)
        previewState.keyboardHeldCount.fetch_add (1);
    if (velocity > 0.0f && !isNonRealtime())
    {
        auto current = previewState.lastKeyboardNoteOn.load();
        while (!previewState.lastKeyboardNoteOn.compare_exchange_weak (
            current, (std::int32_t) ((((std::uint32_t)current & ~127u) + 128u) | (std::uint32_t)note)))
        {
        }
    }
    previewState.lastKeyboardNote.store (note);
    previewState.lastKeyboardVelocity.store (velocity);
    return true;
}

void TessivaneAudioProcessor::releaseKey (int channel, int note) noexcept
{
    if (channel < 1 || channel > 16 || note < 0 || note > 127)
        return;
    const auto bit = 1u << (channel - 1);
    if ((keyboardNoteBits[(size_t)note].fetch_and (~bit) & bit) != 0)
        previewState.keyboardHeldCount.fetch_sub (1);
}

void TessivaneAudioProcessor::handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity)
{
    // The host's notes shown on the display were played and counted by the block already.
    if (replayingHostNotes)
        return;
    if (pressKey (channel, note, velocity))
        keyboardToBlock.push (juce::MidiMessage::noteOn (channel, note, velocity));
}

void TessivaneAudioProcessor::handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity)
{
    if (replayingHostNotes || channel < 1 || channel > 16 || note < 0 || note > 127)
        return;
    releaseKey (channel, note);
    // Sent even for a key a panic already let go: a stray note-off is harmless, a stuck note is not.
    keyboardToBlock.push (juce::MidiMessage::noteOff (channel, note, velocity));
}

void TessivaneAudioProcessor::forgetKeyboardNotes() noexcept
{
    for (auto& bits : keyboardNoteBits)
        bits.store (0);
    previewState.keyboardHeldCount.store (0);
    keyboardEpoch.fetch_add (1);
}

void TessivaneAudioProcessor::resetKeyboard()
{
    forgetKeyboardNotes();
    // No block runs during prepare, release or reset, so the block's side of the queue is free.
    keyboardToBlock.discardAll();
}

juce::MidiBuffer& TessivaneAudioProcessor::mergeKeyboard (juce::MidiBuffer& midi) noexcept
{
    const auto epoch = keyboardEpoch.load();
    for (const auto event : midi)
    {
        // Only note messages and All Notes Off concern the keyboard; long messages never do.
        if (event.numBytes != 3)
            continue;
        const auto* data = event.data;
        const int type = data[0] & 0xf0;
        const int channel = (data[0] & 0x0f) + 1;
        if (type == 0x90 && data[2] > 0)
            pressKey (channel, data[1], (float)data[2] / 127.0f);
        else if (type == 0x80 || type == 0x90)
            releaseKey (channel, data[1]);
        else if (type == 0xb0 && data[1] == 123)
            for (int note = 0; note < 128; ++note)
                releaseKey (channel, note);
        else
            continue;
        hostNotesToKeyboard.push (data, event.numBytes, epoch);
    }
    if (keyboardToBlock.numWaiting() == 0)
        return midi;
    // The keyboard's notes played since the last block start this one. They join a copy of the host's
    // MIDI in the buffer reserved for them (the host's own buffer may have no room), as many as fit;
    // the rest, or all of them beside host MIDI too large to copy, wait for the next block.
    const int hostBytes = midi.data.size();
    if (hostBytes > keyboardBufferBytes - tessivane::ShortMidiFifo::bufferBytesPerMessage)
        return midi;
    keyboardMidiBuffer.clear();
    keyboardMidiBuffer.addEvents (midi, 0, -1, 0);
    keyboardToBlock.popInto (keyboardMidiBuffer, 0, keyboardBufferBytes - hostBytes);
    return keyboardMidiBuffer;
}

void TessivaneAudioProcessor::showHostNotesOnKeyboard()
{
    const auto startEpoch = [this] (std::uint32_t epoch)
    {
        keyboardState.reset();
        displayedKeyboardEpoch = epoch;
    };
    if (const auto epoch = keyboardEpoch.load(); epoch != displayedKeyboardEpoch)
        startEpoch (epoch);

    const juce::ScopedValueSetter<bool> replaying (replayingHostNotes, true);
    hostNotesToKeyboard.popAll (
        [&] (const tessivane::ShortMidiFifo::Message& message)
        {
            const auto age = (std::int32_t) (message.tag - displayedKeyboardEpoch);
            if (age < 0)
                return; // sent before the keyboard was last reset
            if (age > 0)
                startEpoch (message.tag);
            keyboardState.processNextMidiEvent (message.toMidiMessage());
        });
}
