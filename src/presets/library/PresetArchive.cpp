#include "presets/library/PresetArchive.h"

#include "base/FileNames.h"
#include "presets/library/PresetPlaces.h"

namespace tessivane::presets
{
namespace
{
const juce::String tooManyEntries = "Preset archive has too many entries";
const juce::String entryTooLarge = "Preset archive holds a preset that is too large";
const juce::String unpacksTooLarge = "Preset archive unpacks to more than 2 GB";

bool isAcceptedEntry (const juce::ZipFile::ZipEntry& entry, juce::String& normalised)
{
    if (entry.isSymbolicLink)
        return false;
    normalised = normaliseArchiveEntryPath (entry.filename);
    return normalised.isNotEmpty() && !normalised.endsWith ("/") && normalised.endsWithIgnoreCase (".ovp");
}

// The archive's entries as the zip reader lists them, or a message when there are none or too many.
juce::String checkEntryCount (const juce::ZipFile& zip, const PresetArchiveLimits& limits)
{
    if (zip.getNumEntries() <= 0)
        return "Preset archive is empty or invalid";
    if (zip.getNumEntries() > limits.maximumEntries)
        return tooManyEntries;
    return {};
}
} // namespace

juce::StringArray archivePathParts (const juce::String& path)
{
    juce::StringArray parts;
    parts.addTokens (path.replaceCharacter ('\\', '/'), "/", {});
    for (int i = parts.size(); --i >= 0;)
        if (parts[i].trim().isEmpty())
            parts.remove (i);
    return parts;
}

juce::String normaliseArchiveEntryPath (const juce::String& entryName)
{
    const auto parts = archivePathParts (entryName);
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
    juce::ZipFile zip (archive);
    if (inspection.error = checkEntryCount (zip, limits); inspection.error.isNotEmpty())
        return inspection;

    bool presetAtTopLevel = false;
    juce::StringArray topFolders;
    int counted = 0;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        juce::String name;
        if (entry == nullptr || !isAcceptedEntry (*entry, name))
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
    if (topFolders.size() == 1 && !presetAtTopLevel)
        inspection.archiveRoot = topFolders[0];
    auto source = inspection.archiveRoot;
    if (source.isEmpty())
        source = nameBeforeExtension (archiveFileName);
    inspection.bankName = PresetPlaces::normaliseFolderName (source);
    if (inspection.bankName.isEmpty() || inspection.bankName == "." || inspection.bankName == ".." ||
        inspection.bankName.startsWithChar ('~'))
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
    juce::ZipFile zip (archive);
    if (const auto message = checkEntryCount (zip, limits); message.isNotEmpty())
        return fail (message, 0);

    int extracted = 0;
    juce::int64 total = 0;
    juce::HeapBlock<char> buffer (65536);
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        juce::String name;
        if (entry == nullptr || !isAcceptedEntry (*entry, name))
            continue;
        auto parts = archivePathParts (name);
        if (archiveRoot.isNotEmpty() && parts.size() > 1 && parts[0] == archiveRoot)
            parts.remove (0);
        const auto relative = parts.joinIntoString ("/");
        if (relative.isEmpty())
            continue;
        // Joined as text: the framework would take a leading "~" or "/" of a child path as a new start.
        const juce::File target (workFolder.getFullPathName() + "/" + relative);
        if (!target.isAChildOf (workFolder) || target.exists() || target.isSymbolicLink())
            continue;
        if (entry->uncompressedSize < 0 || entry->uncompressedSize > limits.maximumEntryBytes)
            return fail (entryTooLarge, extracted);
        if (total + entry->uncompressedSize > limits.maximumTotalBytes)
            return fail (unpacksTooLarge, extracted);
        if (!target.getParentDirectory().createDirectory())
            return fail ("Could not create preset folder", extracted);

        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
        std::unique_ptr<juce::FileOutputStream> out (target.createOutputStream());
        if (in == nullptr || out == nullptr || !out->openedOk())
            return fail ("Could not import preset", extracted);

        // Counted while inflating: a declared size is only a claim.
        juce::int64 written = 0;
        for (;;)
        {
            const int read = in->read (buffer.get(), 65536);
            if (read <= 0)
                break;
            written += read;
            if (written > limits.maximumEntryBytes || written > entry->uncompressedSize)
                return fail (written > limits.maximumEntryBytes ? entryTooLarge : "Could not finish imported preset", extracted);
            if (total + written > limits.maximumTotalBytes)
                return fail (unpacksTooLarge, extracted);
            if (!out->write (buffer.get(), (size_t)read))
                return fail ("Could not finish imported preset", extracted);
        }
        out->flush();
        if (written != entry->uncompressedSize || out->getStatus().failed())
            return fail ("Could not finish imported preset", extracted);
        out.reset();
        total += written;
        if (entry->fileTime.toMilliseconds() != 0)
            target.setLastModificationTime (entry->fileTime);
        ++extracted;
    }
    return {juce::Result::ok(), extracted};
}
} // namespace tessivane::presets
