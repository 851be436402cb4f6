/*
 * Names library files by content and recognises them again by that name alone, without opening
 * them. wavetableLibraryFile joins digest, hyphen and name; wavetableDisplayName takes the same
 * form apart, and the folder listing uses it as the filter that keeps other WAV files out. The two
 * must change together, or saved tables vanish from the list.
 */
#include "wavetables/WavetableLibraryFiles.h"

#include "base/FileNames.h"
#include "base/FolderEntries.h"
#include "wavetables/WavetableSampleBytes.h"

#include <juce_cryptography/juce_cryptography.h>

namespace tessivane
{
namespace
{
constexpr int digestLength = 32;
// With the 32-digit digest, the hyphen and ".wav" a file name reaches at most 213 bytes, below the
// 255 that common file systems allow.
constexpr size_t maxNameUtf8Bytes = 176;
constexpr const char* fallbackName = "Imported Wavetable";

juce::String samplesDigest (const std::vector<float>& samples)
{
    // The digest is over little-endian bytes whatever the machine, so file names travel.
    return juce::MD5 (littleEndianSampleBytes (samples)).toHexString();
}

juce::String safeFileNamePart (const juce::String& name)
{
    auto safe = juce::File::createLegalFileName (name).trim();
    // Whole characters are dropped, so a multi-byte one is never split; the cut can expose a
    // space, hence the second trim.
    while (safe.getNumBytesAsUTF8() > maxNameUtf8Bytes)
        safe = safe.dropLastCharacters (1);
    safe = safe.trimEnd();
    if (safe.isEmpty() || safe == "." || safe == "..")
        return fallbackName;
    return safe;
}

bool isLowerHexDigit (juce::juce_wchar character) noexcept
{
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f');
}
} // namespace

juce::File wavetableLibraryFile (const juce::File& bankFolder, const Wavetable& table)
{
    return placeInFolder (bankFolder, samplesDigest (table.samples) + "-" + safeFileNamePart (table.name) + ".wav")
        .value_or (juce::File());
}

juce::String wavetableDisplayName (const juce::File& file)
{
    const auto stem = file.getFileNameWithoutExtension();
    // Requires at least one character after the hyphen, so 34 is the shortest accepted stem.
    if (stem.length() < digestLength + 2 || stem[digestLength] != '-')
        return {};
    for (int index = 0; index < digestLength; ++index)
        if (!isLowerHexDigit (stem[index]))
            return {};
    return stem.substring (digestLength + 1);
}

juce::Array<juce::File> listLibraryWavetableFiles (const juce::File& folder)
{
    juce::Array<juce::File> result;
    if (folder.getFullPathName().isEmpty() || !folder.isDirectory())
        return result;
    for (const auto& entry : listFolderEntries (folder))
        if (!entry.isFolder && !entry.name.startsWithChar ('.') && entry.name.endsWithIgnoreCase (".wav") &&
            wavetableDisplayName (entry.file).isNotEmpty())
            result.add (entry.file);
    return result;
}

bool containsIgnoringCase (const juce::String* strings, int count, const juce::String& text)
{
    for (int index = 0; index < count; ++index)
        if (strings[index].equalsIgnoreCase (text))
            return true;
    return false;
}
} // namespace tessivane
