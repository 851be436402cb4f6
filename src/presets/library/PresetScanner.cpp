/*
 * Scans the preset roots on a low-priority thread and passes what it finds to another thread
 * through a locked hand-over structure. The walk gathers preset and folder paths, which are sorted
 * and turned into a stamp, one entry per path, so that two scans of an unchanged library compare
 * equal. A quick check with an equal stamp only reports that it has finished; otherwise the
 * presets become items. A full scan publishes its lists early and its items in batches, a changed
 * quick check publishes everything at the end. A scan told to exit returns without marking the
 * results finished.
 */
#include "presets/library/PresetScanner.h"

#include "presets/library/FileStamp.h"
#include "presets/library/PresetFiles.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tessivane::presets
{
namespace
{
// The job and hooks are borrowed, so a walk must not outlive the call that made it. Both lists
// keep growing through the recursion and from one root to the next.
struct Walk
{
    const ScanJob& job;
    const ScanHooks& hooks;
    juce::StringArray presets;
    juce::StringArray folders;
};

// Adds the presets and folders below the folder; false when the scan was asked to exit.
bool collectPresetFiles (const juce::File& folder, Walk& walk)
{
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        // Asked for each entry, because stop() waits for the thread and a large folder would
        // otherwise hold it up.
        if (walk.hooks.shouldExit())
            return false;
        const auto& file = entry.getFile();
        if (entry.isDirectory())
        {
            // A linked folder could lead anywhere, even back up the tree: it is neither listed nor entered.
            if (file.isSymbolicLink())
                continue;
            // Skipping here leaves out the whole subtree, since the folder is neither listed nor
            // entered.
            const auto name = file.getFileName();
            if (name.startsWith (workFilePrefix) || walk.job.excludedFolderNames.contains (name, true))
                continue;
            walk.folders.add (file.getFullPathName());
            if (!collectPresetFiles (file, walk))
                return false;
        }
        else if (file.hasFileExtension (presetFileExtension))
        {
            walk.presets.add (file.getFullPathName());
        }
    }
    // A folder without entries never reaches the check in the loop, so the exit request is asked
    // for once more here.
    return !walk.hooks.shouldExit();
}

// Natural order; the same path found twice (through overlapping roots) is kept once.
void sortPaths (juce::StringArray& paths)
{
    std::sort (paths.begin(), paths.end(),
               [] (const juce::String& a, const juce::String& b) { return compareNaturally (a, b) < 0; });
    auto& strings = paths.strings;
    // Runs from the back, so a removal shifts only elements already compared. With A, A, B, index
    // 2 is kept, index 1 equals index 0 and goes, and A, B remain. It needs equal paths side by
    // side, which the sort above provides. Empty and single-element lists skip the loop.
    for (int i = strings.size(); --i > 0;)
        if (strings.getReference (i) == strings.getReference (i - 1))
            strings.remove (i);
}

// Entries are appended in the order of the paths, which runPresetScan relies on. The prefix keeps
// a preset and a folder with the same key apart.
void appendStampEntries (juce::Array<ScanEntry>& stamp, const juce::StringArray& paths, const char* prefix,
                         const PresetPlaces& places)
{
    for (const auto& path : paths)
    {
        const juce::File file (path);
        const auto fileStamp = readFileStamp (file);
        stamp.add ({prefix + places.getPresetKey (file), fileStamp.modificationTime, fileStamp.size});
    }
}

// One item per bank and category: the first folder found for it.
juce::Array<FolderItem> makeFolderItems (const juce::StringArray& folders, const PresetPlaces& places)
{
    juce::Array<FolderItem> items;
    std::unordered_set<juce::String> seen;
    for (const auto& path : folders)
    {
        FolderItem item;
        item.folder = juce::File (path);
        // The folder must be classified before its bank and category can form the key, and a
        // folder that is turned down does not use up a pair. The caller passes sorted paths, so
        // the first folder in natural order wins.
        if (places.classifyFolder (item) && seen.insert (item.bank + "/" + item.category).second)
            items.add (std::move (item));
    }
    return items;
}

// The metadata a quick check may keep: that of a previous item with the same path whose stamp entry
// has not changed.
class PreviousMetadata
{
public:
    // Only an index and a reference to the job's items are kept, so the job must outlive this
    // object and its items must not change meanwhile. Of two items with the same path, emplace
    // keeps the first.
    explicit PreviousMetadata (const ScanJob& job)
        : items (job.previousItems)
    {
        for (int i = 0; i < job.previousItems.size(); ++i)
            itemByPath.emplace (job.previousItems.getReference (i).file.getFullPathName(), i);
        for (const auto& entry : job.previousEntries)
            entryByKey.emplace (entry.key, entry);
    }

    // Needs both a previous item with this path and a previous stamp entry with this key, equal in
    // time and size; if either is missing the result is null and the caller reads the file. The
    // pointer leads into the job's own array.
    const PresetItem* find (const juce::String& path, const ScanEntry& entry) const
    {
        const auto item = itemByPath.find (path);
        const auto previous = entryByKey.find (entry.key);
        if (item == itemByPath.end() || previous == entryByKey.end() ||
            previous->second.modificationTime != entry.modificationTime || previous->second.size != entry.size)
            return nullptr;
        return &items.getReference (item->second);
    }

private:
    const juce::Array<PresetItem>& items;
    std::unordered_map<juce::String, int> itemByPath;
    std::unordered_map<juce::String, ScanEntry> entryByKey;
};
} // namespace

// Ignores case first, so "Pad 2" comes before "Pad 10", then breaks ties with an exact comparison.
// Zero therefore means identical strings, which gives the sort one fixed order and lets sortPaths
// find duplicates as neighbours.
int compareNaturally (const juce::String& a, const juce::String& b)
{
    if (const auto natural = a.compareNatural (b, false); natural != 0)
        return natural;
    return a.compare (b);
}

void runPresetScan (const ScanJob& job, ScanHandOver& handOver, const ScanHooks& hooks)
{
    const auto generation = job.generation;
    const auto& places = job.places;

    Walk walk{job, hooks, {}, {}};
    for (const auto& root : places.roots)
    {
        if (hooks.shouldExit())
            return;
        // A root with no path or no folder on disk is passed over and the scan goes on with the
        // others.
        if (root.folder.getFullPathName().isNotEmpty() && root.folder.isDirectory() &&
            !collectPresetFiles (root.folder, walk))
            return;
    }
    sortPaths (walk.presets);
    sortPaths (walk.folders);
    if (hooks.shouldExit())
        return;

    juce::Array<ScanEntry> stamp;
    stamp.ensureStorageAllocated (walk.presets.size() + walk.folders.size());
    // Presets must come first: the item loop below reads the stamp with the index of the preset.
    appendStampEntries (stamp, walk.presets, "preset:", places);
    appendStampEntries (stamp, walk.folders, "folder:", places);

    if (job.quickCheck && stamp == job.previousEntries)
    {
        {
            const juce::ScopedLock lock (handOver.lock);
            handOver.results.finished = true;
            handOver.results.generation = generation;
        }
        // Called after the block above has released the lock, so the callback may take that lock
        // itself.
        hooks.handedOver();
        return;
    }

    const auto folderItems = makeFolderItems (walk.folders, places);
    // A full scan replaces the lists before its first items arrive. A quick check waits until the
    // last hand-over, so its changed lists and items arrive together.
    if (!job.quickCheck)
    {
        {
            const juce::ScopedLock lock (handOver.lock);
            auto& results = handOver.results;
            results.replaceLists = true;
            results.pendingEntries = stamp;
            results.pendingFolders = folderItems;
            results.generation = generation;
        }
        hooks.handedOver();
    }

    const std::unordered_set<juce::String> favourites (job.favouriteKeys.begin(), job.favouriteKeys.end());
    const PreviousMetadata previous (job);
    juce::Array<PresetItem> batch;
    batch.ensureStorageAllocated (56);
    bool handedOverItems = false;
    juce::uint32 lastHandOver = 0;

    for (int i = 0; i < walk.presets.size(); ++i)
    {
        if (hooks.shouldExit())
            return;
        const auto& path = walk.presets[i];
        const auto& entry = stamp.getReference (i);

        PresetItem item;
        item.file = juce::File (path);
        item.name = item.file.getFileNameWithoutExtension();
        item.key = places.getPresetKey (item.file);
        item.favourite = favourites.count (item.key) > 0;
        item.modificationTime = entry.modificationTime;
        item.size = entry.size;
        item.editable = true;
        if (const auto* kept = previous.find (path, entry))
        {
            item.rating = kept->rating;
            item.tags = kept->tags;
            item.author = kept->author;
        }
        else
        {
            const auto metadata = readPresetMetadata (item.file);
            item.rating = metadata.rating;
            item.tags = metadata.tags;
            item.author = metadata.author;
        }
        places.classifyPreset (item);
        batch.add (std::move (item));

        // The first batch leaves once firstBatchSize items are ready. Later ones also need
        // batchIntervalMs to have passed, and until then the batch keeps growing. The flag is
        // needed because lastHandOver starts at 0, which is no real hand-over time.
        if (job.quickCheck || batch.size() < firstBatchSize)
            continue;
        const auto now = hooks.milliseconds();
        if (handedOverItems && now - lastHandOver < batchIntervalMs)
            continue;
        {
            const juce::ScopedLock lock (handOver.lock);
            // Appended rather than assigned, because the receiver may not have collected the
            // previous batch yet.
            handOver.results.pendingItems.addArray (batch);
            handOver.results.generation = generation;
        }
        batch.clearQuick();
        lastHandOver = now;
        handedOverItems = true;
        hooks.handedOver();
    }

    {
        const juce::ScopedLock lock (handOver.lock);
        auto& results = handOver.results;
        if (job.quickCheck)
        {
            results.replaceLists = true;
            results.pendingEntries = stamp;
            results.pendingFolders = folderItems;
        }
        // Carries whatever the loop left, possibly nothing. Setting finished under the same lock
        // means that a reader who sees it also sees the last items.
        results.pendingItems.addArray (batch);
        results.finished = true;
        results.generation = generation;
    }
    hooks.handedOver();
}

PresetScanner::PresetScanner (ScanHandOver& handOverToUse, std::function<void()> handedOverToUse)
    : juce::Thread ("Preset Browser Scanner")
    , handOver (handOverToUse)
    , handedOver (std::move (handedOverToUse))
{
}

// The thread uses this object's members, so it has to end before they are destroyed.
PresetScanner::~PresetScanner()
{
    stop();
}

// The previous run must have ended, because run() reads the job without a lock.
void PresetScanner::start (ScanJob jobToRun)
{
    jassert (!isThreadRunning());
    job = std::move (jobToRun);
    startThread (juce::Thread::Priority::low);
}

// Waits without a time limit instead of ending the thread by force, so it takes as long as the
// scan needs to reach its next exit check. It must not be called from the scan thread, and the
// hand-over callback must not wait for the caller.
void PresetScanner::stop()
{
    signalThreadShouldExit();
    while (isThreadRunning())
        juce::Thread::sleep (2);
}

void PresetScanner::run()
{
    runPresetScan (job, handOver, {[this] { return threadShouldExit(); }, handedOver, milliseconds});
}
} // namespace tessivane::presets
