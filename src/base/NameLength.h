#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// File systems limit a folder entry's name in bytes, not characters: 255 bytes on the usual ones, fewer
// on some (an encrypted home may take 143). A name of 100 CJK characters is 300 bytes; one of 70 emoji
// 280. Names the user types are cut here by bytes, never inside a character.
namespace tessivane
{
inline constexpr std::size_t usualMaximumNameBytes = 255;

// The text cut to at most `bytes` bytes of UTF-8, at a code point boundary (the whole text when it fits).
juce::String cutToBytes (const juce::String& text, std::size_t bytes);

// The longest entry name, in bytes, that the file system holding the folder takes (asked of the folder,
// or of its nearest existing parent); the usual 255 when it does not say.
std::size_t maximumNameBytes (const juce::File& folder);

// Whether the name fits in the folder's file system.
bool nameFitsIn (const juce::File& folder, const juce::String& name);
} // namespace tessivane
