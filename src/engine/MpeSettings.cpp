/*
 * Brings MPE settings into range and packs them, and the sensitivities, into 64-bit words by
 * shifting each value to a fixed bit position. Each unpack function reads the positions its pack
 * function writes, so the two must change together.
 */
#include "engine/MpeSettings.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr int maxMembers = 15;
constexpr int maxBend = 96;

// bits must stay below 64, or the shift that builds the mask is undefined.
constexpr std::uint64_t field (std::uint64_t word, int shift, int bits) noexcept
{
    return (word >> shift) & ((std::uint64_t{1} << bits) - 1);
}
} // namespace

MpeSettings clampMpeSettings (const MpeSettings& settings) noexcept
{
    MpeSettings clamped = settings;
    clamped.lowerMembers = std::clamp (settings.lowerMembers, 0, maxMembers);
    // The two zones share the fifteen member channels around their two manager channels. The given
    // lower count decides, so an out-of-range lower request still leaves the upper zone nothing.
    const int upperLimit = settings.lowerMembers <= 0 ? maxMembers : std::max (14 - clamped.lowerMembers, 0);
    // A lower count of 10 leaves the upper zone 4 at most; a request for 20 is clamped to 15 and
    // leaves 0.
    clamped.upperMembers = settings.upperMembers < 0 ? 0 : std::min (settings.upperMembers, upperLimit);
    clamped.lowerNoteBend = std::clamp (settings.lowerNoteBend, 0, maxBend);
    clamped.lowerManagerBend = std::clamp (settings.lowerManagerBend, 0, maxBend);
    clamped.upperNoteBend = std::clamp (settings.upperNoteBend, 0, maxBend);
    clamped.upperManagerBend = std::clamp (settings.upperManagerBend, 0, maxBend);
    return clamped;
}

std::uint64_t packMpeSettings (const MpeSettings& settings) noexcept
{
    // Clamping comes first because the fields are joined without masks: 15 fits four bits and 96
    // fits seven, while a larger value would spill into its neighbour.
    const auto s = clampMpeSettings (settings);
    return (std::uint64_t) (s.enabled ? 1 : 0) | ((std::uint64_t)s.lowerMembers << 1) |
           ((std::uint64_t)s.upperMembers << 5) | ((std::uint64_t)s.lowerNoteBend << 9) |
           ((std::uint64_t)s.lowerManagerBend << 16) | ((std::uint64_t)s.upperNoteBend << 23) |
           ((std::uint64_t)s.upperManagerBend << 30);
}

// Nothing is clamped here: a 7-bit bend field can hold up to 127, so the ranges hold for words
// made by packMpeSettings.
MpeSettings unpackMpeSettings (std::uint64_t word) noexcept
{
    MpeSettings settings;
    settings.enabled = field (word, 0, 1) != 0;
    settings.lowerMembers = (int)field (word, 1, 4);
    settings.upperMembers = (int)field (word, 5, 4);
    settings.lowerNoteBend = (int)field (word, 9, 7);
    settings.lowerManagerBend = (int)field (word, 16, 7);
    settings.upperNoteBend = (int)field (word, 23, 7);
    settings.upperManagerBend = (int)field (word, 30, 7);
    return settings;
}

std::uint64_t packMpeSensitivities (const MpeSensitivities& s) noexcept
{
    const auto percent = [] (int value) { return (std::uint64_t)std::clamp (value, 0, 200); };
    // The shift by one keeps 0 free for none, and 126 becomes 127, the most seven bits can hold.
    const auto controller = [] (int number) { return number >= 0 && number <= 126 ? (std::uint64_t)number + 1 : 0; };
    return percent (s.strike) | (percent (s.glide) << 8) | (percent (s.slide) << 16) | (percent (s.press) << 24) |
           (percent (s.lift) << 32) | (controller (s.strikeController) << 40) | (controller (s.liftController) << 47);
}

MpeSensitivities unpackMpeSensitivities (std::uint64_t word) noexcept
{
    // A byte can hold 255, so the cap at 200 is applied again.
    const auto percent = [word] (int shift) { return std::min ((int)field (word, shift, 8), 200); };
    MpeSensitivities s;
    s.strike = percent (0);
    s.glide = percent (8);
    s.slide = percent (16);
    s.press = percent (24);
    s.lift = percent (32);
    // Taking the one off again turns an empty field into -1.
    s.strikeController = (int)field (word, 40, 7) - 1;
    s.liftController = (int)field (word, 47, 7) - 1;
    return s;
}
} // namespace tessivane
