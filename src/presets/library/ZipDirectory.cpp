/*
 * Reads a zip archive from its end: it looks backwards for the end record, loads the central
 * directory that record describes, and turns each directory record into an entry. The constructor
 * does all of this, and a failure shows as an empty or shortened entry list, not as an error.
 * openEntry later follows an entry to its local header and wraps the data behind it in a stream.
 * All reads move the position of the one archive stream.
 */
#include "presets/library/ZipDirectory.h"

#include "base/Utf8Text.h"

#include <algorithm>
#include <string_view>

namespace tessivane::presets
{
namespace
{
constexpr std::uint32_t endOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t directorySignature = 0x02014b50;
constexpr std::uint32_t localHeaderSignature = 0x04034b50;
constexpr int endOfDirectoryBytes = 22;
constexpr int directoryRecordBytes = 46;
constexpr int localHeaderBytes = 30;
// The end record may be followed by a comment of up to 65,535 bytes.
constexpr int endOfDirectorySearch = endOfDirectoryBytes + 65535;
// Far beyond the directory of any preset archive, but a bound on what is read into memory.
constexpr std::int64_t mostDirectoryBytes = 64 << 20;
constexpr std::uint16_t utf8NamesFlag = 1 << 11;

// Zip numbers are little-endian; putting them together byte by byte works on any host and at any
// alignment. The bytes 50 4B give 0x4B50.
std::uint16_t read16 (const unsigned char* bytes)
{
    return (std::uint16_t)(bytes[0] | bytes[1] << 8);
}

std::uint32_t read32 (const unsigned char* bytes)
{
    // The upper half is widened before the shift, since a promoted 16-bit value of 0x8000 or more
    // would overflow a signed int. The bytes 50 4B 05 06 give 0x06054B50, the end record's
    // signature.
    return (std::uint32_t)read16 (bytes) | (std::uint32_t)read16 (bytes + 2) << 16;
}

// Replaces the contents of the block and treats a short read as a failure. The size must fit an
// int; the largest request here is mostDirectoryBytes.
bool readAt (juce::InputStream& in, std::int64_t position, juce::MemoryBlock& bytes, std::int64_t size)
{
    if (size < 0 || !in.setPosition (position))
        return false;
    bytes.setSize ((std::size_t)size, false);
    // An empty block has no buffer to read into, and nothing is to be read (an end record that
    // declares an empty directory).
    return size == 0 || in.read (bytes.getData(), (int)size) == (int)size;
}

// The date packs years since 1980, month and day into 7, 4 and 5 bits; the time counts seconds in
// twos. Date 0x5A21 gives 1980 + 45, month 1 and day 1. juce::Time counts months from 0, hence the
// minus one, and a month field of 0 is held at 0.
juce::Time dosTime (std::uint16_t time, std::uint16_t date)
{
    if (time == 0 && date == 0)
        return {};
    return {1980 + (date >> 9), std::max (0, ((date >> 5) & 15) - 1), date & 31, time >> 11, (time >> 5) & 63,
            (time & 31) * 2};
}

// NUL is tested first because it is valid UTF-8 yet would end the string early. A refused name
// stays empty with nameIsText false. An unmarked lone byte 0x81 is not UTF-8, so it is read as
// code page 437, where it is "ü".
void decodeName (std::string_view bytes, bool markedUtf8, ZipDirectoryEntry& entry)
{
    if (bytes.find ('\0') != std::string_view::npos)
        entry.nameIsText = false;
    else if (isCleanUtf8 (bytes))
        entry.name = juce::String::fromUTF8 (bytes.data(), (int)bytes.size());
    else if (markedUtf8)
        entry.nameIsText = false;
    else
    {
        const auto text = utf8FromCodePage437 (bytes);
        entry.name = juce::String::fromUTF8 (text.data(), (int)text.size());
    }
}

// Where the central directory starts and how large it is, from the end record; nothing when there is
// no end record or it points outside the archive.
struct DirectoryPlace
{
    // -1 marks a directory that was not found, since 0 is a possible start.
    std::int64_t start = -1, size = 0;
    int entries = 0;
};

DirectoryPlace findDirectory (juce::InputStream& in)
{
    const auto total = in.getTotalLength();
    // A short archive is loaded whole. One smaller than an end record, or a stream that reports
    // its length as -1, is turned away by the next test.
    const auto tailSize = std::min<std::int64_t> (total, endOfDirectorySearch);
    juce::MemoryBlock tail;
    if (tailSize < endOfDirectoryBytes || !readAt (in, total - tailSize, tail, tailSize))
        return {};
    const auto* bytes = static_cast<const unsigned char*> (tail.getData());
    for (auto at = tailSize - endOfDirectoryBytes; at >= 0; --at)
    {
        if (read32 (bytes + at) != endOfDirectorySignature)
            continue;
        DirectoryPlace place;
        place.entries = read16 (bytes + at + 10);
        place.size = read32 (bytes + at + 12);
        const std::int64_t declaredStart = read32 (bytes + at + 16);
        const std::int64_t endRecord = total - tailSize + at;
        // Some writers count the offset from after data they put in front of the archive: the directory
        // then ends right before its end record.
        juce::MemoryBlock signature;
        // With 100 bytes in front, a directory declared at 500 with size 80 really lies at 600 and
        // its end record at 680. No signature is found at 500, so 680 - 80 = 600 is tried and
        // matches.
        for (const std::int64_t start : {declaredStart, (std::int64_t)(endRecord - place.size)})
            if (start >= 0 && start + place.size <= endRecord && readAt (in, start, signature, 4) &&
                read32 (static_cast<const unsigned char*> (signature.getData())) == directorySignature)
            {
                place.start = start;
                return place;
            }
        // The signature nearest the end of the archive decides: when neither start fits, the
        // search does not go on to an earlier one.
        return {};
    }
    return {};
}
} // namespace

ZipDirectory::ZipDirectory (juce::InputStream& archiveToRead, int mostEntries)
    : archive (archiveToRead)
{
    const auto place = findDirectory (archive);
    // The size is compared with the limit before memory is allocated for it, and the declared
    // count then stays 0.
    if (place.start < 0 || place.size > mostDirectoryBytes)
        return;
    // Set before the directory is read, so the claimed count is known even if reading fails or
    // stops early.
    declaredEntries = place.entries;
    juce::MemoryBlock directory;
    if (!readAt (archive, place.start, directory, place.size))
        return;
    const auto* bytes = static_cast<const unsigned char*> (directory.getData());
    const auto size = (std::int64_t)directory.getSize();
    std::int64_t at = 0;
    for (int i = 0; i < place.entries && i < mostEntries; ++i)
    {
        if (at + directoryRecordBytes > size || read32 (bytes + at) != directorySignature)
            break;
        const auto* record = bytes + at;
        const auto nameBytes = read16 (record + 28);
        // A name of 12 bytes, an extra field of 4 and no comment put the next record 46 + 12 + 4 =
        // 62 bytes on. This may lie past the buffer; the check at the top of the next round
        // catches that.
        const auto next = at + directoryRecordBytes + nameBytes + read16 (record + 30) + read16 (record + 32);
        if (at + directoryRecordBytes + nameBytes > size)
            break;

        ZipDirectoryEntry entry;
        entry.method = read16 (record + 10);
        entry.time = dosTime (read16 (record + 12), read16 (record + 14));
        entry.compressedSize = read32 (record + 20);
        entry.uncompressedSize = read32 (record + 24);
        // The upper half of the external attributes holds the Unix mode, whose top four bits are
        // the file type; 0xA is a symbolic link, as in 0xA1FF0000.
        entry.isSymbolicLink = ((read32 (record + 38) >> 28) & 0xf) == 0xa;
        entry.localHeaderOffset = read32 (record + 42);
        decodeName ({reinterpret_cast<const char*> (record + directoryRecordBytes), nameBytes},
                    (read16 (record + 8) & utf8NamesFlag) != 0, entry);
        entries.push_back (std::move (entry));
        at = next;
    }
}

std::unique_ptr<juce::InputStream> ZipDirectory::openEntry (const ZipDirectoryEntry& entry)
{
    juce::MemoryBlock header;
    if (!readAt (archive, entry.localHeaderOffset, header, localHeaderBytes))
        return nullptr;
    const auto* bytes = static_cast<const unsigned char*> (header.getData());
    if (read32 (bytes) != localHeaderSignature)
        return nullptr;
    // The name and extra lengths come from the local header, as they may differ from those in the
    // directory. An offset of 100, a name of 8 and no extra field put the data at 138.
    const auto start = entry.localHeaderOffset + localHeaderBytes + read16 (bytes + 26) + read16 (bytes + 28);
    if (start + entry.compressedSize > archive.getTotalLength())
        return nullptr;
    // The final false leaves the archive with its owner, so the returned stream must not outlive
    // it.
    auto data = std::make_unique<juce::SubregionStream> (&archive, start, entry.compressedSize, false);
    if (entry.method == 0)
        return data;
    // Zip entries hold raw deflate data without a zlib header, hence the format. The decompressor
    // takes over the subregion stream and deletes it.
    if (entry.method == 8)
        return std::make_unique<juce::GZIPDecompressorInputStream> (data.release(), true,
                                                                    juce::GZIPDecompressorInputStream::deflateFormat,
                                                                    entry.uncompressedSize);
    return nullptr;
}
} // namespace tessivane::presets
