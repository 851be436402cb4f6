/*
 * Works out what a save form offers and whether typed names may be used. presetSaveDefaults reads
 * the current preset's path as text, while the bank and category lists come from the folders on
 * disk through sortedFolderNames. The two check functions create nothing and report through their
 * result, so a caller such as addPresetLocation can run them before it makes a folder.
 */
#include "presetlibrary/PresetSaveRules.h"

#include "base/FolderEntries.h"
#include "base/NameLength.h"
#include "presetlibrary/NaturalOrder.h"
#include "presetlibrary/PresetRecords.h"

#include <algorithm>
#include <functional>

namespace tessivane::presets
{
namespace
{
// With the separator added, "/p/FactoryOld" does not count as lying in "/p/Factory". Letter case
// matters here.
bool startsWithFolder (const juce::String& path, const juce::String& folder)
{
    return folder.isNotEmpty() && path.startsWith (folder + juce::File::getSeparatorString());
}

juce::StringArray nonBlankParts (const juce::String& relativePath)
{
    juce::StringArray parts;
    parts.addTokens (relativePath, "/\\", "");
    for (int i = parts.size(); --i >= 0;)
        if (parts[i].trim().isEmpty())
            parts.remove (i);
    return parts;
}

bool containsIgnoringCase (const juce::StringArray& names, const juce::String& name)
{
    return names.contains (name, true);
}

// The folder's own sub-folders' names in natural order, skipping those the caller rejects, blank names
// and repeats.
juce::StringArray sortedFolderNames (const juce::File& folder, const std::function<bool (const juce::String&)>& skip)
{
    juce::StringArray folders;
    for (const auto& entry : listFolderEntries (folder))
        if (entry.isFolder)
            folders.add (entry.name);
    std::sort (folders.begin(), folders.end(),
               [] (const juce::String& a, const juce::String& b) { return compareNaturally (a, b) < 0; });
    // Repeats are compared exactly, so "Pads" and "pads" both stay.
    juce::StringArray names;
    for (const auto& name : folders)
        if (name.trim().isNotEmpty() && !skip (name) && !names.contains (name))
            names.add (name);
    return names;
}
} // namespace

// With root "/p", "/p/Keys/Soft/a.x" gives bank "Keys", category "Soft" and name "a";
// "/p/Factory/Bass/b.x" gives "User", "Bass" and "b". A preset directly in the root, or no current
// preset, leaves the bank at "User".
PresetSaveDefaults presetSaveDefaults (const juce::File& currentPreset, const juce::File& presetsRoot,
                                       const juce::File& factoryFolder)
{
    PresetSaveDefaults defaults;
    const auto root = presetsRoot.getFullPathName();
    const auto factory =
        (factoryFolder == juce::File() ? presetsRoot.getChildFile ("Factory") : factoryFolder).getFullPathName();
    const auto path = currentPreset.getFullPathName();
    const auto fileName = currentPreset == juce::File() ? juce::String() : currentPreset.getFileNameWithoutExtension();
    if (fileName.isNotEmpty())
        defaults.name = fileName;

    juce::String base;
    juce::String bank;
    // The factory folder usually lies inside the root, so it must be ruled out first; otherwise
    // its presets would offer "Factory" as their bank.
    if (startsWithFolder (path, root) && !startsWithFolder (path, factory))
        base = root;
    else if (startsWithFolder (path, factory))
        base = factory; // the shipped bank is read-only: its presets are saved again into "User"
    if (base.isNotEmpty())
    {
        // The rest of the path begins with a separator; the blank part this makes is dropped, so
        // the first part is a real folder or file name.
        const auto parts = nonBlankParts (path.substring (base.length()));
        if (base == factory)
        {
            if (parts.size() > 1)
                defaults.category = parts[0];
        }
        else
        {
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

juce::StringArray presetSaveBanks (const juce::File& presetsRoot, const juce::StringArray& excludedNames)
{
    juce::StringArray banks{"User", "Factory"};
    // sortedFolderNames returns before addArray changes banks, so the filter sees just the two
    // fixed names. These stay in the list even when excludedNames holds them.
    banks.addArray (sortedFolderNames (
        presetsRoot, [&] (const juce::String& name)
        { return containsIgnoringCase (banks, name) || containsIgnoringCase (excludedNames, name); }));
    return banks;
}

juce::StringArray presetSaveCategories (const juce::File& bankFolder, const juce::StringArray& excludedNames,
                                        const juce::String& wantedCategory)
{
    auto categories = sortedFolderNames (bankFolder, [&] (const juce::String& name)
                                         { return containsIgnoringCase (excludedNames, name); });
    // Exclusion ignores letter case but the search for the wanted name does not: "bass" is added
    // beside an existing "Bass".
    if (wantedCategory.isNotEmpty() && !containsIgnoringCase (excludedNames, wantedCategory) &&
        !categories.contains (wantedCategory))
        categories.add (wantedCategory);
    return categories;
}

juce::String cleanSaveFolderName (const juce::String& typed)
{
    const auto legal = typed.trim().removeCharacters ("\"#@,;:<>*^|?\\/");
    const auto name = cutToBytes (legal, usualMaximumNameBytes).trim();
    // Tested after the removal, which can produce these names: ".?." becomes "..", which as a
    // folder name would lead to the parent folder.
    return name == "." || name == ".." ? juce::String() : name;
}

// An empty category passes, so a bank can be checked alone. "saved groups" is refused in any
// letter case, the work prefix just as written.
juce::Result checkPresetSaveFolders (const juce::String& bank, const juce::String& category)
{
    for (const auto& name : {bank, category})
    {
        if (name.equalsIgnoreCase (savedGroupsFolderName))
            return juce::Result::fail ("Saved Groups is reserved for module selections.");
        // The scan passes over such folders: a bank made under this name would never be listed.
        if (isLibraryWorkName (name))
            return juce::Result::fail ("Names starting with \"" + workFilePrefix +
                                       "\" are reserved for the library's own files.");
    }
    return juce::Result::ok();
}

// If "/p" exists, "/p/New/Sub" has "Sub" and then "New" checked on the way up; the file name comes
// last, also when the whole folder exists.
juce::Result checkPresetNameLength (const juce::File& folder, const juce::String& fileName)
{
    // The folders that do not exist yet are on the file system of the nearest one that does.
    for (auto part = folder; part.getFullPathName().isNotEmpty() && !part.isDirectory();
         part = part.getParentDirectory())
    {
        if (!nameFitsIn (part.getParentDirectory(), part.getFileName()))
            return juce::Result::fail (nameTooLongMessage);
        // A file system root is its own parent, so without this the loop would not end when the
        // root is no directory.
        if (part.getParentDirectory() == part)
            break;
    }
    if (!nameFitsIn (folder, fileName))
        return juce::Result::fail (nameTooLongMessage);
    return juce::Result::ok();
}
} // namespace tessivane::presets
