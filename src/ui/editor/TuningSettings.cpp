/*
 * Reads a chosen tuning file, decodes it, puts it into a tuning definition and keeps copies of
 * scales in a folder. The functions hold no state between calls; the caller chains them, passing
 * on the bytes, then the text, then the changed definition. Most return a message in which an
 * empty string means success, so a caller can stop at the first one that is not empty.
 */
#include "ui/editor/TuningSettings.h"

#include "base/FileNames.h"
#include "base/FolderEntries.h"
#include "base/PrivateFiles.h"
#include "base/RegularFileReading.h"
#include "base/Utf8Text.h"
#include "tuning/ScalaTuning.h"

#include <algorithm>
#include <string_view>

namespace tessivane::editor
{
namespace
{
const juce::String unreadable = "Could not read the tuning file.";

// The size test spares reading a file that cannot match. The read is limited to the expected size,
// so a file that has grown since then is not taken as equal.
bool sameBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    if (file.getSize() != (juce::int64)bytes.getSize())
        return false;
    juce::MemoryBlock existing;
    return readRegularFile (file, bytes.getSize(), existing) == RegularFileReading::read && existing == bytes;
}
} // namespace

juce::String readTuningFile (const juce::URL& url, juce::MemoryBlock& bytes)
{
    // Only files on this machine: a chosen file never makes the editor fetch anything.
    if (!url.isLocalFile())
        return unreadable;
    switch (readRegularFile (url.getLocalFile(), (size_t)maximumTuningFileBytes, bytes))
    {
        case RegularFileReading::read:
            break;
        case RegularFileReading::tooLarge:
            return "Tuning files must be smaller than 1 MB.";
        case RegularFileReading::unreadable:
            return unreadable;
    }
    if (bytes.isEmpty())
        return "The tuning file is empty.";
    return {};
}

juce::String decodeTuningText (const juce::MemoryBlock& bytes)
{
    const std::string_view view (static_cast<const char*> (bytes.getData()), bytes.getSize());
    if (isCleanUtf8 (view))
        return juce::String::fromUTF8 (view.data(), (int)view.size());
    juce::String text;
    // A byte from 0x80 up takes two bytes once stored as UTF-8, so twice the input size is always
    // enough.
    text.preallocateBytes (bytes.getSize() * 2);
    // The cast through unsigned char matters where char is signed: 0xe9 would otherwise turn
    // negative instead of becoming U+00E9.
    for (const auto byte : view)
        text += (juce::juce_wchar) (unsigned char)byte;
    return text;
}

juce::String placeTuningText (orvanta::tuning::Definition& tuning, const juce::String& fileName,
                              const juce::String& text)
{
    const auto lower = fileName.toLowerCase();
    // Work happens on a copy, so an early return leaves the caller's tuning as it was.
    auto changed = tuning;
    if (lower.endsWith (".kbm"))
    {
        if (changed.scl.isEmpty())
            return "Load a Scala scale first.";
        changed.kbm = text;
        changed.mappingName = fileName;
    }
    else if (lower.endsWith (".scl"))
    {
        changed.scl = text;
        changed.scaleName = fileName;
        // The stored mapping was loaded for the previous scale, so it goes with it. A mapping
        // therefore has to be loaded after its scale.
        changed.kbm = {};
        changed.mappingName = {};
    }
    else
        return "Choose a Scala .scl or .kbm file.";
    changed.enabled = true;
    changed.mtsEsp = false;
    tuning = std::move (changed);
    return {};
}

juce::String validateTuning (const orvanta::tuning::Definition& tuning)
{
    // The table only gives the parser somewhere to write; it is dropped, and just the verdict is
    // kept.
    auto frequencies = equalTemperamentFrequencies();
    const auto result = parseScalaTuning (tuning, frequencies);
    return result.failed() ? result.getErrorMessage() : juce::String();
}

juce::String createTuningFolder (const juce::File& folder)
{
    if (createPrivateFolder (folder))
        return {};
    // Tried for the reason it can report. Even if this plain attempt succeeds, the caller still
    // gets a message.
    const auto result = folder.createDirectory();
    return result.failed() ? result.getErrorMessage() : "Could not create the folder " + folder.getFullPathName();
}

juce::String copyScaleIntoFolder (const juce::File& folder, const juce::String& fileName,
                                  const juce::MemoryBlock& bytes, juce::String& usedName)
{
    // A leading "~" would read as the home folder wherever the name is turned back into a path.
    const auto name = juce::File::createLegalFileName (fileName).trimCharactersAtStart ("~");
    // Checked on the cleaned name, since that is the one the file will get.
    if (!name.toLowerCase().endsWith (".scl"))
        return "Choose a Scala .scl file.";
    if (const auto problem = createTuningFolder (folder); problem.isNotEmpty())
        return problem;

    auto target = placeInFolder (folder, name);
    // A link whose target is gone fails exists() but still occupies the name, so links are asked
    // for separately. A link is never reused, whatever it points to.
    if (target && (target->exists() || target->isSymbolicLink()))
    {
        if (target->existsAsFile() && !target->isSymbolicLink() && sameBytes (*target, bytes))
        {
            usedName = target->getFileName();
            return {};
        }
        const auto extension = target->getFileExtension();
        // The number goes before the extension, so the name is split: "slendro.scl" becomes
        // "slendro" and ".scl", giving "slendro (2).scl".
        target = placeUnusedInFolder (folder, name.dropLastCharacters (extension.length()), extension, true);
    }
    if (!target || !replaceFilePrivately (*target, bytes.getData(), bytes.getSize()))
        return "Could not copy the Scala file into the Scala folder.";
    usedName = target->getFileName();
    return {};
}

juce::Array<juce::File> scalaFilesIn (const juce::File& folder)
{
    juce::Array<juce::File> scales;
    for (const auto& entry : listFolderEntries (folder))
        if (!entry.isFolder && entry.file.getFileExtension().equalsIgnoreCase (".scl"))
            scales.add (entry.file);
    std::sort (scales.begin(), scales.end(),
               [] (const juce::File& a, const juce::File& b)
               { return a.getFileName().compareIgnoreCase (b.getFileName()) < 0; });
    return scales;
}
} // namespace tessivane::editor
