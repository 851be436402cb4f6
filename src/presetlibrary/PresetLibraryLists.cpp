/*
 * Picks and orders the preset rows, and tracks which row is the current preset. Rows are indexes
 * into presetItems, so they are valid only until that array changes. filterPresets selects by
 * search text or by bank and category, then sorts through comparePresetRows and comparePresets.
 * The current row is a position in visibleRows and has to be looked up again whenever those rows
 * are rebuilt.
 */
#include "base/FileNames.h"
#include "presetlibrary/NaturalOrder.h"
#include "presetlibrary/PresetLibrary.h"

#include <algorithm>

namespace tessivane::presets
{
namespace
{
// The file name without its extension, for any path text.
juce::String presetNameOf (const juce::String& path)
{
    // Text without a slash comes back whole, so a bare file name works too.
    const auto name = path.fromLastOccurrenceOf ("/", false, false);
    return nameBeforeExtension (name);
}
} // namespace

void PresetLibrary::filterPresets (juce::Array<int>& rows, const juce::String& category, bool grouped) const
{
    rows.clearQuick();
    // A search of spaces alone trims to nothing and leaves the bank and category selection in
    // force.
    const auto needle = searchText.trim();
    for (int i = 0; i < presetItems.size(); ++i)
    {
        const auto& item = presetItems.getReference (i);
        if (needle.isNotEmpty())
        {
            // The search looks through the whole library, whatever bank or category is selected.
            if (item.name.containsIgnoreCase (needle) || item.bank.containsIgnoreCase (needle) ||
                item.category.containsIgnoreCase (needle) || item.tags.containsIgnoreCase (needle) ||
                item.author.containsIgnoreCase (needle))
                rows.add (i);
            continue;
        }
        const bool inBank = currentBank == allPresetsBank ||
                            (currentBank == favouritesBank ? item.favourite : item.bank == currentBank);
        if (inBank && (category.isEmpty() || item.category == category))
            rows.add (i);
    }
    // Stable, so rows that compare equal keep their order in presetItems.
    if (rows.size() >= 2)
        std::stable_sort (rows.begin(), rows.end(),
                          [this, grouped] (int a, int b) { return comparePresetRows (a, b, grouped) < 0; });
}

int PresetLibrary::comparePresets (int a, int b) const
{
    const auto& first = presetItems.getReference (a);
    const auto& second = presetItems.getReference (b);
    int result = 0;
    switch (sortColumn)
    {
        case 1:
            // With ratings in 0..5 the difference stays within -5..5: 3 against 5 gives -2, so the
            // lower rating comes first when ascending.
            result = first.rating - second.rating;
            break;
        case 2:
            result = compareNaturalIgnoringCase (first.tags, second.tags);
            break;
        case 3:
            result = compareNaturalIgnoringCase (first.author, second.author);
            break;
        default:
            break;
    }
    if (result == 0)
        result = compareNaturalIgnoringCase (first.name, second.name);
    // The sign also turns the tie-break by name: with ratings descending, presets of equal rating
    // run from Z to A.
    return sortAscending ? result : -result;
}

int PresetLibrary::comparePresetRows (int a, int b, bool grouped) const
{
    if (grouped)
    {
        const auto& categoryA = presetItems.getReference (a).category;
        const auto& categoryB = presetItems.getReference (b).category;
        // Returned without regard to sortAscending, so the direction reorders presets inside a
        // category but not the categories themselves.
        if (categoryA != categoryB)
            return compareCategoryNames (categoryA, categoryB);
    }
    return comparePresets (a, b);
}

int PresetLibrary::compareCategoryNames (const juce::String& a, const juce::String& b)
{
    if (a == b)
        return 0;
    if (a == noCategory)
        return -1;
    if (b == noCategory)
        return 1;
    if (const auto natural = compareNaturalIgnoringCase (a, b); natural != 0)
        return natural;
    // Different names must not compare equal, or the rows of two such categories would mix in a
    // grouped list. This exact comparison separates names that differ only in case, such as "bass"
    // and "Bass".
    return a.compare (b);
}

void PresetLibrary::setSearchText (const juce::String& text)
{
    // Left set, the flag would let scanLocations clear the new search text while revealing the
    // current preset.
    revealCurrentPreset = false;
    searchText = text;
    scanLocations();
}

void PresetLibrary::selectCurrentPresetRow()
{
    // Stays -1 when the filter hides the current preset.
    currentRow = -1;
    for (int row = 0; row < visibleRows.size(); ++row)
    {
        if (presetItems.getReference (visibleRows.getUnchecked (row)).file.getFullPathName() == currentPresetPath)
        {
            currentRow = row;
            return;
        }
    }
}

int PresetLibrary::findBankRow (const juce::String& bank) const
{
    for (int row = 0; row < bankEntries.size(); ++row)
        if (bankEntries.getReference (row).name == bank)
            return row;
    return -1;
}

void PresetLibrary::loadCurrentPreset()
{
    // The editor's load may close and delete whatever owns this library.
    const juce::WeakReference<PresetLibrary> self (this);
    pollGuard = true;
    if (loadCallback)
    {
        // A copy is called, so the function object outlives the call even if the load deletes this
        // library or replaces loadCallback.
        const auto callback = loadCallback;
        callback();
    }
    // Past this point members are used, which is allowed only while the library still exists.
    if (self == nullptr)
        return;
    pollGuard = false;
    if (currentPresetProvider)
        lastPolledPath = currentPresetProvider();
}

void PresetLibrary::setCurrentPreset (const juce::String& path)
{
    revealCurrentPreset = false;
    currentPresetPath = path;
    currentPresetName = path.isEmpty() ? juce::String() : presetNameOf (path);
    // Only the row is looked up again; the visible rows themselves are not rebuilt.
    selectCurrentPresetRow();
}
} // namespace tessivane::presets
