#pragma once

#include "wavetables/Wavetable.h"
#include "wavetables/WavetableBank.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <vector>

namespace tessivane
{
using WavetableThumbnail = std::array<float, 64>;

// Texts the library shows to the user.
namespace wavetableLibraryText
{
inline constexpr const char* unavailable = "The wavetable library is unavailable.";
inline constexpr const char* invalidBankName = "Enter a valid bank name.";
inline constexpr const char* bankExists = "A bank with this name already exists.";
inline constexpr const char* removeFailed = "Could not remove the selected wavetable.";
inline constexpr const char* removed = "Wavetable removed from the library.";
inline constexpr const char* unnamedEmbedded = "Imported Wavetable";
} // namespace wavetableLibraryText

// The question asked before a library file goes to the trash: Remove "<name>" from the library?
juce::String wavetableRemovalQuestion (const juce::String& name);

// "Orvanta/Wavetables" in the user's data folder: the library every browser of the editor uses.
juce::File defaultWavetableLibraryRoot();
// Where older versions kept the library; its files are copied into the default root on every scan.
juce::File legacyWavetableLibraryFolder();

// The user's wavetable library as the browser lists it: banks (the fixed "All", the three factory
// categories, "Imported" for the files at the root, then one bank per sub-folder) and one entry per
// library file. Rows of the browser's list are item numbers: 0 to 17 the factory tables, 18 the
// module's own table while no library file holds it, 19 + i entry i. Item numbers hold until the
// next refresh. Message thread only.
class WavetableLibrary
{
public:
    static constexpr int embeddedItem = wavetableBankCount;
    static constexpr int firstLibraryItem = embeddedItem + 1;
    static constexpr int allBank = 0;
    static constexpr int importedBank = 4;
    static constexpr int firstUserBank = 5;

    struct LibraryEntry
    {
        juce::File file;
        juce::String name;
        int bank = importedBank;
        WavetableThumbnail thumbnail{};
        bool thumbnailLoaded = false;
    };

    // The folder may have an empty path (no library: factory tables only) or not exist yet.
    explicit WavetableLibrary (juce::File libraryFolder);

    const juce::File libraryFolder;

    // The legacy folder when this library is the default root, else an empty file.
    juce::File legacyFolder() const;

    // Rescans the folders: banks, entries and counts are rebuilt, the selected bank is found again
    // by name ("All" when it has gone) and the embedded item and current item are reconciled.
    void refresh();

    // Creates a bank folder from a name the user typed. The name is cleaned like a file name;
    // names that would leave the library root or hide the folder are refused. `folder` is set to
    // the bank's folder once the name is valid. Does not rescan.
    juce::Result createBank (const juce::String& name, juce::File& folder);

    // The item of the library entry holding a file of that name, preferring `selectedFile`, then
    // the selected bank, then the first in list order; 18 when no entry holds it.
    int findLibraryItem (const juce::File& file) const;

    // The items of the selected bank that match every word of the search text.
    std::vector<int> matchingItems (const juce::String& searchText) const;

    juce::String itemName (int item) const;
    int itemBank (int item) const;
    // The entry of a library item, or null for other items.
    const LibraryEntry* entryOf (int item) const;
    LibraryEntry* entryOf (int item);
    // A library item whose file still exists as a file: the items delete and reveal act on.
    bool isExistingLibraryFile (int item) const;

    // Whether the module's own table is offered as item 18.
    bool offersEmbeddedItem() const;
    // The count drawn beside a bank: "All" and "Imported" include the offered embedded item.
    int shownBankCount (int bank) const;

    // The files a removal of `file` moves to the trash, in order: a file at the top of the default
    // root or of the legacy folder goes from both, a file in a bank folder goes alone.
    std::vector<juce::File> removalTargets (const juce::File& file) const;
    // Moves the targets to the trash and, on success, stops offering the current table as the
    // embedded item when its file was removed. Does not rescan.
    [[nodiscard]] bool removeFromLibrary (const juce::File& file);

    // Replaces the module's own table outside the library and its thumbnail.
    void setEmbeddedTable (WavetablePtr table);

    juce::StringArray bankNames;
    std::vector<LibraryEntry> entries;
    std::vector<int> bankCounts;
    int selectedBank = allBank;
    int currentItem = -1;
    juce::File currentFile;
    juce::File selectedFile;
    WavetablePtr currentTable;
    WavetablePtr embeddedTable;
    std::weak_ptr<const Wavetable> removedTable;
    WavetableThumbnail embeddedThumbnail{};

private:
    void mergeLibraryFolder (const juce::File& folder, const juce::File& legacy, int bank);
};
} // namespace tessivane
