/*
 * Turns the flat preset and folder arrays into what the browser shows: banks with counts and
 * pictures, categories, visible rows and the status text. scanLocations works in a fixed sequence,
 * since each step needs the one before: a pending reveal sets the selection, the bank list
 * confirms or replaces the selected bank, that bank determines the categories, and both determine
 * the rows. showArrivedArtwork replaces only the pictures, matching bankEntries to
 * bankEntryFolders by index. Both finish with presetListsChanged, so the views see completed
 * lists.
 */
#include "presetlibrary/BankArtwork.h"
#include "presetlibrary/PresetLibrary.h"

#include <unordered_map>
#include <unordered_set>

namespace tessivane::presets
{
namespace
{
// Names in the order they first appear, each once (exact comparison).
class NameList
{
public:
    void add (const juce::String& name)
    {
        // insert reports true only for a name not seen before; the set also lets contains answer
        // without walking the list.
        if (seen.insert (name).second)
            names.add (name);
    }
    bool contains (const juce::String& name) const { return seen.count (name) > 0; }

    juce::StringArray names;

private:
    std::unordered_set<juce::String> seen;
};
} // namespace

void PresetLibrary::showArrivedArtwork()
{
    for (int i = 0; i < bankEntries.size() && i < (int)bankEntryFolders.size(); ++i)
        bankEntries.getReference (i).artwork = artwork.pictureOf (bankEntryFolders[(std::size_t)i]);
    presetListsChanged();
}

bool PresetLibrary::compareArtworkFiles (const juce::File& a, const juce::File& b)
{
    return presets::compareArtworkFiles (a, b);
}

void PresetLibrary::scanLocations()
{
    // When no item has the current path, the flag stays set and the selection is untouched, so a
    // rebuild after further scan results tries again.
    if (revealCurrentPreset)
    {
        for (const auto& item : presetItems)
        {
            if (item.file.getFullPathName() != currentPresetPath)
                continue;
            currentBank = item.bank;
            // Presets without a category get no category row, so revealing one selects all
            // categories of its bank.
            currentCategory = item.category == noCategory ? juce::String() : item.category;
            searchText = {};
            revealCurrentPreset = false;
            break;
        }
    }

    // The order of these additions is the order of the bank rows: the two special banks, bank
    // roots, folders, then banks known only from presets.
    NameList banks;
    banks.add (allPresetsBank);
    banks.add (favouritesBank);
    for (const auto& root : places.roots)
        if (root.isBank && root.bankName.isNotEmpty())
            banks.add (root.bankName);
    for (const auto& item : folderItems)
        banks.add (item.bank);
    for (const auto& item : presetItems)
        banks.add (item.bank);

    std::unordered_map<juce::String, int> bankCounts;
    int favouriteCount = 0;
    for (const auto& item : presetItems)
    {
        ++bankCounts[item.bank];
        favouriteCount += item.favourite ? 1 : 0;
    }

    // Each bank's folder, found in one pass (as getBankFolder finds it): roots, then bank folders, then
    // the folder of the bank's first preset.
    std::unordered_map<juce::String, juce::File> bankFolders;
    // emplace keeps an entry that is already there, so the order of the three loops gives a root
    // precedence over a folder and a folder over a preset.
    for (const auto& root : places.roots)
        if (root.isBank && root.bankName.isNotEmpty())
            bankFolders.emplace (root.bankName, root.folder);
    for (const auto& item : folderItems)
        if (!item.isCategory)
            bankFolders.emplace (item.bank, item.folder);
    // The lookup merely saves building a parent path for every preset; emplace would ignore the
    // repeats anyway.
    for (const auto& item : presetItems)
        if (bankFolders.find (item.bank) == bankFolders.end())
            bankFolders.emplace (item.bank, item.file.getParentDirectory());

    bankEntries.clearQuick();
    bankEntryFolders.clear();
    for (const auto& name : banks.names)
    {
        SidebarEntry entry{name, 0, {}};
        if (name == allPresetsBank)
            entry.presetCount = presetItems.size();
        else if (name == favouritesBank)
            entry.presetCount = favouriteCount;
        else
            entry.presetCount = bankCounts[name];
        const auto folder = bankFolders.find (name);
        // One folder is pushed for each entry added, an empty one where there is none, because
        // showArrivedArtwork relies on equal indexes.
        bankEntryFolders.push_back (
            name.isEmpty() || isSpecialBankName (name) || folder == bankFolders.end() ? juce::File() : folder->second);
        entry.artwork = artwork.pictureOf (bankEntryFolders.back());
        bankEntries.add (std::move (entry));
    }

    if (currentBank.isEmpty() || !banks.contains (currentBank))
    {
        juce::String presetBank;
        // juce::File expects an absolute path, so other text is not classified and the bank falls
        // back to factoryBank, or to all presets when that is not listed.
        if (currentPresetPath.startsWithChar ('/') || currentPresetPath.startsWithChar ('~'))
        {
            PresetItem current;
            current.file = juce::File (currentPresetPath);
            classifyPreset (current);
            presetBank = current.bank;
        }
        if (presetBank.isNotEmpty() && banks.contains (presetBank))
            currentBank = presetBank;
        else
            currentBank = banks.contains (factoryBank) ? factoryBank : allPresetsBank;
    }

    const bool allBanks = currentBank == allPresetsBank;
    const bool favouritesOnly = currentBank == favouritesBank;
    NameList categories;
    std::unordered_map<juce::String, int> categoryCounts;
    // Folders add categories that hold no presets yet, which show a count of 0. Under favourites
    // they are skipped, so only categories with a favourite appear.
    for (const auto& item : folderItems)
        if (item.isCategory && (allBanks || (!favouritesOnly && item.bank == currentBank)))
            categories.add (item.category);
    for (const auto& item : presetItems)
    {
        const bool inScope = allBanks || (favouritesOnly ? item.favourite : item.bank == currentBank);
        if (!inScope || item.category == noCategory)
            continue;
        categories.add (item.category);
        ++categoryCounts[item.category];
    }
    auto categoryNames = categories.names;
    // std::sort is not stable, but the names are unique and compareCategoryNames gives 0 only for
    // equal ones, so the order is fixed.
    std::sort (categoryNames.begin(), categoryNames.end(),
               [] (const juce::String& a, const juce::String& b) { return compareCategoryNames (a, b) < 0; });

    // Done before filtering: a category kept from another bank would leave the list empty with no
    // row selected to explain it.
    if (currentCategory.isNotEmpty() && !categories.contains (currentCategory))
        currentCategory = {};
    categoryEntries.clearQuick();
    for (const auto& name : categoryNames)
        categoryEntries.add ({name, categoryCounts[name], {}});

    filterPresets (visibleRows, currentCategory, false);
    // Searches visibleRows, so it has to follow filterPresets.
    selectCurrentPresetRow();

    // With 12 presets this reads "12 presets" after a complete scan, "12 found, scan stopped"
    // after a cancelled one, and otherwise "12 found...".
    statusText = juce::String (presetItems.size()) +
                 (scanComplete ? " presets" : (scanCancelled ? " found, scan stopped" : " found..."));
    presetListsChanged();
}
} // namespace tessivane::presets
