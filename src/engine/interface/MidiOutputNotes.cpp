/*
 * Turns the difference between wanted and sent notes into raw MIDI messages, releases first, and
 * records each one in the state so that the next call continues from what went out.
 */
#include "engine/interface/MidiOutputNotes.h"

namespace tessivane
{
namespace
{
void addMessage (juce::MidiBuffer& output, std::uint8_t status, int note, int velocity, int position) noexcept
{
    const std::uint8_t bytes[3] = {status, (std::uint8_t) (note & 0x7f), (std::uint8_t) (velocity & 0x7f)};
    output.addEvent (bytes, 3, position);
}
} // namespace

void emitNoteOffs (MidiNoteState& state, juce::MidiBuffer& output, int position) noexcept
{
    for (int c = 0; c < 16; ++c)
    {
        if ((state.sentChannels & (1u << c)) == 0)
            continue;
        auto& sent = state.sentNotes[(size_t)c];
        // Sent but no longer wanted: with 60 and 64 sent and 64 and 67 wanted, this leaves 60, and
        // the second pass starts 67.
        const auto off = sent & ~state.desiredNotes[(size_t)c];
        for (int n = 0; n < 128; ++n)
            if (off.test ((size_t)n))
                addMessage (output, (std::uint8_t) (0x80 | c), n, 0, position);
        sent &= state.desiredNotes[(size_t)c];
        if (sent.none())
            state.sentChannels &= ~(1u << c);
    }

    // The budget limits note-ons only; the releases above go out even when it is spent.
    if (state.desiredChannels == 0 || state.noteOnBudget <= 0)
        return;
    for (int c = 0; c < 16 && state.noteOnBudget > 0; ++c)
    {
        if ((state.desiredChannels & (1u << c)) == 0)
            continue;
        auto& sent = state.sentNotes[(size_t)c];
        const auto on = state.desiredNotes[(size_t)c] & ~sent;
        if (on.none())
            continue;
        state.sentChannels |= 1u << c;
        for (int n = 0; n < 128 && state.noteOnBudget > 0; ++n)
            if (on.test ((size_t)n))
            {
                addMessage (output, (std::uint8_t) (0x90 | c), n,
                            std::min<int> (state.velocities[(size_t)c][(size_t)n], 127), position);
                // Marked one by one, so notes the budget cut off stay unsent and a later call
                // starts them if still wanted.
                sent.set ((size_t)n);
                --state.noteOnBudget;
            }
    }
}
} // namespace tessivane
