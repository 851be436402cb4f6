#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

// The central directory of a zip archive read as hostile input. Entry names are read as the bytes they
// are and become text only once they are known to be text: UTF-8 where the entry says so (anything else
// there is refused), clean UTF-8 anyway, and otherwise code page 437, the encoding of zip tools that do
// not mark their names. The framework's own reader decodes every name as UTF-8 whatever its bytes,
// which leaves malformed strings that later string and path code reads past.
namespace tessivane::presets
{
struct ZipDirectoryEntry
{
    juce::String name;       // as written: parts separated by "/" or backslash
    bool nameIsText = true;  // false: the entry says UTF-8 and its bytes are not, or hold a NUL
    bool isSymbolicLink = false;
    juce::Time time;         // 0 when the entry has none
    std::int64_t uncompressedSize = 0;
    std::int64_t compressedSize = 0;
    std::int64_t localHeaderOffset = 0;
    int method = 0;          // 0 stored, 8 deflated; others are not read
};

class ZipDirectory
{
public:
    // Reads the directory of the archive (a seekable stream that outlives this object). At most
    // `mostEntries` entries are read; getDeclaredEntries says how many the archive claims.
    ZipDirectory (juce::InputStream& archive, int mostEntries);

    const std::vector<ZipDirectoryEntry>& getEntries() const noexcept { return entries; }
    int getDeclaredEntries() const noexcept { return declaredEntries; }

    // The uncompressed bytes of the entry, or null when its data cannot be found or its method is not
    // one this reader knows. One entry is read at a time: every stream reads the same archive.
    std::unique_ptr<juce::InputStream> openEntry (const ZipDirectoryEntry& entry);

private:
    juce::InputStream& archive;
    std::vector<ZipDirectoryEntry> entries;
    int declaredEntries = 0;
};
} // namespace tessivane::presets
