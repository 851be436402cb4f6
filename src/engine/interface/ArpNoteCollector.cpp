/*
 * Keeps a table of notes by channel and key, fed by channel messages. A nonzero order marks a
 * collected note and held marks a key that is down, so a released note can stay collected under
 * sustain or hold. The two counters mirror the table, so code that changes an entry must adjust
 * them as well. Changes to the set raise the changed flag, which nothing here lowers.
 */
#include "engine/interface/ArpNoteCollector.h"

namespace tessivane
{
void ArpNoteCollector::handleMessage (std::uint8_t status, std::uint8_t data1, std::uint8_t data2,
                                      bool holding) noexcept
{
    const int channel = (status & 0x0f) + 1;
    if (!accepts (channel) || data1 > 127)
        return;
    const int type = status & 0xf0;
    const auto c = (size_t)channel - 1;

    // A note-on with velocity 0 fails this test and is handled as a release below.
    if (type == 0x90 && data2 > 0)
        addNote (channel, data1, (float)data2 / 127.0f);
    else if (type == 0x80 || type == 0x90)
    {
        auto& note = entries[c][data1];
        if (note.held)
            --held;
        note.held = false;
        if (!sustain[c] && !holding)
            removeNote (note);
        changed = true;
    }
    else if (type == 0xb0)
    {
        // Controller 64 presses the pedal from value 64 up; a lower value, or controller 121,
        // lifts it.
        if (data1 == 64 || data1 == 121)
        {
            const bool down = data1 == 64 && data2 >= 64;
            const bool lifted = sustain[c] && !down;
            sustain[c] = down;
            if (lifted)
                releaseUnheld (channel);
        }
        else if (data1 == 120 || data1 == 123)
            releaseChannel (channel);
    }
}

void ArpNoteCollector::addNote (int channel, int note, float velocity) noexcept
{
    if (channel < 1 || channel > 16 || note < 0 || note > 127)
        return;
    if (count == 0)
    {
        clear();
        restarted = true;
    }
    auto& entry = entries[(size_t)channel - 1][(size_t)note];
    if (entry.order == 0)
        ++count;
    if (!entry.held)
        ++held;
    // A repeated key gets a new order and moves to the end while count stays the same.
    // Incrementing first keeps 0 free for absent notes.
    entry = {++orderCounter, velocity, true};
    lastVelocity = velocity;
    changed = true;
}

void ArpNoteCollector::clear() noexcept
{
    // With a count of 0 the entries are already empty, so the whole table need not be rewritten.
    if (count > 0)
        for (auto& channel : entries)
            channel.fill (Entry{});
    count = 0;
    held = 0;
    changed = true;
}

void ArpNoteCollector::releaseChannel (int channel) noexcept
{
    if (channel < 1 || channel > 16)
        return;
    for (auto& note : entries[(size_t)channel - 1])
    {
        if (note.held)
            --held;
        note.held = false;
        removeNote (note);
    }
    sustain[(size_t)channel - 1] = false;
    changed = true;
}

void ArpNoteCollector::setChannelFilter (std::int32_t channel) noexcept
{
    if (channel == channelFilter)
        return;
    clear();
    // A pedal lift on a channel now filtered out would be ignored, leaving its sustain stuck.
    sustain.fill (false);
    channelFilter = channel;
}

void ArpNoteCollector::setHold (bool on) noexcept
{
    if (hold && !on)
        for (int channel = 1; channel <= 16; ++channel)
            if (!sustain[(size_t)channel - 1])
                releaseUnheld (channel);
    hold = on;
}

void ArpNoteCollector::removeNote (Entry& entry) noexcept
{
    if (entry.order != 0)
        --count;
    // The reset wipes the held flag without counting it, so callers lower the held counter first.
    entry = Entry{};
}

void ArpNoteCollector::releaseUnheld (int channel) noexcept
{
    for (auto& note : entries[(size_t)channel - 1])
        if (!note.held && note.order != 0)
            removeNote (note);
    changed = true;
}
} // namespace tessivane
