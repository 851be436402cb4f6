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

// How strongly MPE expression reaches the notes, in percent (0..200, 100 = unchanged), and the
// controllers that set strike and lift velocities (-1 for none).
struct MpeSensitivities
{
    int strike = 100; // note-on velocity
    int glide = 100;  // per-note pitch bend
    int slide = 100;  // timbre
    int press = 100;  // pressure
    int lift = 100;   // release velocity
    int strikeController = -1;
    int liftController = -1;

    bool operator== (const MpeSensitivities&) const = default;
};

// The sensitivities as they cross to the audio thread: the five percentages as bytes 0 to 4 (each
// clamped to 0..200), the strike controller + 1 in bits 40-46 and the lift controller + 1 in bits
// 47-53 (0 = none). Controllers outside 0..126 pack as none.
std::uint64_t packMpeSensitivities (const MpeSensitivities& sensitivities) noexcept;
MpeSensitivities unpackMpeSensitivities (std::uint64_t word) noexcept;

// The zone layout the block loop follows. Configuration messages on the manager channels may change
// it after the settings were applied.
struct MpeZoneState
{
    bool enabled = false;
    int lowerMembers = 0;
    int upperMembers = 0;
    int lowerNoteBend = 0;
    int lowerManagerBend = 0;
    int upperNoteBend = 0;
    int upperManagerBend = 0;
    std::uint64_t word = 0; // the clamped settings, packed

    // 1 for the lower zone, 16 for the upper zone, 0 when MPE is off or the channel is in neither.
    int zoneOf (int channel) const noexcept
    {
        if (!enabled || channel < 1 || channel > 16)
            return 0;
        if (lowerMembers > 0 && channel <= lowerMembers + 1)
            return 1;
        if (upperMembers > 0 && channel >= 16 - upperMembers)
            return 16;
        return 0;
    }

    int noteBendRange (int zone) const noexcept { return zone == 16 ? upperNoteBend : lowerNoteBend; }
    int managerBendRange (int zone) const noexcept { return zone == 16 ? upperManagerBend : lowerManagerBend; }
};
} // namespace tessivane
