/*
 * Judges a zip of presets and unpacks its preset entries into a work folder. Inspection and
 * extraction both read the zip's directory, run checkDirectory over it before using a name, and
 * filter entries through isAcceptedEntry, so they agree on which entries count as presets.
 * Inspection yields the bank name and the archive root; extraction takes that root as an argument
 * and strips it from the paths. Extraction checks name, place, size and byte range before it opens
 * an entry, and creates a file only once the opening bytes look like a patch.
 */
#include "presetlibrary/PresetArchive.h"

#include "base/FileNames.h"
#include "patchfile/SafeXml.h"
#include "presetlibrary/PresetPlaces.h"
#include "presetlibrary/ZipDirectory.h"

#include <map>
#include <unordered_map>

namespace tessivane::presets
{
namespace
{
const juce::String tooManyEntries = "Preset archive has too many entries";
const juce::String entryTooLarge = "Preset archive holds a preset that is too large";
const juce::String unpacksTooLarge = "Preset archive unpacks to more than 1 GB or 64 times its own size";
const juce::String damaged = "Preset archive is damaged: a preset does not match its checksum";
const juce::String nameNotText = "Preset archive has a file name that is not valid UTF-8";
const juce::String reservedName = "Preset archive names a hidden folder of the preset library";

// A preset's opening bytes are read before anything of it is written: enough for any patch's prolog.
constexpr int openingBytes = 65536;

bool isAcceptedEntry (const ZipDirectoryEntry& entry, juce::String& normalised)
{
    if (entry.isSymbolicLink)
        return false;
    // The cleaned name goes back to the caller, which must place the preset by it and not by
    // entry.name.
    normalised = normaliseArchiveEntryPath (entry.name);
    return normalised.isNotEmpty() && !normalised.endsWith ("/") && normalised.endsWithIgnoreCase (".ovp");
}

// The message for a directory with no entries, too many, or a name that is not text; else empty.
// Names are judged before any of them is used as a string.
juce::String checkDirectory (const ZipDirectory& zip, const PresetArchiveLimits& limits)
{
    if (zip.getEntries().empty())
        return "Preset archive is empty or invalid";
    // Both the declared count and the number of entries read are tested. The callers open the
    // directory with one more than the limit, so under the default of 20000 a list filled to 20001
    // still fails here.
    if (zip.getDeclaredEntries() > limits.maximumEntries || (int)zip.getEntries().size() > limits.maximumEntries)
        return tooManyEntries;
    for (const auto& entry : zip.getEntries())
        if (!entry.nameIsText)
            return nameNotText;
    return {};
}

// The paths an extraction has written, part by part: whether an entry lands on a path already taken or
// below a preset already written is one step per part of its path.
class WrittenPaths
{
public:
    // Whether a preset may be written there: neither the path nor a folder on the way to it is taken by
    // a preset, and the path is no folder already.
    bool isFree (const juce::StringArray& parts) const
    {
        // Walks down from the root one part at a time. With "a/b.ovp" claimed, "a/c.ovp" is free
        // because c.ovp has no node, and "a/b.ovp/d.ovp" is refused at the preset b.ovp. Running
        // out of parts means the path itself exists as a folder, so it is refused too.
        const auto* node = &root;
        for (const auto& part : parts)
        {
            const auto child = node->children.find (part);
            if (child == node->children.end())
                return true;
            if (child->second->isPreset)
                return false;
            node = child->second.get();
        }
        return false;
    }

    // Makes no check of its own, so isFree must have accepted the same parts first; otherwise a
    // folder node could be marked as a preset.
    void claim (const juce::StringArray& parts)
    {
        auto* node = &root;
        for (const auto& part : parts)
        {
            auto& child = node->children[part];
            if (child == nullptr)
                child = std::make_unique<Node>();
            node = child.get();
        }
        node->isPreset = true;
    }

private:
    // One part of a written path. A node with isPreset set has no children, because isFree refuses
    // paths that run through it.
    struct Node
    {
        bool isPreset = false;
        std::unordered_map<juce::String, std::unique_ptr<Node>> children;
    };
    Node root;
};

// The stored byte ranges of the entries written so far: records that share one stream (a zip bomb's
// trick) are read once.
class UsedRanges
{
public:
    bool overlapsOrAdds (std::int64_t start, std::int64_t size)
    {
        // Ranges are half-open, and an empty entry counts as one byte so that two empty entries at
        // the same start still collide.
        const auto end = start + std::max<std::int64_t> (size, 1);
        auto after = ranges.lower_bound (start);
        if (after != ranges.end() && after->first < end)
            return true;
        // The stored ranges never overlap, so only the nearest neighbour on each side can clash.
        // With 100 to 150 stored, a start of 140 is refused because 150 lies beyond it, while a
        // start of 150 only touches the range and is added.
        if (after != ranges.begin() && std::prev (after)->second > start)
            return true;
        ranges.emplace (start, end);
        return false;
    }

private:
    std::map<std::int64_t, std::int64_t> ranges;
};

bool fitsTheFileSystem (const juce::File& target, const juce::StringArray& parts, const PresetArchiveLimits& limits)
{
    // Both limits count UTF-8 bytes, not characters: a name of 200 two-byte letters takes 400
    // bytes and is over the default of 255. The path is measured with the work folder included.
    if (target.getFullPathName().getNumBytesAsUTF8() > (size_t)limits.maximumPathBytes)
        return false;
    return std::none_of (parts.begin(), parts.end(),
                         [&] (const juce::String& part)
                         { return part.getNumBytesAsUTF8() > (size_t)limits.maximumNameBytes; });
}

// Reads up to `wanted` bytes, as many as the stream gives.
int readFully (juce::InputStream& in, char* buffer, int wanted)
{
    int filled = 0;
    // One read may return fewer bytes than asked for, so reading goes on until the buffer has
    // enough or the stream ends; the result may be short.
    while (filled < wanted)
    {
        const auto got = in.read (buffer + filled, wanted - filled);
        if (got <= 0)
            break;
        filled += got;
    }
    return filled;
}
} // namespace

juce::StringArray archivePathParts (const juce::String& path)
{
    juce::StringArray parts;
    parts.addTokens (path.replaceCharacter ('\\', '/'), "/", {});
    // Runs backwards so that a removal does not shift the indices still to be visited. Blank parts
    // go, but spaces around other names stay: "a//b" gives "a" and "b".
    for (int i = parts.size(); --i >= 0;)
        if (parts[i].trim().isEmpty())
            parts.remove (i);
    return parts;
}

juce::String normaliseArchiveEntryPath (const juce::String& entryName)
{
    // Control characters are dropped before the parts are judged; otherwise two dots with a
    // control character between them would pass the test and turn into ".." afterwards.
    const auto parts = archivePathParts (withoutControlCharacters (entryName));
    for (const auto& part : parts)
        if (part == "." || part == ".." || part.startsWithChar ('~'))
            return {};
    return parts.joinIntoString ("/");
}

PresetArchiveInspection inspectPresetArchive (juce::InputStream& archive, const juce::String& archiveFileName,
                                              const PresetArchiveLimits& limits)
{
    PresetArchiveInspection inspection;
    if (archive.getTotalLength() <= 0)
    {
        inspection.error = "Could not read preset archive";
        return inspection;
    }
    const ZipDirectory zip (archive, limits.maximumEntries + 1);
    if (inspection.error = checkDirectory (zip, limits); inspection.error.isNotEmpty())
        return inspection;

    bool presetAtTopLevel = false;
    juce::StringArray topFolders;
    int counted = 0;
    for (const auto& entry : zip.getEntries())
    {
        juce::String name;
        if (!isAcceptedEntry (entry, name))
            continue;
        const auto parts = archivePathParts (name);
        if (parts.size() == 1)
            presetAtTopLevel = true;
        else if (parts.size() > 1 && !topFolders.contains (parts[0]))
            topFolders.add (parts[0]);
        ++counted;
    }
    if (counted == 0)
    {
        inspection.error = "Preset archive contains no importable presets";
        return inspection;
    }
    // With "Pads/a.ovp" and "Pads/Soft/b.ovp" the root is "Pads"; a further "c.ovp" at the top
    // leaves it empty. It keeps the spelling used in the archive, since extraction compares it
    // exactly, while bankName is normalised separately below.
    if (topFolders.size() == 1 && !presetAtTopLevel)
        inspection.archiveRoot = topFolders[0];
    auto source = inspection.archiveRoot;
    if (source.isEmpty())
        source = nameBeforeExtension (withoutControlCharacters (archiveFileName));
    inspection.bankName = PresetPlaces::normaliseFolderName (source);
    // A bank named like the library's work folders would be installed and never listed.
    if (inspection.bankName.startsWith (workFilePrefix))
    {
        // Resets the names already filled in, so a failed inspection carries nothing but its
        // message.
        inspection = {};
        inspection.error = reservedName;
        return inspection;
    }
    if (!isPlaceableName (inspection.bankName) || inspection.bankName.startsWithChar ('~'))
        inspection.bankName = "Imported Presets";
    return inspection;
}

PresetArchiveExtraction extractPresetArchive (juce::InputStream& archive, const juce::File& workFolder,
                                              const juce::String& archiveRoot, const PresetArchiveLimits& limits,
                                              const PresetArchiveHandling& handling)
{
    const auto fail = [] (const juce::String& message, int count) {
        return PresetArchiveExtraction{juce::Result::fail (message), count};
    };
    const auto archiveBytes = archive.getTotalLength();
    if (archiveBytes <= 0)
        return fail ("Could not read preset archive", 0);
    ZipDirectory zip (archive, limits.maximumEntries + 1);
    if (const auto message = checkDirectory (zip, limits); message.isNotEmpty())
        return fail (message, 0);
    // At least 1, since it is the divisor in the next statement.
    const auto expansion = std::max<juce::int64> (1, limits.maximumExpansion);
    // Compares by division so that the product cannot overflow. By default a 1 MiB archive may
    // unpack to 64 MiB, and from 16 MiB upwards the fixed 1 GiB applies.
    const auto mostTotal = archiveBytes >= limits.maximumTotalBytes / expansion
                               ? limits.maximumTotalBytes
                               : std::min (limits.maximumTotalBytes, archiveBytes * expansion);
    const auto isHidden = [&] (const juce::String& part)
    { return part.startsWith (workFilePrefix) || handling.excludedFolderNames.contains (part, true); };

    int extracted = 0, done = 0;
    const auto entries = (int)zip.getEntries().size();
    juce::int64 total = 0;
    WrittenPaths written;
    UsedRanges used;
    juce::HeapBlock<char> buffer (openingBytes);
    for (const auto& entry : zip.getEntries())
    {
        // Counts directory entries, skipped ones included, from 0 up to entries - 1; the call
        // after the loop reports the full count and can still cancel.
        if (handling.keepGoing && !handling.keepGoing (done++, entries))
            return fail (presetImportCancelled, extracted);
        juce::String name;
        if (!isAcceptedEntry (entry, name))
            continue;
        auto parts = archivePathParts (name);
        // Strips the root only when something is left below it, so parts is never empty and the
        // last-part accesses below stay in range.
        if (archiveRoot.isNotEmpty() && parts.size() > 1 && parts[0] == archiveRoot)
            parts.remove (0);
        // Inside the library's work folders or a folder the scan passes by, a preset would never be listed.
        if (std::any_of (parts.begin(), parts.end() - 1, isHidden) ||
            parts[parts.size() - 1].startsWith (workFilePrefix))
            continue;
        const auto placed = placeBelowFolder (workFolder, parts.joinIntoString ("/"));
        if (!placed || !fitsTheFileSystem (*placed, parts, limits))
            continue;
        const auto target = *placed;
        if (entry.uncompressedSize < 0 || entry.uncompressedSize > limits.maximumEntryBytes)
            return fail (entryTooLarge, extracted);
        const auto [dataStart, dataSize] = zip.findEntryData (entry);
        if (dataStart < 0)
            return fail ("Could not import preset", extracted);
        // The path is tested first, so an entry refused for its path does not mark its bytes as
        // used. An entry that passes keeps its range even if its opening then turns out not to be
        // a patch.
        if (!written.isFree (parts) || used.overlapsOrAdds (dataStart, dataSize))
            continue;

        auto in = zip.openEntry (entry);
        if (in == nullptr)
            return fail ("Could not import preset", extracted);
        // Only what opens like a patch is written.
        const auto opening =
            readFully (*in, buffer.get(), (int)std::min<juce::int64> (openingBytes, entry.uncompressedSize));
        if (!startsLikePatchDocument (buffer.get(), (std::size_t)opening))
            continue;
        // Tests the declared size before a folder or file is created; the loop below tests the
        // bytes that really arrive.
        if (total + entry.uncompressedSize > mostTotal)
            return fail (unpacksTooLarge, extracted);
        written.claim (parts);
        if (!target.getParentDirectory().createDirectory())
            return fail ("Could not create preset folder", extracted);
        std::unique_ptr<juce::FileOutputStream> out (target.createOutputStream());
        if (out == nullptr || !out->openedOk())
            return fail ("Could not import preset", extracted);

        // Counted while inflating: a declared size is only a claim, and the stream gives no more.
        juce::int64 entryBytes = 0;
        // The first round writes the opening already held in the buffer, so nothing may reuse the
        // buffer between readFully and this loop.
        for (int read = opening; read > 0; read = in->read (buffer.get(), openingBytes))
        {
            entryBytes += read;
            if (total + entryBytes > mostTotal)
                return fail (unpacksTooLarge, extracted);
            if (!out->write (buffer.get(), (size_t)read))
                return fail ("Could not finish imported preset", extracted);
        }
        out->flush();
        // Asked only after the loop has drained the stream, because the checksum covers the whole
        // entry.
        if (!in->isIntact())
            return fail (damaged, extracted);
        // The output stream buffers, so a failed write may show only after the flush.
        if (out->getStatus().failed())
            return fail ("Could not finish imported preset", extracted);
        out.reset();
        total += entryBytes;
        // Set after the file is closed. A time of zero counts as absent and leaves the file with
        // the time it was written.
        if (entry.time.toMilliseconds() != 0)
            target.setLastModificationTime (entry.time);
        // Counts finished presets only, so after a failure the work folder can hold one more,
        // partial file than the count says.
        ++extracted;
    }
    if (handling.keepGoing && !handling.keepGoing (entries, entries))
        return fail (presetImportCancelled, extracted);
    return {juce::Result::ok(), extracted};
}
} // namespace tessivane::presets
