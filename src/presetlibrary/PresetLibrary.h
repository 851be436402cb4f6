#pragma once

#include "presetlibrary/BankArtwork.h"
#include "presetlibrary/BankArtworkLoader.h"
#include "presetlibrary/PresetFiles.h"
#include "presetlibrary/PresetPlaces.h"
#include "presetlibrary/PresetScanner.h"
#include "settings/ProductFolders.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <utility>

namespace tessivane::presets
{
// What creating a preset location does besides: fail when it exists already, and scan after creating it.
struct PresetLocationCreation
{
    bool failIfExists = false;
    bool rescanAfterCreating = false;
};

// The preset library behind the preset browser: the roots it scans, the scanner and its hand-over, the
// in-memory library of presets and folders, the bank and category lists derived from it, the visible
// preset rows with their search, filter and order, the favourites and the library stamp.
//
// Everything runs on the message thread except the scan itself, which reads only copies made when it
// starts and hands its results over under the results lock; a hand-over carries the number of the scan
// that produced it, so the results of an abandoned scan are never applied.
//
// The browser component derives from it: it overrides the hooks at the end to follow the lists with its
// views, and reads and changes the library's state as its own.
class PresetLibrary : public juce::AsyncUpdater
{
public:
    using PresetRoot = presets::PresetRoot;
    using PresetLocation = presets::PresetLocation;
    using ScanEntry = presets::ScanEntry;
    using ScanResults = presets::ScanResults;
    using PresetItem = presets::PresetItem;
    using FolderItem = presets::FolderItem;
    using SidebarEntry = presets::SidebarEntry;
    using ArtworkCacheEntry = presets::ArtworkCacheEntry;
    using PresetMetadata = presets::PresetMetadata;

    PresetLibrary();
    ~PresetLibrary() override;

    // --- Places: roots, keys, banks and the folders behind them ------------------------------------
    // The single editable root (folder layout, default bank "Factory"), or none for an empty path. Forgets
    // the last scan, so the next one starts from nothing; the lists stay until then.
    void setRootFolder (const juce::String& path);
    const juce::Array<PresetRoot>& getRoots() const noexcept { return places.roots; }

    int findRootIndex (const juce::String& path) const { return places.findRootIndex (path); }
    juce::String getPathInRoot (const juce::File& file) const { return places.getPathInRoot (file); }
    juce::StringArray getPathParts (const juce::File& file) const { return places.getPathParts (file); }
    juce::String getPresetKey (const juce::File& file) const { return places.getPresetKey (file); }
    void classifyPreset (PresetItem& item) const { places.classifyPreset (item); }
    bool classifyFolder (FolderItem& item) const { return places.classifyFolder (item); }
    int findFirstEditableRoot() const { return places.findFirstEditableRoot(); }

    // The folder of a bank, or an empty path (the special banks have none).
    juce::File getBankFolder (const juce::String& bank) const;
    bool isBankEditable (const juce::String& bank) const;
    // Where presets of that bank and category are written (it need not exist yet), or an empty path.
    juce::File getWritableFolder (const juce::String& bank, const juce::String& category) const;
    PresetLocation makePresetLocation (const juce::String& bank, const juce::String& category) const;
    // The existing folder an inline rename of a bank row (isBank) or a category row acts on, or an
    // empty location.
    PresetLocation getRenamableLocation (bool isBank, const juce::String& name) const;

    static bool isInsideFolder (const juce::String& path, const juce::String& folder)
    {
        return PresetPlaces::isInsideFolder (path, folder);
    }
    static juce::String normaliseFolderName (const juce::String& name)
    {
        return PresetPlaces::normaliseFolderName (name);
    }
    static juce::String normalisePresetName (const juce::String& name)
    {
        return PresetPlaces::normalisePresetName (name);
    }
    static bool isSpecialBankName (const juce::String& name) { return PresetPlaces::isSpecialBankName (name); }

    // --- Preset files, favourites and the library stamp -----------------------------------------------
    static PresetMetadata readPresetMetadata (const juce::File& file) { return presets::readPresetMetadata (file); }
    static juce::Result writePresetMetadata (const juce::File& file, const PresetMetadata& metadata)
    {
        return presets::writePresetMetadata (file, metadata);
    }
    static juce::String getAttributeAnyCase (const juce::XmlElement& element, const juce::String& name)
    {
        return presets::getAttributeAnyCase (element, name);
    }
    static void addFavouriteKey (juce::StringArray& keys, const juce::String& key)
    {
        presets::addFavouriteKey (keys, key);
    }

    juce::File getFavouritesFile() const;
    // Writes the favourites file from the list; a failed write is ignored.
    void saveFavourites();
    // A favourite loses its key from the list, any other item gains it; then the file is saved and the
    // lists rebuilt.
    void toggleFavourite (int itemIndex);
    // Keep the stamp in step with the library's own writes, so they do not count as outside changes.
    void refreshPresetScanEntry (const PresetItem& item);
    void renamePresetScanEntry (const juce::File& oldFile, const juce::File& newFile);
    void refreshFolderScanEntry (const juce::File& folder);
    void sortScanEntries();

    // --- Scanning ------------------------------------------------------------------------------------
    // Stops a running scan and starts a new one: a quick check when the roots are those of the last
    // finished scan, else a full scan that empties the lists first.
    void startScan();
    // Asks the scanner to exit and waits for it (a bounded time: see PresetScanner::stop).
    void stopScan();
    // The user's stop of a running scan: what it found stays listed, the status line says the scan was
    // stopped, and the next scan is a full one.
    void cancelScan();
    // A scan now, or right after the running one.
    void requestRescan();
    // Creates the folder of a new bank or category.
    juce::Result addPresetLocation (const PresetLocation& location, PresetLocationCreation creation = {});
    // Applies the scanner's hand-over.
    void handleAsyncUpdate() override;
    void refreshFavouriteFlags();

    // --- The library model ---------------------------------------------------------------------------
    // Rebuilds the bank and category lists, the selection, the visible rows and the status text. The
    // banks' pictures come from what the artwork loader knows: no folder is read here.
    void scanLocations();
    // Whether bank pictures are still being looked at or decoded.
    bool isLoadingArtwork() const { return artwork.isLoading(); }
    // Arrived pictures go into the bank entries, and the views follow.
    void showArrivedArtwork();
    // Whether image file a is tried before image file b as a bank's artwork.
    static bool compareArtworkFiles (const juce::File& a, const juce::File& b);

    // --- The preset rows -----------------------------------------------------------------------------
    // The items shown for the selected bank, the given category and the search text, in row order
    // (grouped: the presets without a category first, then category by category).
    void filterPresets (juce::Array<int>& rows, const juce::String& category, bool grouped) const;
    int comparePresets (int a, int b) const;
    int comparePresetRows (int a, int b, bool grouped) const;
    static int compareCategoryNames (const juce::String& a, const juce::String& b);
    // The search field's text changed: a pending reveal gives way to the search.
    void setSearchText (const juce::String& text);
    // The visible row of the current preset, or -1.
    void selectCurrentPresetRow();
    int findBankRow (const juce::String& bank) const;
    // Asks the editor to load the current preset through the load callback.
    void loadCurrentPreset();
    // Makes the path the current preset without loading it.
    virtual void setCurrentPreset (const juce::String& path);

    // --- The order of the preset rows -------------------------------------------------------------------
    // By column: 0 name, 1 rating, 2 tags, 3 author; a rebuild applies it.
    void sortBy (int column, bool ascending) noexcept
    {
        sortColumn = column;
        sortAscending = ascending;
    }
    int getSortColumn() const noexcept { return sortColumn; }
    bool isSortAscending() const noexcept { return sortAscending; }

    // --- What the views read -------------------------------------------------------------------------
    const juce::Array<PresetItem>& getPresetItems() const noexcept { return presetItems; }
    const juce::Array<FolderItem>& getFolderItems() const noexcept { return folderItems; }
    const juce::Array<SidebarEntry>& getBankEntries() const noexcept { return bankEntries; }
    const juce::Array<SidebarEntry>& getCategoryEntries() const noexcept { return categoryEntries; }
    const juce::Array<int>& getVisibleRows() const noexcept { return visibleRows; }
    int getCurrentRow() const noexcept { return currentRow; }
    const juce::String& getStatusText() const noexcept { return statusText; }
    const juce::String& getCurrentPresetPath() const noexcept { return currentPresetPath; }
    const juce::StringArray& getFavouriteKeys() const noexcept { return favouriteKeys; }
    const juce::Array<ScanEntry>& getScanEntries() const noexcept { return scanEntries; }
    bool isScanning() const noexcept { return scanning; }
    bool isScanComplete() const noexcept { return scanComplete; }
    bool hasScannedLibrary() const noexcept { return hasScanned; }
    // What the user is to be told about a library file that could not be read (the favourites), once:
    // the text comes back a single time, then empty.
    juce::String takeFileProblem() { return std::exchange (fileProblem, {}); }

    // The selection and the list settings, changed by the views (a rebuild applies them).
    juce::String currentBank;
    juce::String currentCategory; // empty: all categories of the bank
    juce::String searchText;
    bool revealCurrentPreset = false; // the next rebuild that finds the current preset selects it
    juce::StringArray excludedFolderNames;

    // The editor's side: what is current there, and how a chosen preset is loaded.
    std::function<juce::String()> currentPresetProvider;
    std::function<void()> loadCallback;

protected:
    // Hooks for the browser component. A preset field being edited inline is committed before a scan.
    virtual void renamePreset() {}
    // Preset steps that waited for a scan run when it finishes.
    virtual void runQueuedPresetSteps() {}
    // After every rebuild: the views follow the lists, the selection and the status text.
    virtual void presetListsChanged() {}

    // The scanner's hand-over area.
    ScanHandOver& getScanHandOver() noexcept { return *handOver; }

    ProductFolders productFolders;
    PresetPlaces places;

    juce::Array<PresetItem> presetItems;
    juce::Array<FolderItem> folderItems;
    juce::Array<SidebarEntry> bankEntries;
    juce::Array<SidebarEntry> categoryEntries;
    // The banks' pictures, looked at and decoded off the message thread; the folder of each bank entry
    // (empty for the special banks), so arriving pictures are put in place without a rebuild.
    BankArtworkLoader artwork;
    std::vector<juce::File> bankEntryFolders;
    juce::Array<int> visibleRows;
    int currentRow = -1;
    juce::String statusText;

    juce::String currentPresetPath;
    juce::String currentPresetName;
    juce::String lastPolledPath;
    bool pollGuard = false;

    juce::StringArray favouriteKeys;
    bool favouritesWritable = true; // false while a refused favourites file could not be moved aside
    juce::String fileProblem;
    juce::Array<ScanEntry> scanEntries;
    bool scanning = false;
    bool scanComplete = false;
    bool scanCancelled = false;
    bool rescanRequested = false;
    bool hasScanned = false;
    bool quickCheck = false;
    juce::String scanSignature;
    juce::String runningSignature;
    int scanGeneration = 0;

private:
    int sortColumn = 0;
    bool sortAscending = true;
    // Shared with the scans: one let go by stopScan may still hold it.
    std::shared_ptr<ScanHandOver> handOver;
    std::unique_ptr<PresetScanner> scanner;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetLibrary)
    JUCE_DECLARE_NON_COPYABLE (PresetLibrary)
};
} // namespace tessivane::presets
