/*
 * Reads face names straight from the bytes of a font collection and loads one chosen face. Reader
 * checks a range before reading it, so damaged data gives empty results instead of reads past the
 * end. The folder search lists the candidate files, reads the names of their faces, and hands the
 * index of the first match to typefaceFromCollection.
 */
#include "ui/velmor/FontCollection.h"

#include <optional>

namespace velmor
{
namespace
{
constexpr juce::int64 maxCollectionBytes = 96 * 1024 * 1024;

struct Reader
{
    const juce::MemoryBlock& data;

    bool has (size_t offset, size_t count) const
    {
        // Subtracting avoids the overflow that offset + count could have, and the first test keeps
        // the subtraction from wrapping. In a block of 100 bytes, offset 98 with count 4 fails
        // because only 2 remain.
        return offset <= data.getSize() && count <= data.getSize() - offset;
    }
    std::optional<juce::uint32> u32 (size_t offset) const
    {
        if (!has (offset, 4))
            return {};
        return juce::ByteOrder::bigEndianInt (static_cast<const char*> (data.getData()) + offset);
    }
    std::optional<juce::uint16> u16 (size_t offset) const
    {
        if (!has (offset, 2))
            return {};
        return juce::ByteOrder::bigEndianShort (static_cast<const char*> (data.getData()) + offset);
    }
};

// The UTF-16BE (Windows platform) or Roman (Macintosh platform) name with the given id.
juce::String readName (const Reader& in, size_t faceOffset, juce::uint16 wantedId)
{
    const auto tableCount = in.u16 (faceOffset + 4);
    if (!tableCount)
        return {};
    for (size_t t = 0; t < *tableCount; ++t)
    {
        // Table records are 16 bytes each after a 12-byte header, with the table's offset at byte
        // 8. That offset counts from the start of the file, so faceOffset is not added to it.
        const size_t record = faceOffset + 12 + t * 16;
        const auto tag = in.u32 (record);
        const auto tableOffset = in.u32 (record + 8);
        if (!tag || !tableOffset || *tag != 0x6e616d65) // 'name'
            continue;
        const auto count = in.u16 (*tableOffset + 2);
        const auto storage = in.u16 (*tableOffset + 4);
        if (!count || !storage)
            return {};
        juce::String macName;
        for (size_t n = 0; n < *count; ++n)
        {
            const size_t entry = *tableOffset + 6 + n * 12;
            const auto platform = in.u16 (entry), language = in.u16 (entry + 4), id = in.u16 (entry + 6);
            const auto length = in.u16 (entry + 8), offset = in.u16 (entry + 10);
            // An unreadable entry or text range skips that entry only; later ones can still supply
            // the name.
            if (!platform || !language || !id || !length || !offset || *id != wantedId)
                continue;
            const size_t start = (size_t)*tableOffset + *storage + *offset;
            if (!in.has (start, *length))
                continue;
            const auto* bytes = static_cast<const juce::uint8*> (in.data.getData()) + start;
            // A US English Windows name returns at once. A Macintosh name is only remembered, and
            // is used if the loop ends without a Windows one.
            if (*platform == 3 && *language == 0x409)
            {
                juce::String name;
                // Joins two bytes, high one first: 0x00 0x41 gives "A". A stray odd byte at the
                // end is dropped.
                for (size_t i = 0; i + 1 < *length; i += 2)
                    name += (juce::juce_wchar) ((bytes[i] << 8) | bytes[i + 1]);
                return name;
            }
            if (*platform == 1 && *language == 0 && macName.isEmpty())
                macName = juce::String (reinterpret_cast<const char*> (bytes), *length);
        }
        return macName;
    }
    return {};
}

// Succeeds only if the whole offset list lies inside the data, which callers rely on when they
// read its entries unchecked.
std::optional<juce::uint32> faceCount (const Reader& in)
{
    const auto tag = in.u32 (0);
    const auto count = in.u32 (8);
    if (!tag || *tag != 0x74746366 || !count || !in.has (12, (size_t)*count * 4)) // 'ttcf'
        return {};
    return count;
}
} // namespace

juce::Array<CollectionFace> readCollectionFaces (const juce::MemoryBlock& collection)
{
    const Reader in{collection};
    juce::Array<CollectionFace> faces;
    if (const auto count = faceCount (in))
        for (size_t i = 0; i < *count; ++i)
        {
            const auto offset = *in.u32 (12 + i * 4);
            // Ids 1 and 2 are the family and style names. A face with unreadable names is still
            // added, so positions in the array remain face indexes.
            faces.add ({readName (in, offset, 1), readName (in, offset, 2)});
        }
    return faces;
}

juce::Typeface::Ptr typefaceFromCollection (const juce::MemoryBlock& collection, int faceIndex)
{
    const Reader in{collection};
    const auto count = faceCount (in);
    if (!count || faceIndex < 0 || (juce::uint32)faceIndex >= *count)
        return nullptr;
    juce::MemoryBlock repointed (collection);
    // Copies the wanted 4-byte offset over the first: face 3 moves bytes 24 to 27 onto 12 to 15.
    // The tables stay where they are, so their offsets still hold.
    repointed.copyFrom (static_cast<const char*> (collection.getData()) + 12 + faceIndex * 4, 12, 4);
    return juce::Typeface::createSystemTypefaceFor (repointed.getData(), repointed.getSize());
}

juce::Typeface::Ptr typefaceFromCollections (const juce::String& family, bool bold)
{
    // Collections named after the family are read first: each is tens of megabytes.
    const auto stem = family.removeCharacters (" ").upToLastOccurrenceOf ("CJK", true, false);
    // For "Some Sans CJK JP" the stem is "SomeSansCJK"; a family without "CJK" keeps its whole
    // name. Matching files are inserted at the front and the others appended.
    juce::Array<juce::File> files;
    for (const auto* folder : {"/usr/share/fonts", "/usr/local/share/fonts"})
        for (const auto& entry : juce::RangedDirectoryIterator (juce::File (folder), true, "*.ttc"))
            files.insert (stem.isNotEmpty() && entry.getFile().getFileName().startsWith (stem) ? 0 : files.size(),
                          entry.getFile());

    for (const auto& file : files)
    {
        // Tested before loading, so a file above 96 MiB is never read into memory.
        if (file.getSize() > maxCollectionBytes)
            continue;
        juce::MemoryBlock data;
        if (!file.loadFileAsData (data))
            continue;
        const auto faces = readCollectionFaces (data);
        for (int i = 0; i < faces.size(); ++i)
            if (faces[i].family == family && faces[i].style.equalsIgnoreCase (bold ? "Bold" : "Regular"))
                return typefaceFromCollection (data, i);
    }
    return nullptr;
}
} // namespace velmor
