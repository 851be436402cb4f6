#pragma once

#include "engine/MpeSettings.h"

#include <atomic>
#include <cstdint>

namespace juce
{
class PropertySet;
}

namespace tessivane
{
// The MPE response settings shared by every processor of the process: the five sensitivities as
// bytes 0 to 4 and the strike and lift controllers (+ 1, 0 for none) in bits 40-46 and 47-53. It
// is only ever loaded and replaced as a whole word, so the audio thread reads it with one load.
inline constexpr std::uint64_t initialMpeResponseWord = 0x0000006464646464ull;
inline std::atomic<std::uint64_t> mpeResponseWord{initialMpeResponseWord};
static_assert (std::atomic<std::uint64_t>::is_always_lock_free);

// Packing clamps each sensitivity to 0..200 and stores a controller only when it is assignable
// (isAssignableMidiCC); unpacking caps the sensitivities at 200 and reads an unassignable
// controller field as none (-1).
std::uint64_t packMpeResponse (const MpeSensitivities& response) noexcept;
MpeSensitivities unpackMpeResponse (std::uint64_t word) noexcept;

// "Reset Sensitivities": every sensitivity back to 100, the controllers kept.
std::uint64_t withDefaultSensitivities (std::uint64_t word) noexcept;

// Packs the response and replaces the shared word in one exchange.
void storeMpeResponse (const MpeSensitivities& response) noexcept;

// The settings keys: "MpeSensitivity0" to "MpeSensitivity4" (missing: 100) and "MpeStrikeCC",
// "MpeLiftCC" (-1 for none, missing: -1).
std::uint64_t readMpeResponse (const juce::PropertySet& settings);
void writeMpeResponse (juce::PropertySet& settings, std::uint64_t word);
} // namespace tessivane
