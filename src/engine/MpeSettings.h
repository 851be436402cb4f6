#pragma once

#include <array>
#include <cstdint>

namespace tessivane
{
// The MIDI/MPE input settings as the settings panel gives them. Values may be out of range; the
// engine clamps them when it applies them.
struct MpeSettings
{
    bool enabled = false;
    int lowerMembers = 0;     // member channels of the lower zone
    int upperMembers = 0;     // member channels of the upper zone
    int lowerNoteBend = 48;   // per-note pitch-bend range in semitones
    int lowerManagerBend = 2; // manager channel pitch-bend range
    int upperNoteBend = 48;
    int upperManagerBend = 2;

    bool operator== (const MpeSettings&) const = default;
};

// The settings with every count and range brought into its range: lower members 0..15; upper members
// 0..15 when the lower zone has none, else at most what the lower zone leaves (14 - lower); bend
// ranges 0..96.
MpeSettings clampMpeSettings (const MpeSettings& settings) noexcept;

// The 64-bit word in which the settings cross from the message thread to the audio thread:
// bit 0 enabled, bits 1-4 lower members, 5-8 upper members, then four 7-bit bend ranges (lower note,
// lower manager, upper note, upper manager) from bit 9. Packing clamps first.
std::uint64_t packMpeSettings (const MpeSettings& settings) noexcept;
MpeSettings unpackMpeSettings (std::uint64_t word) noexcept;

// The zone layout the block loop follows, with the per-channel expression it has seen so far.
struct MpeZoneState
{
    // Last pressure and timbre of a channel; -1 until the channel sends one.
    struct ChannelExpression
    {
        float pressure = -1.0f;
        float timbre = -1.0f;
        std::uint64_t activeNotes = ~std::uint64_t{}; // every note position free
    };

    bool enabled = false;
    int lowerMembers = 0;
    int upperMembers = 0;
    int lowerNoteBend = 0;
    int lowerManagerBend = 0;
    int upperNoteBend = 0;
    int upperManagerBend = 0;
    std::uint64_t word = 0; // the clamped settings, packed
    std::array<ChannelExpression, 16> channels{};
};
} // namespace tessivane
