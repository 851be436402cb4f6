/*
 * Turns MIDI events and wheel positions into note and controller state. Each event enters through
 * handle, which drops malformed ones and passes the rest to the MPE code while zones are enabled,
 * or else through the channel filter to handleChannelMessage. The plain path keeps a key in the
 * shared note table while it is held or its channel's sustain is down. Silencing zones and moving
 * the modulation wheel under MPE build controller messages and feed them back through handle, so
 * they take the same path as received ones.
 */
#include "engine/MidiInput.h"

#include "engine/MidiEventCheck.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr int noteOff = 0x80;
constexpr int noteOn = 0x90;
constexpr int pitchBend = 0xe0;
constexpr int channelPressure = 0xd0;
constexpr int controlChange = 0xb0;

int fourteenBit (const std::uint8_t* data) noexcept
{
    // The low seven bits come first: data bytes 0 and 64 give 64 << 7 = 8192, the bend centre.
    return data[1] | (data[2] << 7);
}
} // namespace

void MidiInput::handle (const std::uint8_t* data, int size, int channelKey) noexcept
{
    if (!isInterpretableMidiEvent (data, size))
        return;
    // Two-byte messages read a zero third byte, never past their end.
    const std::uint8_t message[3] = {data[0], data[1], size == 3 ? data[2] : std::uint8_t{}};
    const int channel = (message[0] & 0x0f) + 1;
    if (layout.enabled)
        handleMpeMessage (message, channel);
    else if (channelKey <= 0 || channel == channelKey)
        handleChannelMessage (message, channel);
}

void MidiInput::handleChannelMessage (const std::uint8_t* data, int channel) noexcept
{
    router.forwardChannelMessage (data);

    const int type = data[0] & 0xf0;
    const auto c = (size_t)channel - 1;
    const int value = data[2] & 0x7f;
    // A note-on with velocity 0 fails this test and is treated as a note-off by the next branch.
    if (type == noteOn && value > 0)
    {
        if (router.noteOn (channel, data[1], (float)value / 127.0f, NoteExpression{}))
            router.publishNotes();
    }
    else if (type == noteOff || type == noteOn)
    {
        auto& key = notes.keys[c][data[1] & 0x7f];
        key.held = false;
        // While sustain is down the key keeps its velocity and held bit; releaseUnheldKeys clears
        // them when the pedal lifts.
        if (!controllers.sustain[c])
        {
            key.velocity = 0.0f;
            notes.held[c].reset (data[1] & 0x7f);
        }
        router.publishNotes();
    }
    else if (type == pitchBend)
        controllers.bend[c] = (float)(fourteenBit (data) - 8192) / 8192.0f;
    else if (type == channelPressure)
        controllers.pressure[c + 1] = controllers.pressure[0] = (float)data[1] / 127.0f;
    else if (type == controlChange)
    {
        switch (data[1])
        {
            case 1:
                controllers.modulation[c + 1] = controllers.modulation[0] = (float)value / 127.0f;
                break;
            case 121:
                controllers.pressure[c + 1] = controllers.pressure[0] = 0.0f;
                controllers.modulation[c + 1] = controllers.modulation[0] = 0.0f;
                break;
            case 64:
                controllers.sustain[c] = value >= 64;
                if (!controllers.sustain[c])
                    releaseUnheldKeys (channel);
                router.publishNotes();
                break;
            case 120:
            case 123:
                notes.keys[c].fill (HeldNote{});
                notes.held[c].reset();
                router.publishNotes();
                break;
            default:
                break;
        }
    }
}

// Keys still pressed when the pedal lifts are left alone and go on sounding until their own
// note-off.
void MidiInput::releaseUnheldKeys (int channel) noexcept
{
    const auto c = (size_t)channel - 1;
    for (size_t n = 0; n < 128; ++n)
        if (!notes.keys[c][n].held)
        {
            notes.keys[c][n].velocity = 0.0f;
            notes.held[c].reset (n);
        }
}

void MidiInput::resetExpression() noexcept
{
    channels.fill (MpeChannel{});
    for (auto& channel : records)
        channel.fill (MpeNote{});
    released.fill (MpeNote{});
    releasedCount = 0;
    parameterNumbers.reset();
}

void MidiInput::soundOffZones() noexcept
{
    if (!layout.enabled)
        return;
    // These are zero-based channels for the status byte, while zoneOf counts from 1: 15 gives
    // status 0xBF and channel 16.
    for (const std::uint8_t manager : {0, 15})
        if (layout.zoneOf (manager + 1) != 0)
        {
            const std::uint8_t message[] = {(std::uint8_t) (controlChange | manager), 120, 0};
            handle (message, 3, -1);
        }
}

void MidiInput::pitchWheel (int value) noexcept
{
    value = std::clamp (value, 0, 16383);
    if (layout.enabled)
    {
        // Each half has its own divisor so that both ends are reached exactly: 0 gives -1, 8192
        // gives 0 and 16383 gives 8191 / 8191 = 1.
        const float bend = value < 8192 ? (float)value * (1.0f / 8192.0f) - 1.0f : (float)(value - 8192) / 8191.0f;
        for (const int zone : {1, 16})
            if (layout.zoneOf (zone) == zone)
                bendChannel (zone, zone, bend);
    }
    else
        controllers.bend.fill ((float)(value - 8192) / 8192.0f);
    router.publishNotes();
}

void MidiInput::modulationWheel (int value) noexcept
{
    value = std::clamp (value, 0, 127);
    if (!layout.enabled)
    {
        // The wheel belongs to no channel, so it overwrites all 16 channels and the last-received
        // value at index 0.
        controllers.modulation.fill ((float)value / 127.0f);
        return;
    }
    for (const std::uint8_t manager : {0, 15})
        if (layout.zoneOf (manager + 1) == manager + 1)
        {
            const std::uint8_t message[] = {(std::uint8_t) (controlChange | manager), 1, (std::uint8_t)value};
            handle (message, 3, -1);
        }
}
} // namespace tessivane
