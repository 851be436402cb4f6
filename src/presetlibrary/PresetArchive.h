#pragma once

#include "patchfile/SafeXml.h"

#include <juce_core/juce_core.h>

#include <functional>

// Zip archives of presets, read as hostile input: which bank an archive becomes, and the extraction of
// its preset entries into a work folder. Nothing here touches library state, so the checks can be
// driven with arbitrary bytes.
namespace tessivane::presets
{
// An entry name as a safe relative path ("/" between parts), or empty when the name is refused: control
// characters and blank parts are dropped; ".", ".." or a part starting with "~" refuses the whole name.
juce::String normaliseArchiveEntryPath (const juce::String& entryName);

// The relative path's non-blank parts, split at "/" and backslash.
juce::StringArray archivePathParts (const juce::String& path);

// What an archive may unpack to: beyond these, extraction stops with a message. No preset is larger
// than the largest patch the patch reader reads (512 MiB); all of them together come to at most 1 GiB
// and at most 64 times the archive's own size, far beyond what preset text packs to.
struct PresetArchiveLimits
{
    juce::int64 maximumEntryBytes = (juce::int64)maximumPatchXmlBytes;
    juce::int64 maximumTotalBytes = (juce::int64)1 << 30;
    juce::int64 maximumExpansion = 64;
    int maximumEntries = 20000;
    // Longer paths are more than the file system opens: such entries are skipped.
    int maximumPathBytes = 4095;
    int maximumNameBytes = 255;
};

// What else an extraction is told: the folder names the library's scan never enters (any letter case,
// at any depth: presets there would be written and never listed), and a callback told how many of
// the archive's entries are done, which ends the extraction with "Preset import cancelled" when it
// returns false.
struct PresetArchiveHandling
{
    juce::StringArray excludedFolderNames;
    std::function<bool (int entriesDone, int entries)> keepGoing;
};

inline const juce::String presetImportCancelled = "Preset import cancelled";

// What an archive holds: the bank it becomes and the one top-level folder all its presets share.
struct PresetArchiveInspection
{
    juce::String bankName;    // a usable folder name; empty when the inspection failed
    juce::String archiveRoot; // the single top-level folder of every preset, else empty
    juce::String error;       // the message of a failed inspection
};

// Reads the archive's directory (ZipDirectory.h: names that are not text refuse the archive). The bank
// is named after its single top-level folder, else after the archive file (its name without extension),
// else "Imported Presets"; a name of the library's own work folders refuses the archive.
PresetArchiveInspection inspectPresetArchive (juce::InputStream& archive, const juce::String& archiveFileName,
                                              const PresetArchiveLimits& limits = {});

struct PresetArchiveExtraction
{
    juce::Result result = juce::Result::ok();
    int presets = 0;
};

// Unpacks the preset entries into the (existing, empty) work folder, dropping the archive root from
// their paths. Entries that would land outside the folder, on a path already written or below a preset
// already written, inside a work folder of the library or an excluded folder, on a path longer than
// the file system takes, on bytes an earlier entry already used, or whose opening bytes are not those
// of a patch are skipped; an entry whose declared or inflated size passes the limits, or whose bytes
// do not match their CRC-32, stops the extraction. The checks of an entry cost time linear in its
// depth. On failure the caller removes the work folder.
PresetArchiveExtraction extractPresetArchive (juce::InputStream& archive, const juce::File& workFolder,
                                              const juce::String& archiveRoot, const PresetArchiveLimits& limits = {},
                                              const PresetArchiveHandling& handling = {});
} // namespace tessivane::presets
