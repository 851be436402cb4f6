/*
 * Changes the favourites by key and updates single scan entries in place after the library has
 * touched a file. Entry keys are a preset key behind "preset:" or "folder:", so a preset and a
 * folder cannot share an entry. The two preset updates leave the entries alone during a scan and
 * request another one instead.
 */
#include "presetlibrary/FileStamp.h"
#include "presetlibrary/NaturalOrder.h"
#include "presetlibrary/PresetFiles.h"
#include "presetlibrary/PresetLibrary.h"

#include <algorithm>

namespace tessivane::presets
{
namespace
{
ScanEntry* findScanEntry (juce::Array<ScanEntry>& entries, const juce::String& key)
{
    for (auto& entry : entries)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

// Reads the stamp from disk, so it has to run after the write or rename it records.
void setStamp (ScanEntry& entry, const juce::File& file)
{
    const auto stamp = readFileStamp (file);
    entry.modificationTime = stamp.modificationTime;
    entry.size = stamp.size;
}
} // namespace

juce::File PresetLibrary::getFavouritesFile() const
{
    return productFolders.getSettingsFolder().getChildFile (productFolders.productName + ".fav");
}

void PresetLibrary::saveFavourites()
{
    // With favouritesWritable false, changes to the list stay in memory and nothing is written.
    if (favouritesWritable && !writeFavouritesFile (getFavouritesFile(), favouriteKeys))
        juce::Logger::writeToLog ("Could not save the favourites to " + getFavouritesFile().getFullPathName());
}

void PresetLibrary::toggleFavourite (int itemIndex)
{
    if (!juce::isPositiveAndBelow (itemIndex, presetItems.size()))
        return;
    const auto& item = presetItems.getReference (itemIndex);
    if (item.favourite)
        favouriteKeys.removeString (item.key);
    else
        addFavouriteKey (favouriteKeys, item.key);
    // So far only the keys have changed, while scanLocations counts and filters by item.favourite;
    // the flags are therefore refreshed before the rebuild.
    saveFavourites();
    refreshFavouriteFlags();
    scanLocations();
}

void PresetLibrary::refreshPresetScanEntry (const PresetItem& item)
{
    if (scanning)
    {
        // The running scan may have read this file before the change, so its result cannot be
        // relied on for it.
        rescanRequested = true;
        return;
    }
    if (!hasScanned)
        return;
    if (auto* entry = findScanEntry (scanEntries, "preset:" + getPresetKey (item.file)))
        setStamp (*entry, item.file);
}

void PresetLibrary::renamePresetScanEntry (const juce::File& oldFile, const juce::File& newFile)
{
    if (scanning)
    {
        rescanRequested = true;
        return;
    }
    if (!hasScanned)
        return;
    if (auto* entry = findScanEntry (scanEntries, "preset:" + getPresetKey (oldFile)))
    {
        // The entry keeps its position under the new key; sortScanEntries puts it back in order.
        entry->key = "preset:" + getPresetKey (newFile);
        setStamp (*entry, newFile);
    }
}

void PresetLibrary::refreshFolderScanEntry (const juce::File& folder)
{
    if (!hasScanned || !folder.isDirectory())
        return;
    if (auto* entry = findScanEntry (scanEntries, "folder:" + getPresetKey (folder)))
        setStamp (*entry, folder);
}

void PresetLibrary::sortScanEntries()
{
    std::stable_sort (scanEntries.begin(), scanEntries.end(),
                      [] (const ScanEntry& a, const ScanEntry& b)
                      {
                          // Presets come before folders. Comparing the keys alone would do the
                          // opposite, as "folder:" sorts before "preset:".
                          const auto aIsPreset = a.key.startsWith ("preset:");
                          if (aIsPreset != b.key.startsWith ("preset:"))
                              return aIsPreset;
                          return compareNaturally (a.key, b.key) < 0;
                      });
}
} // namespace tessivane::presets
