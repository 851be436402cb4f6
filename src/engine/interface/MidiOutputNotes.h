#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <bitset>
#include <cstdint>

// The notes the patch's MIDI Out modules want held and those the engine has sent: the block loop sends
// note-ons and note-offs so that what went out follows what is wanted, every note-on matched by a
// note-off.
namespace tessivane
{
struct MidiNoteState
{
    static constexpr int noteOnsPerBlock = 1024;

    std::array<std::bitset<128>, 16> desiredNotes{};
    std::array<std::bitset<128>, 16> sentNotes{};
    std::array<std::array<std::uint8_t, 128>, 16> velocities{};
    std::uint32_t desiredChannels = 0; // bit c: channel c may want notes
    std::uint32_t sentChannels = 0;    // bit c: channel c may have notes on
    int noteOnBudget = noteOnsPerBlock;
    int noteOnLimit = noteOnsPerBlock; // the budget each block starts with

    // Wants note `note` held on `channel` (0..15) at `velocity` (1..127); the larger velocity wins.
    void want (int channel, int note, int velocity) noexcept
    {
        if (channel < 0 || channel > 15 || note < 0 || note > 127 || velocity < 1)
            return;
        auto& set = desiredNotes[(size_t)channel];
        auto& stored = velocities[(size_t)channel][(size_t)note];
        stored = set.test ((size_t)note) ? std::max<std::uint8_t> (stored, (std::uint8_t)std::min (velocity, 127))
                                         : (std::uint8_t)std::min (velocity, 127);
        set.set ((size_t)note);
        desiredChannels |= 1u << channel;
    }

    // A new block: nothing is wanted until the modules say so again, and the note-on budget refills.
    void beginBlock() noexcept
    {
        for (auto& set : desiredNotes)
            set.reset();
        desiredChannels = 0;
        noteOnBudget = noteOnLimit;
    }

    // A new sample: the modules say again which notes they want held, so a note whose gate fell ends at
    // this sample. The note-on budget stays the block's.
    void beginSample() noexcept
    {
        for (int c = 0; c < 16; ++c)
            if ((desiredChannels & (1u << c)) != 0)
                desiredNotes[(size_t)c].reset();
        desiredChannels = 0;
    }

    bool anySent() const noexcept { return sentChannels != 0; }
};

// Sends note-offs for every sent note no longer wanted, then note-ons for wanted notes not yet sent
// while the block's budget lasts (the rest go out in a later call), all at sample `position`.
void emitNoteOffs (MidiNoteState& state, juce::MidiBuffer& output, int position) noexcept;
} // namespace tessivane
