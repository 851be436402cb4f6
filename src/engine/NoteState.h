#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace tessivane
{
// One key of one MIDI channel as the block loop last saw it.
struct HeldNote
{
    float velocity = 0.0f;    // 0..1; 0 once released
    std::uint64_t serial = 0; // note serial, 0 = never played
    bool held = false;        // key down
    std::uint64_t expressionSerial = 0;
    std::int32_t zone = 1;
};

// Every key of the 16 channels, and per channel the set of keys down.
struct NoteTable
{
    std::array<std::array<HeldNote, 128>, 16> keys{};
    std::array<std::bitset<128>, 16> held{};

    void reset() noexcept
    {
        for (auto& channel : keys)
            channel.fill (HeldNote{});
        for (auto& set : held)
            set.reset();
    }
};

// One of the 16 voices that polyphonic nodes follow.
struct VoiceRecord
{
    std::int32_t note = 60;
    std::int32_t channel = 1;
    std::uint64_t serial = 0;
    bool active = false;
    bool released = false;
};
} // namespace tessivane
