#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <optional>

namespace tessivane
{
// The built-in wavetables, numbered as patch files and the engine know them.
enum class WavetableBank : std::int32_t
{
    basic = 0,
    pulse = 1,
    harmonics = 2,
    formants = 3,
    folded = 4,
    phase = 5,
    talkbox = 6,
    choir = 7,
    glassVowels = 8,
    throat = 9,
    nasal = 10,
    vowelOrbit = 11,
    organ = 12,
    reed = 13,
    bentSaw = 14,
    sync = 15,
    alloy = 16,
    bitSteps = 17
};

inline constexpr int wavetableBankCount = 18;

// The id a patch file stores for each built-in wavetable, indexed by its number.
inline constexpr std::array<const char*, wavetableBankCount> wavetableBankIds{
    "basic",  "pulse", "harmonics",   "formants", "folded", "phase",    "talkbox", "choir", "glass-vowels",
    "throat", "nasal", "vowel-orbit", "organ",    "reed",   "bent-saw", "sync",    "alloy", "bit-steps"};

// The patch-file id of a bank; a number outside 0..17 (only possible from unchecked input) gives "basic".
inline const char* wavetableBankId (WavetableBank bank)
{
    const auto index = static_cast<int> (bank);
    return wavetableBankIds[(size_t)(index >= 0 && index < wavetableBankCount ? index : 0)];
}

// The bank a patch-file id names, compared exactly; nothing for an unknown id.
[[nodiscard]] inline std::optional<WavetableBank> findWavetableBank (const juce::String& id)
{
    for (int index = 0; index < wavetableBankCount; ++index)
        if (id == wavetableBankIds[(size_t)index])
            return static_cast<WavetableBank> (index);
    return std::nullopt;
}
} // namespace tessivane
