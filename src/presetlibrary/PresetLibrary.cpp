/*
 * Finds the folder on disk behind a bank or category, and decides whether presets may be written
 * there or the folder renamed, from the scan roots and the library's folder and preset lists.
 * Lookups go from the firmest source to the weakest: a root that is itself a bank, then a listed
 * folder, then a listed preset. An empty juce::File or PresetLocation is the answer for "no such
 * place", so callers test for it before using the folder.
 */
#include "presetlibrary/PresetLibrary.h"

#include "base/FileNames.h"
#include "presetlibrary/PresetSaveRules.h"

namespace tessivane::presets
{
namespace
{
// The pointer leads into the array, so it holds only until the array changes. Callers name Item
// explicitly, because it cannot be deduced from a lambda passed as a std::function.
template <typename Item>
const Item* findFirst (const juce::Array<Item>& items, const std::function<bool (const Item&)>& matches)
{
    for (const auto& item : items)
        if (matches (item))
            return &item;
    return nullptr;
}
} // namespace

// handOver is declared before scanner in the class, so it exists when the scanner receives it. The
// scanner's callback only triggers an async update, which brings the results to the message
// thread.
PresetLibrary::PresetLibrary()
    : handOver (std::make_shared<ScanHandOver>())
    , scanner (std::make_unique<PresetScanner> (handOver, [this] { triggerAsyncUpdate(); }))
{
    artwork.onPicturesReady = [this] { showArrivedArtwork(); };
}

PresetLibrary::~PresetLibrary()
{
    // Stopped before the cancel: in the other order a scan still running could trigger a fresh
    // update after it.
    scanner->stop();
    cancelPendingUpdate();
}

void PresetLibrary::setRootFolder (const juce::String& path)
{
    places.rootFolder = path;
    places.roots.clearQuick();
    if (path.isNotEmpty())
        places.roots.add ({juce::File (path), {}, factoryBank, false, true});
    // While hasScanned is false, the methods that restamp scan entries leave the emptied stamp
    // alone.
    hasScanned = false;
    scanComplete = false;
    scanSignature = {};
    scanEntries.clearQuick();
}

juce::File PresetLibrary::getBankFolder (const juce::String& bank) const
{
    if (bank.isEmpty() || isSpecialBankName (bank))
        return {};
    for (const auto& root : places.roots)
        if (root.isBank && root.bankName == bank)
            return root.folder;
    // Category rows carry their bank's name too; without the isCategory test a category's
    // subfolder could be returned as the bank.
    if (const auto* folder = findFirst<FolderItem> (folderItems, [&] (const FolderItem& item)
                                                    { return item.bank == bank && !item.isCategory; }))
        return folder->folder;
    if (const auto* preset =
            findFirst<PresetItem> (presetItems, [&] (const PresetItem& item) { return item.bank == bank; }))
        return preset->file.getParentDirectory();
    return {};
}

bool PresetLibrary::isBankEditable (const juce::String& bank) const
{
    if (isSpecialBankName (bank))
        return false;
    for (const auto& root : places.roots)
        if (root.isBank && root.bankName == bank)
            return root.editable;
    if (const auto* folder =
            findFirst<FolderItem> (folderItems, [&] (const FolderItem& item) { return item.bank == bank; }))
        return folder->editable;
    if (const auto* preset =
            findFirst<PresetItem> (presetItems, [&] (const PresetItem& item) { return item.bank == bank; }))
        return preset->editable;
    // A bank that nothing lists yet counts as editable when some root is, since getWritableFolder
    // would fall back to the first editable root for it.
    return std::any_of (places.roots.begin(), places.roots.end(),
                        [] (const PresetRoot& root) { return root.editable; });
}

juce::File PresetLibrary::getWritableFolder (const juce::String& bank, const juce::String& category) const
{
    if (bank.isEmpty() || isSpecialBankName (bank) || !isPlaceableName (bank) ||
        checkPresetSaveFolders (bank, {}).failed())
        return {};
    // A read-only bank root settles the matter for its name, even if another root could be
    // written.
    for (const auto& root : places.roots)
        if (root.isBank && root.bankName == bank && !root.editable)
            return {};

    // An editable folder or preset already in the bank decides the root, so new presets join the
    // existing ones; a new bank goes to the first editable root.
    int rootIndex = -1;
    if (const auto* folder = findFirst<FolderItem> (folderItems, [&] (const FolderItem& item)
                                                    { return item.bank == bank && item.editable; }))
        rootIndex = findRootIndex (folder->folder.getFullPathName());
    if (rootIndex < 0)
        if (const auto* preset = findFirst<PresetItem> (presetItems, [&] (const PresetItem& item)
                                                        { return item.bank == bank && item.editable; }))
            rootIndex = findRootIndex (preset->file.getFullPathName());
    if (rootIndex < 0)
        rootIndex = findFirstEditableRoot();
    if (rootIndex < 0)
        return {};

    const auto& root = places.roots.getReference (rootIndex);
    // The folder of a bank root already is the bank, so the bank's name is placed only below the
    // other kind of root.
    auto folder = root.isBank ? std::optional (root.folder) : placeInFolder (root.folder, bank);
    // A refused category empties the result instead of falling back to the bank folder, so a
    // preset does not end up somewhere the user did not choose.
    if (folder && category.isNotEmpty() && category != allCategories)
        folder = checkPresetSaveFolders ({}, category).wasOk() ? placeInFolder (*folder, category) : std::nullopt;
    return folder.value_or (juce::File());
}

PresetLocation PresetLibrary::makePresetLocation (const juce::String& bank, const juce::String& category) const
{
    // Normalised first, so the folder is derived from the same spelling the location carries.
    PresetLocation location{normaliseFolderName (bank), normaliseFolderName (category), {}};
    location.folder = getWritableFolder (location.bank, location.category);
    return location;
}

PresetLocation PresetLibrary::getRenamableLocation (bool isBank, const juce::String& name) const
{
    if (isBank)
    {
        if (!isBankEditable (name))
            return {};
        auto location = makePresetLocation (name, {});
        // A bank that is itself a root cannot be renamed: places.roots would go on naming the old
        // path.
        for (const auto& root : places.roots)
            if (root.folder == location.folder)
                return {};
        return location.folder.isDirectory() ? location : PresetLocation{};
    }

    if (isBankEditable (currentBank))
        return makePresetLocation (currentBank, name);
    if (currentBank != allPresetsBank)
        return {};
    const FolderItem* only = nullptr;
    for (const auto& item : folderItems)
    {
        if (!item.isCategory || item.category != name)
            continue;
        // Under all presets a category name may belong to several banks. With "Bass" in two of
        // them the row stands for two folders, so neither is chosen.
        if (only != nullptr)
            return {};
        only = &item;
    }
    return only != nullptr && only->editable ? makePresetLocation (only->bank, name) : PresetLocation{};
}
} // namespace tessivane::presets
