#pragma once

#include "modules/routing/HostedPluginAudio.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <bitset>
#include <cstdint>

// The MIDI a Host module hands its plug-in: incoming events through its channel filter, notes made from
// its PITCH and GATE inputs, the fixed-note mode, and the notes held while the plug-in was not there.
namespace tessivane
{
// The notes and modes of one sample, as the module reads them from PITCH and GATE.
struct HostNoteInputs
{
    bool gatePatched = false;
    bool pitchPatched = false;
    std::int32_t fixedNote = 60;    // the PITCH note, 0..127
    std::bitset<128> gateNotes;     // the notes whose gate is on (while GATE is patched)
    std::int32_t channelFilter = 0; // 0 or less: every channel
};

// Stores the sample's modes; true when they changed (the held notes are then forgotten and the
// plug-in's notes must be reset).
bool followHostNoteModes (HostedPluginAudio& audio, const HostNoteInputs& inputs) noexcept;

// At the block position: sustain and soft pedal off and all notes off on every channel, and, the first
// time the plug-in is there, the notes held while it was not.
void sendHostNoteReset (HostedPluginAudio& audio, bool resend) noexcept;

// The GATE notes that ended (note-offs) and began (note-ons) since the previous sample, on channel 1.
// Without a plug-in (`send` false) only the set is followed.
void sendHostGateNotes (HostedPluginAudio& audio, const std::bitset<128>& gateNotes, bool send) noexcept;

// One incoming event: added to the block's MIDI when the plug-in is there (`send`), else only followed
// in the held-note table.
void handleHostMidiEvent (HostedPluginAudio& audio, const HostNoteInputs& inputs, const std::uint8_t* data, int size,
                          bool send) noexcept;
} // namespace tessivane
