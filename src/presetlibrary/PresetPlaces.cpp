/*
 * Derives a preset's or folder's root, key, bank and category from its path, and turns typed names
 * into usable ones. findRootIndex picks the root, getPathInRoot cuts the root off, and
 * getPathParts splits the rest; the key and the two classify methods build on these. They change
 * neither the roots nor the root folder, so their answers hold for as long as those two stay the
 * same.
 */
#include "presetlibrary/PresetPlaces.h"

#include "base/NameLength.h"
#include "presetlibrary/PresetFiles.h"
#include "presetlibrary/PresetSaveRules.h"

#include <cstring>

namespace tessivane::presets
{
namespace
{
juce::String withSlashes (const juce::String& path)
{
    return path.replaceCharacter ('\\', '/');
}

// The closing slash keeps a neighbour out: "/p/Bank2" starts with "/p/Bank" but not with
// "/p/Bank/".
juce::String withSeparator (const juce::String& folder)
{
    return folder.endsWithChar ('/') ? folder : folder + "/";
}

// Both in slash form; an empty folder contains nothing.
bool startsInside (const juce::String& path, const juce::String& folder)
{
    return folder.isNotEmpty() && path.startsWith (withSeparator (folder));
}

// Placing a path in a root forgives letter case, so a path written in other case (a current preset
// typed by hand, a host's path) is still listed under its root. Placing only names things: whatever
// is read or written is reached through the root's own folder and exact checks.
bool startsInsideRoot (const juce::String& path, const juce::String& folder)
{
    return folder.isNotEmpty() && path.startsWithIgnoreCase (withSeparator (folder));
}
} // namespace

// The longest match lets a root inside another claim its own files: with roots "/p" and
// "/p/Packs", "/p/Packs/a" matches both, and length 8 beats 2. The root's own path matches too.
int PresetPlaces::findRootIndex (const juce::String& path) const
{
    const auto wanted = withSlashes (path);
    int best = -1;
    int bestLength = -1;
    bool bestExact = false;
    for (int i = 0; i < roots.size(); ++i)
    {
        const auto folder = withSlashes (roots.getReference (i).folder.getFullPathName());
        if (folder.isEmpty() || !(wanted == folder || startsInsideRoot (wanted, folder)))
            continue;
        // Of two roots that differ only in letter case (two folders here), the one the path really
        // lies in wins.
        const bool exact = wanted == folder || startsInside (wanted, folder);
        // At equal length a later root wins just when it matches exactly and the best so far does
        // not: for "/p/lib/a", root "/p/lib" replaces an earlier "/P/Lib".
        if (folder.length() > bestLength || (folder.length() == bestLength && exact && !bestExact))
        {
            best = i;
            bestLength = folder.length();
            bestExact = exact;
        }
    }
    return best;
}

// Without a matching root the root-folder setting serves as reference. For "/p/Keys/a" in "/p" the
// cut is 3 characters, slash included, leaving "Keys/a". The root folder itself is not inside
// itself, so it gives its name.
juce::String PresetPlaces::getPathInRoot (const juce::File& file) const
{
    const auto path = withSlashes (file.getFullPathName());
    const auto index = findRootIndex (path);
    const auto reference = withSlashes (index >= 0 ? roots.getReference (index).folder.getFullPathName() : rootFolder);
    if (startsInsideRoot (path, reference))
        return path.substring (withSeparator (reference).length());
    return file.getFileName();
}

juce::StringArray PresetPlaces::getPathParts (const juce::File& file) const
{
    juce::StringArray parts;
    parts.addTokens (getPathInRoot (file), "/\\", {});
    // Runs from the end, so a removal does not shift the parts still to be looked at.
    for (int i = parts.size(); --i >= 0;)
        if (parts[i].trim().isEmpty())
            parts.remove (i);
    return parts;
}

// Files outside the roots or directly in one get their full path, as a bare name could stand for
// several files. Otherwise one root needs no prefix, while two or more add one: "Keys/a" under
// "/p" becomes "p/Keys/a". The key of the same file therefore depends on the number of roots.
juce::String PresetPlaces::getPresetKey (const juce::File& file) const
{
    const auto pathInRoot = getPathInRoot (file);
    if (pathInRoot.isEmpty() || pathInRoot == file.getFileName())
        return file.getFullPathName();
    if (roots.size() >= 2)
    {
        if (const auto index = findRootIndex (file.getFullPathName()); index >= 0)
        {
            const auto& root = roots.getReference (index);
            const auto prefix = root.isBank && root.bankName.isNotEmpty() ? root.bankName : root.folder.getFileName();
            return prefix + "/" + pathInRoot;
        }
    }
    return pathInRoot;
}

// The last part is the file name, hence the counts below. In a folder-layout root "Keys/Soft/a"
// gives bank "Keys" and category "Soft", "Keys/a" has no category, and a lone "a" keeps the
// default bank. Folders below the category level change nothing: "Keys/Soft/Deep/a" is still in
// "Soft".
void PresetPlaces::classifyPreset (PresetItem& item) const
{
    const auto parts = getPathParts (item.file);
    const auto index = findRootIndex (item.file.getFullPathName());
    const auto* root = index >= 0 ? &roots.getReference (index) : nullptr;

    item.editable = root == nullptr || root->editable;
    item.bank = root != nullptr && root->defaultBankName.isNotEmpty() ? root->defaultBankName : factoryBank;
    item.category = noCategory;

    if (root != nullptr && root->isBank)
    {
        // A bank root without a name keeps the default bank: an item's bank is never empty.
        if (root->bankName.isNotEmpty())
            item.bank = root->bankName;
        if (parts.size() > 1)
            item.category = parts[0];
        return;
    }
    if (parts.size() > 1)
        item.bank = parts[0];
    if (parts.size() > 2)
        item.category = parts[1];
    // The bank the programs ship stays as shipped.
    if (root != nullptr && parts.size() > 1 && parts[0] == factoryBank)
        item.editable = false;
}

// There is no file name at the end here, so the counts are one lower than in classifyPreset:
// "Keys" is a bank and "Keys/Soft" a category. A bank root without a name gives false, where
// classifyPreset falls back to the default bank. After false the item may be partly filled.
bool PresetPlaces::classifyFolder (FolderItem& item) const
{
    const auto parts = getPathParts (item.folder);
    if (parts.isEmpty())
        return false;

    const auto index = findRootIndex (item.folder.getFullPathName());
    const auto* root = index >= 0 ? &roots.getReference (index) : nullptr;
    item.pathInRoot = getPathInRoot (item.folder);
    item.editable = root == nullptr || root->editable;

    if (root != nullptr && root->isBank)
    {
        item.bank = root->bankName;
        item.isCategory = true;
        item.category = parts[0];
        return item.bank.isNotEmpty() && item.category.isNotEmpty();
    }
    item.bank = parts[0];
    if (root != nullptr && item.bank == factoryBank)
        item.editable = false;
    item.isCategory = parts.size() > 1;
    item.category = item.isCategory ? parts[1] : juce::String();
    return item.bank.isNotEmpty();
}

// Folder-layout roots come first because a new folder in a bank root would be a category, not a
// bank.
int PresetPlaces::findFirstEditableRoot() const
{
    for (int i = 0; i < roots.size(); ++i)
        if (roots.getReference (i).editable && !roots.getReference (i).isBank)
            return i;
    for (int i = 0; i < roots.size(); ++i)
        if (roots.getReference (i).editable)
            return i;
    return -1;
}

// The order of the roots counts, that of the excluded names does not: " b", "A" and a blank give
// "exclude=A,b" in either order.
juce::String PresetPlaces::getSignature (const juce::StringArray& excludedFolderNames) const
{
    juce::StringArray texts;
    for (const auto& root : roots)
        texts.add (root.folder.getFullPathName() + "|" + root.bankName + "|" + root.defaultBankName + "|" +
                   (root.isBank ? "bank" : "folders") + "|" + (root.editable ? "editable" : "readonly"));

    juce::StringArray excluded;
    for (const auto& name : excludedFolderNames)
        if (name.trim().isNotEmpty())
            excluded.add (name.trim());
    if (!excluded.isEmpty())
    {
        excluded.sort (true);
        texts.add ("exclude=" + excluded.joinIntoString (","));
    }
    return texts.joinIntoString (";");
}

bool PresetPlaces::isInsideFolder (const juce::String& path, const juce::String& folder)
{
    return startsInside (withSlashes (path), withSlashes (folder));
}

juce::String PresetPlaces::normaliseFolderName (const juce::String& name)
{
    const auto trimmed = name.trim();
    if (trimmed.isEmpty() || trimmed == allCategories)
        return {};
    return cleanSaveFolderName (trimmed);
}

juce::String PresetPlaces::normalisePresetName (const juce::String& name)
{
    // Room for the extension within what a file system takes for one name.
    const auto extensionBytes = std::strlen (presetFileExtension) + 1;
    // The last trim follows the cut because removing characters or cutting can leave a space at
    // the end: "Pad ?" becomes "Pad". Unlike cleanSaveFolderName, this keeps "#".
    return cutToBytes (name.trim().removeCharacters ("\"@,;:<>*^|?\\/"), usualMaximumNameBytes - extensionBytes).trim();
}

bool PresetPlaces::isSpecialBankName (const juce::String& name)
{
    return name == allPresetsBank || name == favouritesBank;
}
} // namespace tessivane::presets
