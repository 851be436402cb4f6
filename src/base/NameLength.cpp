/*
 * Measures and cuts names by their UTF-8 bytes, against the limit that the folder's file system
 * reports.
 */
#include "base/NameLength.h"

#include <cstring>

#include <unistd.h>

namespace tessivane
{
juce::String cutToBytes (const juce::String& text, std::size_t bytes)
{
    const auto* utf8 = text.toRawUTF8();
    const auto size = std::strlen (utf8);
    if (size <= bytes)
        return text;
    // "aé" is three bytes; cut to two, the end falls on the second byte of "é" and steps back to
    // 1, leaving "a".
    auto end = bytes;
    // Back to the first byte of the character the cut would split (continuation bytes are 10xxxxxx).
    while (end > 0 && (static_cast<unsigned char> (utf8[end]) & 0xC0) == 0x80)
        --end;
    return juce::String::fromUTF8 (utf8, (int)end);
}

std::size_t maximumNameBytes (const juce::File& folder)
{
    // pathconf needs a path that exists. The root is its own parent, which ends the climb.
    auto existing = folder;
    while (existing.getFullPathName().isNotEmpty() && !existing.isDirectory() &&
           existing.getParentDirectory() != existing)
        existing = existing.getParentDirectory();
    const auto limit = ::pathconf (existing.getFullPathName().toRawUTF8(), _PC_NAME_MAX);
    return limit > 0 ? (std::size_t)limit : usualMaximumNameBytes;
}

bool nameFitsIn (const juce::File& folder, const juce::String& name)
{
    return name.getNumBytesAsUTF8() <= maximumNameBytes (folder);
}
} // namespace tessivane
