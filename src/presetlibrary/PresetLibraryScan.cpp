/*
 * Starts, stops and completes library scans for the model. startScan gives the scanner a ScanJob
 * holding copies of the settings and earlier results; what it finds comes back through handOver,
 * guarded by its lock, and handleAsyncUpdate moves it into the lists. The generation number ties a
 * hand-over to the current scan. The signature and entries recorded on the way let a later
 * startScan ask for a quick check instead of a full scan.
 */
#include "base/PrivateFiles.h"
#include "presetlibrary/PresetFiles.h"
#include "presetlibrary/PresetLibrary.h"
#include "presetlibrary/PresetSaveRules.h"

#include <limits>
#include <unordered_set>

namespace tessivane::presets
{
namespace
{
// Goes from the largest int to the smallest, since adding 1 there would be signed overflow, and
// leaves out 0: -1 gives 1. A default ScanResults has generation 0, so blank results cannot match
// a scan numbered here.
int nextGeneration (int generation)
{
    const auto next = generation == std::numeric_limits<int>::max() ? std::numeric_limits<int>::min() : generation + 1;
    return next == 0 ? 1 : next;
}

bool isAbsolutePath (const juce::String& path)
{
    return path.startsWithChar ('/') || path.startsWithChar ('~');
}
} // namespace

void PresetLibrary::startScan()
{
    renamePreset();

    scanner->stop();
    // Cancelled after the stop, so that an update posted before the scanner stopped is dropped as
    // well.
    cancelPendingUpdate();
    scanning = false;
    rescanRequested = false;

    auto favourites = loadFavouritesFile (getFavouritesFile());
    favouriteKeys = std::move (favourites.keys);
    favouritesWritable = favourites.writable;
    if (favourites.problem.isNotEmpty())
        fileProblem = favourites.problem;
    refreshFavouriteFlags();

    if (places.roots.isEmpty())
        setRootFolder (productFolders.getPresetsFolder().getFullPathName());

    const auto signature = places.getSignature (excludedFolderNames);
    // A quick check keeps the present lists until the scan replaces them; a changed root or
    // exclusion, or no finished scan so far, means a full scan that begins with empty ones.
    quickCheck = hasScanned && signature == scanSignature;
    if (!quickCheck)
    {
        presetItems.clearQuick();
        folderItems.clearQuick();
        bankEntries.clearQuick();
        categoryEntries.clearQuick();
        visibleRows.clearQuick();
    }
    currentRow = -1;
    scanning = true;
    scanComplete = false;
    scanCancelled = false;

    ScanJob job;
    job.places = places;
    job.excludedFolderNames = excludedFolderNames;
    job.favouriteKeys = favouriteKeys;
    job.previousEntries = scanEntries;
    if (quickCheck)
        job.previousItems = presetItems;
    job.quickCheck = quickCheck;
    // Held apart from scanSignature until handleAsyncUpdate replaces the lists: until then this
    // scan has delivered none.
    runningSignature = signature;

    scanGeneration = nextGeneration (scanGeneration);
    job.generation = scanGeneration;
    {
        // Done before the scanner starts, so leftovers of the previous scan are gone and the new
        // number is in place for the first batch.
        const juce::ScopedLock lock (handOver->lock);
        handOver->results = {};
        handOver->results.generation = scanGeneration;
    }

    scanLocations();
    scanner->start (std::move (job));
}

void PresetLibrary::stopScan()
{
    scanner->stop();
    cancelPendingUpdate();
    scanning = false;
}

void PresetLibrary::cancelScan()
{
    if (!scanning)
        return;
    stopScan();
    rescanRequested = false;
    hasScanned = false; // the lists are partial: a quick check would take them for the library
    scanCancelled = true;
    scanLocations();
}

// Requests made during a scan collapse into one: three of them lead to a single further scan when
// it finishes.
void PresetLibrary::requestRescan()
{
    if (scanning)
        rescanRequested = true;
    else
        startScan();
}

juce::Result PresetLibrary::addPresetLocation (const PresetLocation& location, PresetLocationCreation creation)
{
    // Bound by position, so the order in which PresetLocationCreation declares its members matters
    // here.
    const auto [failIfExists, rescanAfterCreating] = creation;
    if (location.bank.isEmpty() || location.folder.getFullPathName().isEmpty())
        return juce::Result::fail ("Preset location is not valid");
    if (isSpecialBankName (location.bank))
        return juce::Result::fail ("Preset location cannot be edited");
    if (const auto reserved = checkPresetSaveFolders (location.bank, location.category); reserved.failed())
        return reserved;
    if (const auto length = checkPresetNameLength (location.folder.getParentDirectory(), location.folder.getFileName());
        length.failed())
        return length;

    if (location.folder.exists())
        return failIfExists ? juce::Result::fail ("Preset location already exists") : juce::Result::ok();
    // Banks and categories hold the user's own work: private from the moment they exist.
    if (!createPrivateFolder (location.folder))
        return juce::Result::fail ("Could not create preset location");
    if (rescanAfterCreating)
        startScan();
    return juce::Result::ok();
}

void PresetLibrary::handleAsyncUpdate()
{
    juce::Array<PresetItem> items;
    juce::Array<FolderItem> folders;
    juce::Array<ScanEntry> entries;
    bool replaceLists = false;
    bool finished = false;
    int generation = 0;
    {
        // Swapping keeps the lock short, as the lists are rebuilt after it is released; exchanging
        // the flags for false makes sure each is acted on once.
        const juce::ScopedLock lock (handOver->lock);
        auto& results = handOver->results;
        items.swapWith (results.pendingItems);
        folders.swapWith (results.pendingFolders);
        entries.swapWith (results.pendingEntries);
        replaceLists = std::exchange (results.replaceLists, false);
        finished = std::exchange (results.finished, false);
        generation = results.generation;
    }
    if (generation != scanGeneration)
        return;

    if (replaceLists)
    {
        presetItems.clearQuick();
        folderItems.clearQuick();
        visibleRows.clearQuick();
        scanSignature = runningSignature;
    }
    // A full scan's stamp comes with its last batch; a quick check's with its new lists.
    if (replaceLists || (finished && !entries.isEmpty()))
        scanEntries.swapWith (entries);
    // An update that brings just the finished flag adds nothing here, so the lists kept for a
    // quick check stand.
    folderItems.addArray (folders);
    presetItems.addArray (items);

    if (!finished)
    {
        scanLocations();
        return;
    }

    scanning = false;
    scanComplete = true;
    // A finished scan is when a bank's pictures may have changed: each is looked at again, off this thread.
    artwork.refresh();
    refreshFavouriteFlags();
    // Set before a waiting rescan starts, so that it can be a quick check. startScan clears
    // rescanRequested, which keeps this from repeating without a new request.
    hasScanned = true;
    if (rescanRequested)
    {
        startScan();
        return;
    }
    if (isAbsolutePath (currentPresetPath) && !juce::File (currentPresetPath).existsAsFile())
        setCurrentPreset ({});
    scanLocations();
    revealCurrentPreset = false;
    // Not reached when a rescan was waiting: the queued steps are then left for a later finish.
    runQueuedPresetSteps();
}

void PresetLibrary::refreshFavouriteFlags()
{
    const std::unordered_set<juce::String> keys (favouriteKeys.begin(), favouriteKeys.end());
    for (auto& item : presetItems)
        item.favourite = keys.count (item.key) > 0;
}
} // namespace tessivane::presets
