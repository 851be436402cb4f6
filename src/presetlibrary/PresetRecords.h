#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The plain values the preset library passes between its scanner thread, its model, its lists, its
// editing operations and its files. Strings, files and images are the framework's shared values, so
// every record copies cheaply.
namespace tessivane::presets
{
// The two banks that are views of the library rather than folders.
inline const juce::String allPresetsBank = "All Presets";
inline const juce::String favouritesBank = "Favorites";
// The category text of a preset that lies directly in its bank folder.
inline const juce::String noCategory = "All Presets";
// The category-list text that, like an empty name, means no category.
inline const juce::String allCategories = "All Categories";
// The bank of presets that lie directly in a root folder without a bank name of its own.
inline const juce::String factoryBank = "Factory";
// Hidden work files and folders of the library begin with this; the scanner never enters such folders.
inline const juce::String workFilePrefix = ".velmor-";
// Whether an entry is the library's own work (a work file or folder): scans pass over them.
inline bool isLibraryWorkName (const juce::String& name)
{
    return name.startsWith (workFilePrefix);
}

// One folder that the scanner walks.
struct PresetRoot
{
    juce::File folder;
    juce::String bankName;        // the one bank the folder forms when isBank is set
    juce::String defaultBankName; // bank of the presets directly in the folder ("Factory" when empty)
    bool isBank = false;          // set: the folder is one bank and its sub-folders are categories
    bool editable = false;        // presets and folders under it may be renamed, moved, deleted, rated
};

// The target of one bank or category (category empty: the bank itself).
struct PresetLocation
{
    juce::String bank;
    juce::String category;
    juce::File folder;
};

// One file or folder a scan found; the ordered list of a scan's entries is the library stamp.
struct ScanEntry
{
    juce::String key;                // "preset:" or "folder:" and the preset key
    std::int64_t modificationTime{}; // milliseconds since 1970; 0 when the path cannot be queried
    std::int64_t size{};             // bytes; 0 when the path cannot be queried

    bool operator== (const ScanEntry&) const = default;
};

// One preset file.
struct PresetItem
{
    juce::File file;
    juce::String name;     // the file name without its extension
    juce::String bank;     // never empty
    juce::String category; // "All Presets" when the preset lies directly in its bank folder
    juce::String key;
    int rating = 0; // 0 to 5 stars
    juce::String tags;
    juce::String author;
    std::int64_t modificationTime{};
    std::int64_t size{};
    bool favourite = false;
    bool editable = false;
};

// One bank or category folder.
struct FolderItem
{
    juce::File folder;
    juce::String pathInRoot;
    juce::String bank;     // never empty
    juce::String category; // empty for a bank folder
    bool isCategory = false;
    bool editable = false;
};

// The hand-over area between the scanner thread and the message thread (guarded by the results lock).
struct ScanResults
{
    juce::Array<PresetItem> pendingItems;   // presets found since the last hand-over, in scan order
    juce::Array<FolderItem> pendingFolders; // the scan's complete folder list
    juce::Array<ScanEntry> pendingEntries;  // the scan's complete library stamp
    bool replaceLists = false;              // the receiver starts its lists afresh
    bool finished = false;
    int generation = 0;
};

// One row of the bank list or the category list.
struct SidebarEntry
{
    juce::String name;
    int presetCount = 0;
    juce::Image artwork; // null when there is none; categories never have one
};

// One image file that was tried as bank artwork.
struct ArtworkCacheEntry
{
    juce::File file;
    std::int64_t modificationTime{};
    std::int64_t size{};
    juce::Image image; // null when the file could not be decoded
};

// The metadata a preset file carries besides its patch.
struct PresetMetadata
{
    int rating = 0;    // 0 to 5
    juce::String tags; // one free-text string, kept as a whole
    juce::String author;
};
} // namespace tessivane::presets
