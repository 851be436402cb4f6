/*
 * Filters and rewrites incoming MIDI, and turns gate changes into notes, for a hosted plug-in's
 * block events. The state lives in HostedPluginAudio: followHostNoteModes stores the mode and
 * fixed note that the event and reset paths read, so it has to run before them. An event either
 * goes out, as it came or moved to the fixed note, or, when sending is off, only updates the
 * held-note table. sendHostNoteReset can later replay that table as note-ons.
 */
#include "modules/routing/HostMidi.h"

#include <algorithm>
#include <array>

namespace tessivane
{
namespace
{
constexpr std::uint8_t noteOff = 0x80, noteOn = 0x90, polyPressure = 0xA0, controller = 0xB0;

// Both data bytes are cut to seven bits, so 128 would wrap to 0; callers cap note-on velocities at
// 127 first.
void addEvent (HostedPluginAudio& audio, std::uint8_t status, int first, int second) noexcept
{
    const std::array<std::uint8_t, 3> bytes{status, (std::uint8_t) (first & 0x7F), (std::uint8_t) (second & 0x7F)};
    audio.addBlockEvent (bytes.data(), 3);
}

bool passesChannelFilter (std::uint8_t status, std::int32_t filter) noexcept
{
    // Filters 1 to 16 name a channel: status 0x93 has low bits 3 and passes filter 4. Statuses
    // from 0xF0 up carry no channel, so they always pass.
    return filter <= 0 || status >= 0xF0 || (status & 0x0F) + 1 == filter;
}

// Controllers 120 (all sound off) and 123 (all notes off), also with their high bit set.
bool endsAllNotes (int number) noexcept
{
    return number == 120 || number == 123 || number == 248 || number == 251;
}

void clearFixedNotes (HostedPluginAudio& audio) noexcept
{
    // -1 marks an incoming note that holds nothing. Both tables are cleared together, since each
    // count is the number of entries pointing at that fixed note. No note-offs are sent here.
    for (auto& channel : audio.fixedNoteOf)
        channel.fill (-1);
    for (auto& channel : audio.fixedNoteCount)
        channel.fill (0);
}

// Fixed-note mode: an incoming note plays the fixed note, which sounds while any incoming note holds it.
void startFixedNote (HostedPluginAudio& audio, int channel, int note, int velocity) noexcept
{
    auto& sentAs = audio.fixedNoteOf[(size_t)channel][(size_t)note];
    // A repeated note-on for a key already down must not raise the count, or its single release
    // would leave the note sounding.
    if (sentAs >= 0)
        return;
    const int fixed = std::clamp (audio.fixedNote, 0, 127);
    sentAs = (std::int8_t)fixed;
    auto& count = audio.fixedNoteCount[(size_t)channel][(size_t)fixed];
    // With fixed note 48, keys 60 and 64 bring the count to 2 but send one note-on; the note-off
    // follows when the second key is released.
    if (count++ == 0)
        addEvent (audio, (std::uint8_t) (noteOn | channel), fixed, std::min (velocity, 127));
}

void stopFixedNote (HostedPluginAudio& audio, int channel, int note, int velocity) noexcept
{
    auto& sentAs = audio.fixedNoteOf[(size_t)channel][(size_t)note];
    if (sentAs < 0)
        return;
    // The release uses the note stored at the start, so it still matches if the fixed note has
    // changed meanwhile.
    const int fixed = sentAs;
    sentAs = -1;
    auto& count = audio.fixedNoteCount[(size_t)channel][(size_t)fixed];
    if (count > 0 && --count == 0)
        addEvent (audio, (std::uint8_t) (noteOff | channel), fixed, velocity);
}

// Without a plug-in: what is held, so that it can be played once the plug-in is there.
void followHeldNotes (HostedPluginAudio& audio, const HostNoteInputs& inputs, const std::uint8_t* data,
                      int size) noexcept
{
    const std::uint8_t type = data[0] & 0xF0;
    const int channel = data[0] & 0x0F;
    auto& held = audio.heldNotes[(size_t)channel];
    // Velocity 0 means not held, so a note-on with velocity 0 clears the entry just as a note-off
    // does.
    if (size == 3 && (type == noteOn || type == noteOff) && !inputs.gatePatched)
        held[(size_t)(data[1] & 0x7F)] = type == noteOn ? (std::uint8_t) (data[2] & 0x7F) : std::uint8_t{};
    else if (size >= 3 && type == controller && (data[1] == 120 || data[1] == 123))
        held.fill (0);
}
} // namespace

bool followHostNoteModes (HostedPluginAudio& audio, const HostNoteInputs& inputs) noexcept
{
    const bool fixedMode = !inputs.gatePatched && inputs.pitchPatched;
    audio.fixedNote = inputs.fixedNote;
    // The channel filter counts as a change only while GATE is unpatched. A new fixed note alone
    // is no change: keys already down keep theirs.
    const bool changed = inputs.gatePatched != audio.gatePatched || fixedMode != audio.fixedNoteMode ||
                         (!inputs.gatePatched && inputs.channelFilter != audio.channelFilter);
    audio.gatePatched = inputs.gatePatched;
    audio.fixedNoteMode = fixedMode;
    if (!inputs.gatePatched)
        audio.channelFilter = inputs.channelFilter;
    if (changed)
        for (auto& channel : audio.heldNotes)
            channel.fill (0);
    return changed;
}

void sendHostNoteReset (HostedPluginAudio& audio, bool resend) noexcept
{
    for (int channel = 0; channel < 16; ++channel)
    {
        const auto status = (std::uint8_t) (controller | channel);
        // Sustain (64) and sostenuto (66) are released before all notes off (123), because a held
        // pedal could keep notes sounding past it.
        addEvent (audio, status, 64, 0);
        addEvent (audio, status, 66, 0);
        addEvent (audio, status, 123, 0);
    }
    // This must precede the replay: startFixedNote skips keys still marked as held.
    clearFixedNotes (audio);
    if (!resend)
        return;

    for (int channel = 0; channel < 16; ++channel)
        for (int note = 0; note < 128; ++note)
        {
            const int velocity = audio.heldNotes[(size_t)channel][(size_t)note];
            if (velocity == 0)
                continue;
            if (audio.fixedNoteMode)
                startFixedNote (audio, channel, note, velocity);
            else
                addEvent (audio, (std::uint8_t) (noteOn | channel), note, std::min (velocity, 127));
        }
    // Replayed notes are forgotten so that another reset does not start them again.
    for (auto& channel : audio.heldNotes)
        channel.fill (0);
    audio.resendNotes = false;
}

void sendHostGateNotes (HostedPluginAudio& audio, const std::bitset<128>& gateNotes, bool send) noexcept
{
    if (send && gateNotes != audio.gateNotes)
    {
        // Going from {60, 64} to {64, 67} ends 60, leaves 64 alone and starts 67; endings go out
        // first.
        const auto ended = audio.gateNotes & ~gateNotes;
        const auto began = gateNotes & ~audio.gateNotes;
        for (int note = 0; note < 128; ++note)
            if (ended[(size_t)note])
                addEvent (audio, noteOff, note, 0);
        for (int note = 0; note < 128; ++note)
            if (began[(size_t)note])
                addEvent (audio, noteOn, note, 100);
    }
    audio.gateNotes = gateNotes;
}

void handleHostMidiEvent (HostedPluginAudio& audio, const HostNoteInputs& inputs, const std::uint8_t* data, int size,
                          bool send) noexcept
{
    // The size and null tests come before the first byte is read; a message that does not begin
    // with a status byte is dropped.
    if (size < 1 || data == nullptr || (data[0] & 0x80) == 0 || !passesChannelFilter (data[0], inputs.channelFilter))
        return;
    if (!send)
    {
        followHeldNotes (audio, inputs, data, size);
        return;
    }

    const std::uint8_t type = data[0] & 0xF0;
    const int channel = data[0] & 0x0F;
    const bool noteMessage = data[0] < 0xF0 && (type == noteOn || type == noteOff);
    // GATE plays the notes: the keyboard's notes would only fight it.
    if (inputs.gatePatched && noteMessage)
        return;

    if (audio.fixedNoteMode && data[0] < 0xF0 && size >= 3)
    {
        const int note = data[1] & 0x7F;
        if (type == noteOn && data[2] > 0)
            return startFixedNote (audio, channel, note, data[2] & 0x7F);
        if (type == noteOn || type == noteOff)
            return stopFixedNote (audio, channel, note, data[2] & 0x7F);
        if (type == polyPressure)
        {
            // Pressure follows the note this key is sounding, or the current fixed note if the key
            // holds none.
            const int sentAs = audio.fixedNoteOf[(size_t)channel][(size_t)note];
            return addEvent (audio, data[0], sentAs >= 0 ? sentAs : std::clamp (audio.fixedNote, 0, 127), data[2]);
        }
        if (type == controller && endsAllNotes (data[1]))
            clearFixedNotes (audio);
    }
    // In fixed-note mode, controllers and other messages not handled above also arrive here and
    // pass unchanged, including those that have just cleared the tables.
    audio.addBlockEvent (data, size);
}
} // namespace tessivane
