/*
 * Places one semitone's key by counting the white keys to its left, then shaping it as a black or
 * white key.
 */
#include "faces/KeyboardKeys.h"

#include <array>

namespace tessivane
{
juce::Rectangle<float> keyboardKeyBounds (int semitone) noexcept
{
    // White keys to the left of each semitone, and which semitones are black.
    static constexpr std::array<int, 12> whiteKeysBefore{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    static constexpr std::array<bool, 12> black{false, true,  false, true,  false, false,
                                                true,  false, true,  false, true,  false};
    constexpr float keyboardLeft = 28.0f;
    constexpr float keyPitch = 456.0f / 7.0f;

    // The remainder of a negative number is negative, so 12 is added: -1 becomes 11.
    const auto s = (size_t)(((semitone % 12) + 12) % 12);
    const auto white = (float)whiteKeysBefore[s];
    // A black key is centred on a boundary between white keys: semitone 1 spans about 74.3 to
    // 112.0 around 93.1.
    if (black[s])
        return {keyboardLeft - 0.29f * keyPitch + keyPitch * (white + 1.0f), 100.0f, 0.58f * keyPitch, 67.2f};
    return {keyboardLeft + 1.5f + keyPitch * white, 100.0f, keyPitch - 3.0f, 112.0f};
}
} // namespace tessivane
