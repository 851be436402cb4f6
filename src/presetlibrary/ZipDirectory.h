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
//
// Archives are read as the common command-line tools read them: ZIP64 sizes and offsets, and archives
// with other data in front of them (self-extracting programs), whose offsets count from the start of
// the zip rather than of the file. Every entry's bytes are checked against the CRC-32 its record gives.
namespace tessivane::presets
{
struct ZipDirectoryEntry
{
    juce::String name;      // as written: parts separated by "/" or backslash
    bool nameIsText = true; // false: the entry says UTF-8 and its bytes are not, or hold a NUL
    bool isSymbolicLink = false;
    juce::Time time; // 0 when the entry has none
    std::int64_t uncompressedSize = 0;
    std::int64_t compressedSize = 0;
    std::int64_t localHeaderOffset = 0; // from the start of the file, data in front included
    std::uint32_t checksum = 0;         // the CRC-32 of the uncompressed bytes
    int method = 0;                     // 0 stored, 8 deflated; others are not read
};

// An entry's uncompressed bytes. At most the declared size is given; once the stream is exhausted,
// isIntact says whether it gave exactly the declared size with the declared CRC-32.
class ZipEntryStream : public juce::InputStream
{
public:
    ZipEntryStream (std::unique_ptr<juce::InputStream> bytes, const ZipDirectoryEntry& entry);

    bool isIntact() const noexcept { return finished && given == expectedSize && crc == expectedChecksum; }

    juce::int64 getTotalLength() override { return expectedSize; }
    bool isExhausted() override { return finished; }
    int read (void* destination, int maximumBytes) override;
    juce::int64 getPosition() override { return given; }
    bool setPosition (juce::int64 position) override { return position == given; }

private:
    std::unique_ptr<juce::InputStream> source;
    std::int64_t expectedSize;
    std::uint32_t expectedChecksum;
    std::int64_t given = 0;
    std::uint32_t crc = 0;
    bool finished = false;
};

class ZipDirectory
{
public:
    // Reads the directory of the archive (a seekable stream that outlives this object). At most
    // `mostEntries` entries are read; getDeclaredEntries says how many the archive claims.
    ZipDirectory (juce::InputStream& archive, int mostEntries);

    const std::vector<ZipDirectoryEntry>& getEntries() const noexcept { return entries; }
    std::int64_t getDeclaredEntries() const noexcept { return declaredEntries; }

    // The uncompressed bytes of the entry, or null when its data cannot be found or its method is not
    // one this reader knows. One entry is read at a time: every stream reads the same archive.
    std::unique_ptr<ZipEntryStream> openEntry (const ZipDirectoryEntry& entry);

    // Where the entry's stored bytes lie in the archive (from its local header), or {-1, 0}.
    std::pair<std::int64_t, std::int64_t> findEntryData (const ZipDirectoryEntry& entry);

private:
    juce::InputStream& archive;
    std::vector<ZipDirectoryEntry> entries;
    std::int64_t declaredEntries = 0;
};
} // namespace tessivane::presets
