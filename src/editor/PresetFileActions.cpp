/*
 * Reads a preset's bank, category and name from its place below the presets root, and decides
 * whether a file may go to the Trash. Folder names between root and file carry the meaning, so the
 * path helpers compare and split whole folder names. Deleting takes two steps that share one
 * check: a candidate is fingerprinted first, and the same check runs again just before the move.
 */
#include "editor/PresetFileActions.h"

#include "settings/UserTrash.h"

#include <sys/stat.h>

namespace tessivane::editor
{
namespace
{
// The separator belongs to the comparison, so the folder /presets does not claim /presets2/a.ovp.
bool startsWithFolder (const juce::String& path, const juce::String& folder)
{
    return folder.isNotEmpty() && path.startsWith (folder + juce::File::getSeparatorString());
}

juce::StringArray nonBlankParts (const juce::String& relativePath)
{
    juce::StringArray parts;
    parts.addTokens (relativePath, "/\\", "");
    // Runs backwards so a removal does not shift the parts still to be visited; "/Bass//Deep.ovp"
    // leaves "Bass" and "Deep.ovp".
    for (int i = parts.size(); --i >= 0;)
        if (parts[i].trim().isEmpty())
            parts.remove (i);
    return parts;
}

bool isSymbolicLink (const juce::String& path)
{
    // lstat looks at the link itself where stat would follow it. A path that cannot be read counts
    // as no link.
    struct stat status{};
    return ::lstat (path.toRawUTF8(), &status) == 0 && S_ISLNK (status.st_mode);
}
} // namespace

PresetSaveDefaults presetSaveDefaults (const juce::File& currentPreset, const juce::File& presetsRoot)
{
    PresetSaveDefaults defaults;
    const auto root = presetsRoot.getFullPathName();
    const auto factory = presetsRoot.getChildFile ("Factory").getFullPathName();
    const auto path = currentPreset.getFullPathName();
    const auto fileName = currentPreset == juce::File() ? juce::String() : currentPreset.getFileNameWithoutExtension();
    if (fileName.isNotEmpty())
        defaults.name = fileName;

    juce::String base;
    juce::String bank;
    // The factory folder lies inside the root, so it has to be ruled out here or its presets would
    // be read as a bank's.
    if (startsWithFolder (path, root) && !startsWithFolder (path, factory))
        base = root;
    else if (startsWithFolder (path, factory))
    {
        base = factory;
        bank = "Factory";
    }
    if (base.isNotEmpty())
    {
        const auto parts = nonBlankParts (path.substring (base.length()));
        if (base == factory)
        {
            if (parts.size() > 1)
                defaults.category = parts[0];
        }
        else
        {
            // The file name is the last part: Bass/Warm/Deep.ovp gives bank "Bass" and category
            // "Warm", while Deep.ovp directly in the root keeps the default bank.
            if (parts.size() > 1)
                bank = parts[0];
            if (parts.size() > 2)
                defaults.category = parts[1];
        }
    }
    if (bank.isNotEmpty())
        defaults.bank = bank;
    return defaults;
}

juce::StringArray presetSaveBanks (const juce::File& presetsRoot)
{
    juce::StringArray banks{"User", "Factory"};
    auto folders = presetsRoot.findChildFiles (juce::File::findDirectories, false);
    folders.sort();
    for (const auto& folder : folders)
    {
        const auto name = folder.getFileName();
        if (name.trim().isEmpty() || name.equalsIgnoreCase ("Factory") || name.equalsIgnoreCase ("User") ||
            name.equalsIgnoreCase (savedGroupsFolderName) || banks.contains (name))
            continue;
        banks.add (name);
    }
    return banks;
}

juce::Result checkPresetSaveFolders (const juce::String& bank, const juce::String& category)
{
    if (bank.equalsIgnoreCase (savedGroupsFolderName) || category.equalsIgnoreCase (savedGroupsFolderName))
        return juce::Result::fail ("Saved Groups is reserved for module selections.");
    return juce::Result::ok();
}

PresetTrashCandidate findPresetTrashCandidate (const juce::String& path, const juce::File& presetsRoot)
{
    PresetTrashCandidate candidate;
    if (!path.startsWithChar ('/') && !path.startsWithChar ('~'))
        return candidate;
    const juce::File file (path);
    if (!file.isAChildOf (presetsRoot) || !file.hasFileExtension (".ovp") || !file.existsAsFile())
        return candidate;

    // No link anywhere between the file and the root: a linked folder could lead out of the library.
    const auto root = presetsRoot.getFullPathName();
    for (auto step = file;; step = step.getParentDirectory())
    {
        if (step.getFullPathName() == root)
            break;
        // The file system's top folder is its own parent; without that test a walk that missed the
        // root would not end.
        if (isSymbolicLink (step.getFullPathName()) || step.getParentDirectory() == step)
            return candidate;
    }

    struct stat status{};
    if (::lstat (file.getFullPathName().toRawUTF8(), &status) != 0 || !S_ISREG (status.st_mode) || status.st_ino == 0)
        return candidate;
    candidate.path = file.getFullPathName();
    candidate.root = root;
    candidate.identity = (std::uint64_t)status.st_ino;
    candidate.size = (std::int64_t)status.st_size;
    // Whole milliseconds: 12 s and 345678901 ns become 12345.
    candidate.modified = (std::int64_t)status.st_mtim.tv_sec * 1000 + (std::int64_t)status.st_mtim.tv_nsec / 1000000;
    candidate.valid = true;
    return candidate;
}

bool trashPresetIfUnchanged (const PresetTrashCandidate& asked)
{
    // A candidate that was never filled in has an empty path, fails the check and moves nothing.
    const auto now = findPresetTrashCandidate (asked.path, juce::File (asked.root));
    return now.sameFile (asked) && moveToUserTrash (juce::File (asked.path));
}
} // namespace tessivane::editor
