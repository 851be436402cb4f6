/*
 * Inspects and unpacks zip archives of .ovp presets. Both entry points read the directory, refuse
 * the whole archive if checkDirectory objects, and pass over single entries that isAcceptedEntry
 * turns down. Inspection reads names only and yields a bank name and perhaps a common root folder;
 * extraction takes that root, strips it and writes the presets below the work folder. A failed
 * extraction reports how many presets were finished and leaves the files already written in place.
 */
#include "presets/library/PresetArchive.h"

#include "base/FileNames.h"
#include "patchfile/SafeXml.h"
#include "presets/library/PresetPlaces.h"
#include "presets/library/ZipDirectory.h"

namespace tessivane::presets
{
namespace
{
const juce::String tooManyEntries = "Preset archive has too many entries";
const juce::String entryTooLarge = "Preset archive holds a preset that is too large";
const juce::String unpacksTooLarge = "Preset archive unpacks to more than 2 GB";
const juce::String nameNotText = "Preset archive has a file name that is not valid UTF-8";
const juce::String reservedName = "Preset archive names a hidden folder of the preset library";

// A preset's opening bytes are read before anything of it is written: enough for any patch's prolog.
constexpr int openingBytes = 65536;

// The normalised path is of use only when this returns true; for a symbolic link it is not even
// set.
bool isAcceptedEntry (const ZipDirectoryEntry& entry, juce::String& normalised)
{
    if (entry.isSymbolicLink)
        return false;
    normalised = normaliseArchiveEntryPath (entry.name);
    return normalised.isNotEmpty() && !normalised.endsWith ("/") && normalised.endsWithIgnoreCase (".ovp");
}

// The message for a directory with no entries, too many, or a name that is not text; else empty.
// Names are judged before any of them is used as a string.
juce::String checkDirectory (const ZipDirectory& zip, const PresetArchiveLimits& limits)
{
    if (zip.getEntries().empty())
        return "Preset archive is empty or invalid";
    // Callers let the directory read one entry beyond the limit, so an archive that declares fewer
    // entries than it holds is still caught by the second test.
    if (zip.getDeclaredEntries() > limits.maximumEntries || (int)zip.getEntries().size() > limits.maximumEntries)
        return tooManyEntries;
    for (const auto& entry : zip.getEntries())
        if (!entry.nameIsText)
            return nameNotText;
    return {};
}

// Something that is not a folder lies on the way from the work folder to the target: a preset written
// by an earlier entry where this one needs a folder.
bool isBlockedByAFile (const juce::File& target, const juce::File& workFolder)
{
    // Climbs from the target's parent towards the work folder. The isAChildOf test ends the loop
    // if the path does not lead there.
    for (auto folder = target.getParentDirectory(); folder != workFolder && folder.isAChildOf (workFolder);
         folder = folder.getParentDirectory())
        if ((folder.exists() || folder.isSymbolicLink()) && !folder.isDirectory())
            return true;
    return false;
}

// Reads up to `wanted` bytes, as many as the stream gives.
int readFully (juce::InputStream& in, char* buffer, int wanted)
{
    int filled = 0;
    while (filled < wanted)
    {
        // A read may return less than asked, so it is repeated. An error ends the loop just like
        // the end of the data; the caller notices the shortfall when it compares sizes.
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
    // Runs backwards so that a removal does not shift the parts still to be looked at. Blank parts
    // go, so "/Bank//Lead.ovp" and "Bank\Lead.ovp" both give Bank and Lead.ovp.
    for (int i = parts.size(); --i >= 0;)
        if (parts[i].trim().isEmpty())
            parts.remove (i);
    return parts;
}

juce::String normaliseArchiveEntryPath (const juce::String& entryName)
{
    // Control characters are dropped before the parts are judged, so the test below sees the names
    // as they will be used.
    const auto parts = archivePathParts (withoutControlCharacters (entryName));
    // One bad part spoils the whole path: "Bank/../Lead.ovp" gives an empty string, which
    // isAcceptedEntry refuses, rather than a path with the dots resolved.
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
    // A root exists only when every accepted preset lies below the same top folder. "Pads/a.ovp"
    // and "Pads/Warm/b.ovp" give Pads; a further "c.ovp" at the top leaves the root empty, and the
    // bank is named after the archive file.
    if (topFolders.size() == 1 && !presetAtTopLevel)
        inspection.archiveRoot = topFolders[0];
    auto source = inspection.archiveRoot;
    if (source.isEmpty())
        source = nameBeforeExtension (withoutControlCharacters (archiveFileName));
    inspection.bankName = PresetPlaces::normaliseFolderName (source);
    // A bank named like the library's work folders would be installed and never listed.
    if (inspection.bankName.startsWith (workFilePrefix))
    {
        // Clears the root and the bank name found so far, so that the result carries nothing but
        // the error.
        inspection = {};
        inspection.error = reservedName;
        return inspection;
    }
    if (!isPlaceableName (inspection.bankName) || inspection.bankName.startsWithChar ('~'))
        inspection.bankName = "Imported Presets";
    return inspection;
}

PresetArchiveExtraction extractPresetArchive (juce::InputStream& archive, const juce::File& workFolder,
                                              const juce::String& archiveRoot, const PresetArchiveLimits& limits)
{
    const auto fail = [] (const juce::String& message, int count)
    { return PresetArchiveExtraction{juce::Result::fail (message), count}; };
    if (archive.getTotalLength() <= 0)
        return fail ("Could not read preset archive", 0);
    ZipDirectory zip (archive, limits.maximumEntries + 1);
    if (const auto message = checkDirectory (zip, limits); message.isNotEmpty())
        return fail (message, 0);

    int extracted = 0;
    juce::int64 total = 0;
    juce::HeapBlock<char> buffer (openingBytes);
    for (const auto& entry : zip.getEntries())
    {
        juce::String name;
        if (!isAcceptedEntry (entry, name))
            continue;
        auto parts = archivePathParts (name);
        // The size test keeps a lone file that has the root's name from being stripped to nothing.
        // With root Pads, "Pads/Warm/b.ovp" becomes "Warm/b.ovp", and paths outside the root stay
        // as they are.
        if (archiveRoot.isNotEmpty() && parts.size() > 1 && parts[0] == archiveRoot)
            parts.remove (0);
        // Inside the library's work folders a preset would never be listed.
        if (std::any_of (parts.begin(), parts.end(), [] (const juce::String& part) { return part.startsWith (workFilePrefix); }))
            continue;
        const auto placed = placeBelowFolder (workFolder, parts.joinIntoString ("/"));
        // The first entry to claim a path keeps it: later duplicates are skipped without an error
        // and are not counted.
        if (!placed || placed->exists() || placed->isSymbolicLink() || isBlockedByAFile (*placed, workFolder))
            continue;
        const auto target = *placed;
        if (entry.uncompressedSize < 0 || entry.uncompressedSize > limits.maximumEntryBytes)
            return fail (entryTooLarge, extracted);
        // The total holds bytes really written by earlier entries; this entry's declared size is
        // added so that an archive over the limit fails before the entry is opened.
        if (total + entry.uncompressedSize > limits.maximumTotalBytes)
            return fail (unpacksTooLarge, extracted);

        auto in = zip.openEntry (entry);
        if (in == nullptr)
            return fail ("Could not import preset", extracted);
        // Entries may share one stream of anything: only what opens like a patch is written.
        const auto opening = readFully (*in, buffer.get(), (int)std::min<juce::int64> (openingBytes, entry.uncompressedSize + 1));
        // Tested before the folder and the file are created, so a skipped entry leaves nothing on
        // disk.
        if (!startsLikePatchDocument (buffer.get(), (std::size_t)opening))
            continue;
        if (!target.getParentDirectory().createDirectory())
            return fail ("Could not create preset folder", extracted);
        std::unique_ptr<juce::FileOutputStream> out (target.createOutputStream());
        if (out == nullptr || !out->openedOk())
            return fail ("Could not import preset", extracted);

        // Counted while inflating: a declared size is only a claim.
        juce::int64 written = 0;
        // The first round writes the opening bytes already in the buffer, and later rounds refill
        // it. With full reads, an entry of 150000 bytes goes out as 65536, 65536 and 18928.
        for (int read = opening; read > 0; read = in->read (buffer.get(), openingBytes))
        {
            written += read;
            // Checked before the write, so the block that goes over a limit never reaches the
            // file.
            if (written > limits.maximumEntryBytes || written > entry.uncompressedSize)
                return fail (written > limits.maximumEntryBytes ? entryTooLarge : "Could not finish imported preset", extracted);
            if (total + written > limits.maximumTotalBytes)
                return fail (unpacksTooLarge, extracted);
            if (!out->write (buffer.get(), (size_t)read))
                return fail ("Could not finish imported preset", extracted);
        }
        out->flush();
        // Catches data that ends early, which the loop takes for a normal end, and errors that
        // show only on flushing.
        if (written != entry.uncompressedSize || out->getStatus().failed())
            return fail ("Could not finish imported preset", extracted);
        // Closes the file before its time is set; a write after that would replace the time.
        out.reset();
        total += written;
        if (entry.time.toMilliseconds() != 0)
            target.setLastModificationTime (entry.time);
        ++extracted;
    }
    return {juce::Result::ok(), extracted};
}
} // namespace tessivane::presets
