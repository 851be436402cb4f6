#include "presetlibrary/ZipDirectory.h"

#include "base/Utf8Text.h"

#include <zlib.h>

#include <algorithm>
#include <string_view>

namespace tessivane::presets
{
namespace
{
constexpr std::uint32_t endOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t zip64EndOfDirectorySignature = 0x06064b50;
constexpr std::uint32_t zip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t directorySignature = 0x02014b50;
constexpr std::uint32_t localHeaderSignature = 0x04034b50;
constexpr int endOfDirectoryBytes = 22;
constexpr int zip64LocatorBytes = 20;
constexpr int zip64EndOfDirectoryBytes = 56;
constexpr int directoryRecordBytes = 46;
constexpr int localHeaderBytes = 30;
constexpr std::uint16_t zip64ExtraTag = 0x0001;
constexpr std::uint32_t zip64Marker = 0xffffffff;
// The end record may be followed by a comment of up to 65,535 bytes.
constexpr int endOfDirectorySearch = endOfDirectoryBytes + 65535;
// Far beyond the directory of any preset archive, but a bound on what is read into memory.
constexpr std::int64_t mostDirectoryBytes = 64 << 20;
constexpr std::uint16_t utf8NamesFlag = 1 << 11;

std::uint16_t read16 (const unsigned char* bytes)
{
    return (std::uint16_t) (bytes[0] | bytes[1] << 8);
}

std::uint32_t read32 (const unsigned char* bytes)
{
    return (std::uint32_t)read16 (bytes) | (std::uint32_t)read16 (bytes + 2) << 16;
}

// Offsets and sizes beyond 2^62 are no archive this reader can hold: read as -1, which every check refuses.
std::int64_t read64 (const unsigned char* bytes)
{
    const auto value = (std::uint64_t)read32 (bytes) | (std::uint64_t)read32 (bytes + 4) << 32;
    return value >> 62 != 0 ? -1 : (std::int64_t)value;
}

bool readAt (juce::InputStream& in, std::int64_t position, juce::MemoryBlock& bytes, std::int64_t size)
{
    if (size < 0 || position < 0 || !in.setPosition (position))
        return false;
    bytes.setSize ((std::size_t)size, false);
    // An empty block has no buffer to read into, and nothing is to be read (an end record that
    // declares an empty directory).
    return size == 0 || in.read (bytes.getData(), (int)size) == (int)size;
}

bool hasSignatureAt (juce::InputStream& in, std::int64_t position, std::uint32_t signature)
{
    juce::MemoryBlock bytes;
    return readAt (in, position, bytes, 4) && read32 (static_cast<const unsigned char*> (bytes.getData())) == signature;
}

juce::Time dosTime (std::uint16_t time, std::uint16_t date)
{
    if (time == 0 && date == 0)
        return {};
    return {1980 + (date >> 9), std::max (0, ((date >> 5) & 15) - 1), date & 31, time >> 11, (time >> 5) & 63,
            (time & 31) * 2};
}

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

// Where the central directory starts and how large it is, and how far every offset the archive gives
// lies from where it is in the file (the size of data in front of the zip); nothing when there is no
// end record or it points outside the archive.
struct DirectoryPlace
{
    std::int64_t start = -1, size = 0, entries = 0, shift = 0;
};

// The ZIP64 end record that the locator right before the 32-bit end record names. Its offset counts
// from the start of the zip: with data in front, the record is where it ends at the locator.
bool readZip64Record (juce::InputStream& in, std::int64_t locator, DirectoryPlace& place, std::int64_t& recordStart)
{
    juce::MemoryBlock bytes;
    if (locator < 0 || !readAt (in, locator, bytes, zip64LocatorBytes))
        return false;
    const auto* located = static_cast<const unsigned char*> (bytes.getData());
    if (read32 (located) != zip64LocatorSignature)
        return false;
    const auto declared = read64 (located + 8);
    for (const auto candidate : {declared, locator - zip64EndOfDirectoryBytes})
    {
        if (candidate < 0 || candidate + zip64EndOfDirectoryBytes > locator ||
            !readAt (in, candidate, bytes, zip64EndOfDirectoryBytes))
            continue;
        const auto* record = static_cast<const unsigned char*> (bytes.getData());
        if (read32 (record) != zip64EndOfDirectorySignature)
            continue;
        place.entries = read64 (record + 32);
        place.size = read64 (record + 40);
        place.start = read64 (record + 48);
        place.shift = declared >= 0 ? candidate - declared : 0;
        recordStart = candidate;
        return place.entries >= 0 && place.size >= 0 && place.start >= 0;
    }
    return false;
}

DirectoryPlace findDirectory (juce::InputStream& in)
{
    const auto total = in.getTotalLength();
    const auto tailSize = std::min<std::int64_t> (total, endOfDirectorySearch);
    juce::MemoryBlock tail;
    if (tailSize < endOfDirectoryBytes || !readAt (in, total - tailSize, tail, tailSize))
        return {};
    const auto* bytes = static_cast<const unsigned char*> (tail.getData());
    for (auto at = tailSize - endOfDirectoryBytes; at >= 0; --at)
    {
        if (read32 (bytes + at) != endOfDirectorySignature)
            continue;
        const std::int64_t endRecord = total - tailSize + at;
        DirectoryPlace place;
        place.entries = read16 (bytes + at + 10);
        place.size = read32 (bytes + at + 12);
        place.start = read32 (bytes + at + 16);
        // The directory ends where the end records begin.
        auto directoryEnd = endRecord;
        if (std::int64_t zip64Record = 0; readZip64Record (in, endRecord - zip64LocatorBytes, place, zip64Record))
            directoryEnd = zip64Record;
        // The offset as declared, or (data in front) counted from the start of the zip: the directory
        // then ends right before its end records, and every other offset moves by as much.
        const auto declared = place.start;
        for (const auto start : {declared + place.shift, directoryEnd - place.size})
            if (start >= 0 && start + place.size <= directoryEnd && place.size >= 0 &&
                hasSignatureAt (in, start, directorySignature))
            {
                place.shift = start - declared;
                place.start = start;
                return place;
            }
        return {};
    }
    return {};
}

// The ZIP64 extra field's values replace the record's fields that are at their 32-bit maximum, in
// the order uncompressed size, compressed size, local header offset. False when the field is short.
bool readZip64Extra (const unsigned char* extra, int extraBytes, ZipDirectoryEntry& entry, const unsigned char* record)
{
    for (int at = 0; at + 4 <= extraBytes;)
    {
        const auto tag = read16 (extra + at);
        const auto size = read16 (extra + at + 2);
        if (at + 4 + size > extraBytes)
            return false;
        if (tag == zip64ExtraTag)
        {
            int field = at + 4;
            const auto take = [&] (std::int64_t& value)
            {
                if (field + 8 > at + 4 + size)
                    return false;
                value = read64 (extra + field);
                field += 8;
                return true;
            };
            return (read32 (record + 24) != zip64Marker || take (entry.uncompressedSize)) &&
                   (read32 (record + 20) != zip64Marker || take (entry.compressedSize)) &&
                   (read32 (record + 42) != zip64Marker || take (entry.localHeaderOffset));
        }
        at += 4 + size;
    }
    // A record at the 32-bit maximum without its ZIP64 field keeps that value: the size checks refuse it.
    return true;
}
} // namespace

ZipEntryStream::ZipEntryStream (std::unique_ptr<juce::InputStream> bytes, const ZipDirectoryEntry& entry)
    : source (std::move (bytes))
    , expectedSize (entry.uncompressedSize)
    , expectedChecksum (entry.checksum)
{
    crc = (std::uint32_t)::crc32 (0, nullptr, 0);
}

int ZipEntryStream::read (void* destination, int maximumBytes)
{
    if (finished || maximumBytes <= 0)
        return 0;
    const auto wanted = (int)std::min<std::int64_t> (maximumBytes, expectedSize - given);
    if (wanted <= 0)
    {
        // Bytes beyond the declared size make the entry other than it says.
        char extra = 0;
        if (source->read (&extra, 1) > 0)
            given = expectedSize + 1;
        finished = true;
        return 0;
    }
    const auto got = source->read (destination, wanted);
    if (got <= 0)
    {
        finished = true;
        return 0;
    }
    crc = (std::uint32_t)::crc32 (crc, static_cast<const Bytef*> (destination), (uInt)got);
    given += got;
    return got;
}

ZipDirectory::ZipDirectory (juce::InputStream& archiveToRead, int mostEntries)
    : archive (archiveToRead)
{
    const auto place = findDirectory (archive);
    if (place.start < 0 || place.size > mostDirectoryBytes)
        return;
    declaredEntries = place.entries;
    juce::MemoryBlock directory;
    if (!readAt (archive, place.start, directory, place.size))
        return;
    const auto* bytes = static_cast<const unsigned char*> (directory.getData());
    const auto size = (std::int64_t)directory.getSize();
    std::int64_t at = 0;
    for (std::int64_t i = 0; i < place.entries && i < mostEntries; ++i)
    {
        if (at + directoryRecordBytes > size || read32 (bytes + at) != directorySignature)
            break;
        const auto* record = bytes + at;
        const auto nameBytes = read16 (record + 28);
        const auto extraBytes = read16 (record + 30);
        const auto next = at + directoryRecordBytes + nameBytes + extraBytes + read16 (record + 32);
        if (at + directoryRecordBytes + nameBytes + extraBytes > size)
            break;

        ZipDirectoryEntry entry;
        entry.method = read16 (record + 10);
        entry.time = dosTime (read16 (record + 12), read16 (record + 14));
        entry.checksum = read32 (record + 16);
        entry.compressedSize = read32 (record + 20);
        entry.uncompressedSize = read32 (record + 24);
        entry.isSymbolicLink = ((read32 (record + 38) >> 28) & 0xf) == 0xa;
        entry.localHeaderOffset = read32 (record + 42);
        if (!readZip64Extra (record + directoryRecordBytes + nameBytes, extraBytes, entry, record))
            break;
        entry.localHeaderOffset = entry.localHeaderOffset < 0 ? -1 : entry.localHeaderOffset + place.shift;
        decodeName ({reinterpret_cast<const char*> (record + directoryRecordBytes), nameBytes},
                    (read16 (record + 8) & utf8NamesFlag) != 0, entry);
        entries.push_back (std::move (entry));
        at = next;
    }
}

std::pair<std::int64_t, std::int64_t> ZipDirectory::findEntryData (const ZipDirectoryEntry& entry)
{
    juce::MemoryBlock header;
    if (entry.compressedSize < 0 || !readAt (archive, entry.localHeaderOffset, header, localHeaderBytes))
        return {-1, 0};
    const auto* bytes = static_cast<const unsigned char*> (header.getData());
    if (read32 (bytes) != localHeaderSignature)
        return {-1, 0};
    const auto start = entry.localHeaderOffset + localHeaderBytes + read16 (bytes + 26) + read16 (bytes + 28);
    if (start + entry.compressedSize > archive.getTotalLength())
        return {-1, 0};
    return {start, entry.compressedSize};
}

std::unique_ptr<ZipEntryStream> ZipDirectory::openEntry (const ZipDirectoryEntry& entry)
{
    const auto [start, size] = findEntryData (entry);
    if (start < 0 || (entry.method != 0 && entry.method != 8))
        return nullptr;
    std::unique_ptr<juce::InputStream> data = std::make_unique<juce::SubregionStream> (&archive, start, size, false);
    if (entry.method == 8)
        data = std::make_unique<juce::GZIPDecompressorInputStream> (
            data.release(), true, juce::GZIPDecompressorInputStream::deflateFormat, entry.uncompressedSize);
    return std::make_unique<ZipEntryStream> (std::move (data), entry);
}
} // namespace tessivane::presets
