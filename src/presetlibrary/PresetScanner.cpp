#include "presetlibrary/PresetScanner.h"

#include "base/FolderEntries.h"
#include "base/Utf8Text.h"
#include "presetlibrary/FileStamp.h"
#include "presetlibrary/NaturalOrder.h"
#include "presetlibrary/PresetFiles.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace tessivane::presets
{
namespace
{
// A file or folder the walk found, with its stamp as the file system gave it then.
struct Found
{
    juce::String path;
    FileStamp stamp;
};

struct Walk
{
    const ScanJob& job;
    const ScanHooks& hooks;
    std::vector<Found> presets;
    std::vector<Found> folders;
    // A quick check compares the whole stamp first; a full scan reads a preset's stamp just before
    // its metadata, so its first batch does not wait for every file to be asked.
    bool stampPresets = false;
};

bool isPresetFileName (const juce::String& name)
{
    return name.endsWithIgnoreCase (juce::String (".") + presetFileExtension);
}

// Adds the presets and folders below the open folder `descriptor` (taken over and closed here) at
// `folder`; false when the scan was asked to exit. The folder is read entry by entry with the types the
// file system gives; only entries that may be folders and the entries that are kept are asked for more,
// relative to the folder. Folders are entered through their parent's descriptor without following a
// link, so a folder swapped for a link after it was listed is not entered: the walk never leaves the
// tree it started in, whatever is renamed meanwhile.
bool collectPresetFiles (int descriptor, const juce::String& folder, Walk& walk)
{
    auto* directory = ::fdopendir (descriptor);
    if (directory == nullptr)
    {
        ::close (descriptor);
        return !walk.hooks.shouldExit();
    }
    const auto closeDirectory = [directory] { ::closedir (directory); };
    const auto prefix = folder.endsWithChar ('/') ? folder : folder + "/";
    const auto workFiles = presetWorkFileNaming();
    bool foundWorkFile = false;

    while (const auto* entry = ::readdir (directory))
    {
        if (walk.hooks.shouldExit())
        {
            closeDirectory();
            return false;
        }
        const std::string_view bytes (entry->d_name, std::strlen (entry->d_name));
        if (bytes == "." || bytes == "..")
            continue;
        // A name in another encoding would decode to another name (perhaps that of another preset).
        if (!isCleanUtf8 (bytes))
        {
            noteNameNotText (folder, bytes);
            continue;
        }

        // The entry as a link leads: a link to a folder is a folder here.
        FileStatus target{};
        const bool known = entry->d_type == DT_DIR || entry->d_type == DT_REG;
        const bool haveTarget = !known && ::fstatat (descriptor, entry->d_name, &target, 0) == 0;
        const bool isFolder = entry->d_type == DT_DIR || (haveTarget && S_ISDIR (target.st_mode));
        const auto name = juce::String::fromUTF8 (bytes.data(), (int)bytes.size());

        if (isFolder)
        {
            // A linked folder could lead anywhere, even back up the tree: it is neither listed nor entered.
            FileStatus link{};
            const bool isLink =
                entry->d_type == DT_LNK ||
                (entry->d_type == DT_UNKNOWN &&
                 ::fstatat (descriptor, entry->d_name, &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK (link.st_mode));
            if (isLink || isLibraryWorkName (name) || walk.job.excludedFolderNames.contains (name, true))
                continue;
            if (walk.hooks.enteringFolder)
                walk.hooks.enteringFolder (prefix + name);
            const int child = ::openat (descriptor, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0)
                continue; // gone, or a link by now
            // The stamp of the folder that was opened, not of whatever the name holds now.
            const bool haveStamp = ::fstat (child, &target) == 0;
            walk.folders.push_back ({prefix + name, haveStamp ? fileStampOf (target) : FileStamp{}});
            if (!collectPresetFiles (child, prefix + name, walk))
            {
                closeDirectory();
                return false;
            }
        }
        else if (isPresetFileName (name))
        {
            FileStamp stamp;
            if (walk.stampPresets && (haveTarget || ::fstatat (descriptor, entry->d_name, &target, 0) == 0))
                stamp = fileStampOf (target);
            walk.presets.push_back ({prefix + name, stamp});
        }
        else
            foundWorkFile = foundWorkFile || workFiles.matches (name);
    }
    closeDirectory();
    // Work files are the library's own: one a killed save left goes at the next scan.
    if (foundWorkFile)
        removeWorkFilesLeftIn (juce::File (folder), workFiles);
    return !walk.hooks.shouldExit();
}

// Walks a root: the root itself may be a link the user chose; below it nothing is followed.
bool collectPresetFilesBelowRoot (const juce::String& root, Walk& walk)
{
    const int descriptor = ::open (root.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return !walk.hooks.shouldExit();
    return collectPresetFiles (descriptor, root, walk);
}

// Natural order; the same path found twice (through overlapping roots) is kept once.
void sortPaths (std::vector<Found>& found)
{
    std::sort (found.begin(), found.end(),
               [] (const Found& a, const Found& b) { return compareNaturally (a.path, b.path) < 0; });
    found.erase (
        std::unique (found.begin(), found.end(), [] (const Found& a, const Found& b) { return a.path == b.path; }),
        found.end());
}

constexpr const char* presetKeyPrefix = "preset:";

ScanEntry makeScanEntry (const char* prefix, const Found& found, const PresetPlaces& places)
{
    return {prefix + places.getPresetKey (juce::File (found.path)), found.stamp.modificationTime, found.stamp.size};
}

// One item per bank and category: the first folder found for it.
juce::Array<FolderItem> makeFolderItems (const std::vector<Found>& folders, const PresetPlaces& places)
{
    juce::Array<FolderItem> items;
    std::unordered_set<juce::String> seen;
    for (const auto& found : folders)
    {
        FolderItem item;
        item.folder = juce::File (found.path);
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
    explicit PreviousMetadata (const ScanJob& job)
        : items (job.previousItems)
    {
        for (int i = 0; i < job.previousItems.size(); ++i)
            itemByPath.emplace (job.previousItems.getReference (i).file.getFullPathName(), i);
        for (const auto& entry : job.previousEntries)
            entryByKey.emplace (entry.key, entry);
    }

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
// Fills the hand-over area and announces it, unless the scan was asked to exit: asked under the area's
// lock, so a scan let go after its exit request never writes into the area again.
template <typename Fill>
bool handOverUnlessExiting (ScanHandOver& handOver, const ScanHooks& hooks, Fill&& fill)
{
    {
        const juce::ScopedLock lock (handOver.lock);
        if (hooks.shouldExit())
            return false;
        fill (handOver.results);
    }
    hooks.handedOver();
    return true;
}
} // namespace

void runPresetScan (const ScanJob& job, ScanHandOver& handOver, const ScanHooks& hooks)
{
    const auto generation = job.generation;
    const auto& places = job.places;

    Walk walk{job, hooks, {}, {}, job.quickCheck};
    for (const auto& root : places.roots)
    {
        if (hooks.shouldExit())
            return;
        if (root.folder.getFullPathName().isNotEmpty() && root.folder.isDirectory() &&
            !collectPresetFilesBelowRoot (root.folder.getFullPathName(), walk))
            return;
    }
    sortPaths (walk.presets);
    sortPaths (walk.folders);
    if (hooks.shouldExit())
        return;

    // The library stamp: every preset, then every folder, each in path order.
    juce::Array<ScanEntry> stamp;
    stamp.ensureStorageAllocated ((int)(walk.presets.size() + walk.folders.size()));
    if (job.quickCheck)
        for (const auto& found : walk.presets)
            stamp.add (makeScanEntry (presetKeyPrefix, found, places));
    juce::Array<ScanEntry> folderEntries;
    for (const auto& found : walk.folders)
        folderEntries.add (makeScanEntry ("folder:", found, places));

    if (job.quickCheck)
    {
        stamp.addArray (folderEntries);
        if (stamp == job.previousEntries)
        {
            handOverUnlessExiting (handOver, hooks,
                                   [generation] (ScanResults& results)
                                   {
                                       results.finished = true;
                                       results.generation = generation;
                                   });
            return;
        }
    }

    const auto folderItems = makeFolderItems (walk.folders, places);
    if (!job.quickCheck && !handOverUnlessExiting (handOver, hooks,
                                                   [&] (ScanResults& results)
                                                   {
                                                       results.replaceLists = true;
                                                       results.pendingEntries.clearQuick();
                                                       results.pendingFolders = folderItems;
                                                       results.generation = generation;
                                                   }))
        return;

    const std::unordered_set<juce::String> favourites (job.favouriteKeys.begin(), job.favouriteKeys.end());
    const PreviousMetadata previous (job);
    juce::Array<PresetItem> batch;
    batch.ensureStorageAllocated (56);
    bool handedOverItems = false;
    juce::uint32 lastHandOver = 0;

    for (size_t i = 0; i < walk.presets.size(); ++i)
    {
        if (hooks.shouldExit())
            return;
        auto& found = walk.presets[i];
        if (!job.quickCheck)
        {
            found.stamp = readFileStamp (juce::File (found.path));
            stamp.add (makeScanEntry (presetKeyPrefix, found, places));
        }
        const auto& entry = stamp.getReference ((int)i);

        PresetItem item;
        item.file = juce::File (found.path);
        item.name = item.file.getFileNameWithoutExtension();
        item.key = entry.key.substring ((int)std::strlen (presetKeyPrefix));
        item.favourite = favourites.count (item.key) > 0;
        item.modificationTime = entry.modificationTime;
        item.size = entry.size;
        item.editable = true;
        if (const auto* kept = previous.find (found.path, entry))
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

        if (job.quickCheck || batch.size() < firstBatchSize)
            continue;
        const auto now = hooks.milliseconds();
        if (handedOverItems && now - lastHandOver < batchIntervalMs)
            continue;
        if (!handOverUnlessExiting (handOver, hooks,
                                    [&] (ScanResults& results)
                                    {
                                        results.pendingItems.addArray (batch);
                                        results.generation = generation;
                                    }))
            return;
        batch.clearQuick();
        lastHandOver = now;
        handedOverItems = true;
    }
    if (!job.quickCheck)
        stamp.addArray (folderEntries);

    handOverUnlessExiting (handOver, hooks,
                           [&] (ScanResults& results)
                           {
                               if (job.quickCheck)
                               {
                                   results.replaceLists = true;
                                   results.pendingFolders = folderItems;
                               }
                               results.pendingEntries = stamp;
                               results.pendingItems.addArray (batch);
                               results.finished = true;
                               results.generation = generation;
                           });
}

// One scan's thread and what it owns. The library reaches the run only through stop(); once let go,
// the run never calls back into the library.
struct PresetScanner::Run
{
    ScanJob job;
    std::shared_ptr<ScanHandOver> handOver;
    std::function<void()> handedOver;
    std::function<juce::uint32()> milliseconds;
    std::atomic<bool> exitRequested{false};
    std::atomic<bool> finished{false};
    std::mutex callbackLock; // held while the run calls back, and while it is let go
    bool letGo = false;
};

PresetScanner::PresetScanner (std::shared_ptr<ScanHandOver> handOverToUse, std::function<void()> handedOverToUse)
    : handOver (std::move (handOverToUse))
    , handedOver (std::move (handedOverToUse))
{
}

PresetScanner::~PresetScanner()
{
    stop();
}

void PresetScanner::start (ScanJob jobToRun)
{
    jassert (!isRunning());
    auto run = std::make_shared<Run>();
    run->job = std::move (jobToRun);
    run->handOver = handOver;
    run->handedOver = handedOver;
    run->milliseconds = milliseconds;
    running = run;
    const auto launched =
        juce::Thread::launch (juce::Thread::Priority::low,
                              [run]
                              {
                                  juce::Thread::setCurrentThreadName ("Preset Browser Scanner");
                                  const ScanHooks hooks{[&run] { return run->exitRequested.load(); },
                                                        [&run]
                                                        {
                                                            const std::scoped_lock guard (run->callbackLock);
                                                            if (!run->letGo)
                                                                run->handedOver();
                                                        },
                                                        run->milliseconds};
                                  runPresetScan (run->job, *run->handOver, hooks);
                                  run->finished = true;
                              });
    if (!launched)
        run->finished = true;
}

void PresetScanner::stop()
{
    if (running == nullptr)
        return;
    running->exitRequested = true;
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32)stopWaitMs;
    while (!running->finished && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (2);
    if (!running->finished)
    {
        const std::scoped_lock guard (running->callbackLock);
        running->letGo = true;
    }
    running.reset();
}

bool PresetScanner::isRunning() const
{
    return running != nullptr && !running->finished;
}
} // namespace tessivane::presets
