/*
 * Checks the preset scan at two levels. Some tests call runPresetScan on the test's own thread
 * with hooks for the clock and the hand-over, which makes batches and timing exact; others go
 * through the library, where startScan begins the work and waitForScan sees its results applied.
 * Scanner and library share a ScanHandOver guarded by its lock, and a generation number tells the
 * results of the current scan from those of an abandoned one. The library also keeps scan entries,
 * a stamp of the files and folders last seen, which lets a later scan leave the lists alone when
 * nothing changed.
 */
#include "PresetLibraryFixture.h"
#include "presetlibrary/PresetFiles.h"

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace preset_scan_test
{
namespace
{
using namespace tessivane;
using presets::ScanHandOver;
using presets::ScanJob;
using test::PresetLibraryTest;

// One hand-over of a scan as the message thread would take it.
struct HandOver
{
    int items = 0;
    int folders = 0;
    bool replaceLists = false;
    bool finished = false;
    // The fake clock's value at the hand-over, so gaps between batches can be checked without real
    // waiting.
    juce::uint32 time = 0;
};

class PresetScanTest : public PresetLibraryTest
{
protected:
    // Runs a full scan of the root on this thread with a clock that advances `step` ms at every reading.
    std::vector<HandOver> scanDirectly (juce::uint32 step)
    {
        ScanJob job;
        job.places = library.places;
        // An arbitrary number that has to come back with each hand-over.
        job.generation = 7;
        ScanHandOver area;
        juce::uint32 now = 1000;
        std::vector<HandOver> handOvers;
        presets::runPresetScan (job, area,
                                {[] { return false; },
                                 [&]
                                 {
                                     const juce::ScopedLock lock (area.lock);
                                     auto& results = area.results;
                                     EXPECT_EQ (results.generation, 7);
                                     handOvers.push_back ({results.pendingItems.size(), results.pendingFolders.size(),
                                                           results.replaceLists, results.finished, now});
                                     // Emptying the results, flags included, makes each record
                                     // count one hand-over alone and not the sum so far.
                                     results = {};
                                 },
                                 [&] { return now += step; }});
        return handOvers;
    }

    void makePresets (int count, const juce::String& folder)
    {
        for (int i = 0; i < count; ++i)
            preset (folder + "/P" + juce::String (i) + ".ovp");
    }

    juce::StringArray listedPaths() const
    {
        juce::StringArray paths;
        // The paths come in the library's own order, so a comparison with a fixed list checks the
        // sorting too.
        for (const auto& item : library.getPresetItems())
            paths.add (library.getPathInRoot (item.file));
        return paths;
    }
};

TEST_F (PresetScanTest, AFullScanHandsOverTheFoldersFirstThenSmallLibrariesInOnePieceAtTheEnd)
{
    // 31 presets are one short of a batch of 32, so none go out before the end. The path makes two
    // folders, Bass and Bass/Deep.
    makePresets (31, "Bass/Deep");
    const auto handOvers = scanDirectly (5);
    ASSERT_EQ (handOvers.size(), 2u);
    EXPECT_TRUE (handOvers[0].replaceLists);
    EXPECT_EQ (handOvers[0].folders, 2);
    EXPECT_EQ (handOvers[0].items, 0);
    EXPECT_EQ (handOvers[1].items, 31);
    EXPECT_TRUE (handOvers[1].finished);
}

TEST_F (PresetScanTest, LargeLibrariesArriveInBatchesOfAtLeast32AtMostOneEvery100Milliseconds)
{
    makePresets (1000, "Pads");
    // At 7 ms a reading, two hand-overs 100 ms apart are at least 15 readings apart, since 14
    // readings make only 98 ms.
    const auto handOvers = scanDirectly (7);
    // Five or more hand-overs guarantee that the checks below meet full batches, with a gap
    // between them, before the last one.
    ASSERT_GT (handOvers.size(), 4u);
    EXPECT_EQ (handOvers[1].items, 32); // as soon as the first 32 are ready
    int total = 0;
    // Hand-over 0 carries the folders, so the presets start at 1.
    for (size_t i = 1; i < handOvers.size(); ++i)
    {
        total += handOvers[i].items;
        // The last hand-over takes whatever remains and may be smaller than 32.
        if (i + 1 < handOvers.size())
        {
            EXPECT_GE (handOvers[i].items, 32);
            EXPECT_FALSE (handOvers[i].finished);
        }
        // The first batch goes out as soon as it is full, so the 100 ms rule is checked from the
        // second batch on; the final hand-over need not wait either.
        if (i >= 2 && !handOvers[i].finished)
        {
            EXPECT_GE (handOvers[i].time - handOvers[i - 1].time, 100u);
        }
    }
    EXPECT_TRUE (handOvers.back().finished);
    EXPECT_EQ (total, 1000);
}

TEST_F (PresetScanTest, AnUnchangedSecondScanKeepsTheListsAndOnlyFinishesTheStatus)
{
    makePresets (3, "Bass");
    makePresets (2, "Keys/Soft");
    library.startScan();
    // A first scan after the root was set starts from nothing.
    EXPECT_TRUE (library.getPresetItems().isEmpty());
    EXPECT_EQ (library.getStatusText(), "0 found...");
    ASSERT_TRUE (library.waitForScan());
    EXPECT_EQ (library.getStatusText(), "5 presets");
    // One entry for each of the five presets and one for each of the folders Bass, Keys and
    // Keys/Soft.
    EXPECT_EQ (library.getScanEntries().size(), 5 + 3);

    // This name exists only in memory. Had the second scan replaced the list, it would have been
    // read from the file again and the mark would be gone.
    library.presetItems.getReference (0).name = "kept in memory";
    library.startScan();
    EXPECT_EQ (library.getPresetItems().size(), 5);
    // During a repeated scan the old list stays in place, so the count starts at 5 and not at 0.
    EXPECT_EQ (library.getStatusText(), "5 found...");
    ASSERT_TRUE (library.waitForScan());
    EXPECT_EQ (library.getStatusText(), "5 presets");
    EXPECT_EQ (library.getPresetItems()[0].name, "kept in memory");
}

TEST_F (PresetScanTest, AChangedLibraryIsHandedOverWholeAtTheEndOfAQuickCheckWithoutRereadingUnchangedFiles)
{
    const auto stable = test::writePresetFile (root.getChildFile ("Bass/Stable.ovp"), 1, "", "");
    const auto grown = test::writePresetFile (root.getChildFile ("Bass/Grown.ovp"), 1, "", "");
    library.scanAndWait();

    // Same size and time, other content: a quick check takes the metadata it already holds.
    const auto time = test::modificationTimeOf (stable);
    // The rating changes from one digit to another, which keeps the file's length. With the time
    // put back as well, nothing a quick check compares has changed.
    test::writePresetFile (stable, 2, "", "");
    ASSERT_TRUE (test::setModificationTime (stable, time));
    // The longer tags change the size, so this file counts as changed even if both writes get the
    // same time.
    test::writePresetFile (grown, 3, "longer tags", "");
    preset ("Keys/New.ovp");

    library.startScan();
    // The lists still show the two old presets while the check runs; the new state arrives in one
    // piece at its end.
    EXPECT_EQ (library.getPresetItems().size(), 2);
    ASSERT_TRUE (library.waitForScan());
    ASSERT_EQ (library.getPresetItems().size(), 3);
    // The file now says 2, and the 1 shows that it was not read again.
    EXPECT_EQ (library.getPresetItems()[library.indexOf ("Stable")].rating, 1);
    EXPECT_EQ (library.getPresetItems()[library.indexOf ("Grown")].rating, 3);
    EXPECT_EQ (library.getBankEntries()[library.findBankRow ("Keys")].presetCount, 1);

    // Setting the root again forgets the last scan: the next one reads everything.
    library.setRootFolder (root.getFullPathName());
    library.scanAndWait();
    EXPECT_EQ (library.getPresetItems()[library.indexOf ("Stable")].rating, 2);
}

TEST_F (PresetScanTest, WorkFoldersLinkedFoldersAndOtherExtensionsAreSkipped)
{
    // The extension is matched whatever its letter case.
    preset ("Pads/Pad.OVP");
    preset ("Pads/.hidden.ovp");
    // A name starting with ".velmor-" shuts out a folder but not a preset file, as the expected
    // list below shows.
    preset ("Pads/.velmor-file.ovp");
    preset ("Pads/.velmor-x/Inside.ovp");
    preset ("Pads/Skipped Name/Inside.ovp");
    test::writePresetFile (root.getChildFile ("Pads/Pad.ovp.bak"));
    // A folder whose name ends in .ovp is still a folder: it turns up among the folder items and
    // not among the presets.
    root.getChildFile ("Pads/Pad.ovp.folder.ovp").createDirectory();
    const auto outside = test::writePresetFile (user.root.getChildFile ("Outside/Linked/Far.ovp"));
    // A linked folder is not entered, while the linked file made next is listed with the size of
    // its target.
    ASSERT_TRUE (outside.getParentDirectory().createSymbolicLink (root.getChildFile ("Pads/LinkedFolder"), true));
    ASSERT_TRUE (outside.createSymbolicLink (root.getChildFile ("Pads/LinkedFile.ovp"), true));
    // Opening a pipe for reading waits until somebody writes to it, so a scan that tried to read
    // metadata from it would hang here.
    ASSERT_EQ (::mkfifo (root.getChildFile ("Pads/Pipe.ovp").getFullPathName().toRawUTF8(), 0600), 0);
    // Given in another letter case than the folder on disk, to show that excluded names are
    // compared without regard to case.
    library.excludedFolderNames.add ("skipped NAME");

    library.scanAndWait();
    EXPECT_EQ (listedPaths(), juce::StringArray ({"Pads/.hidden.ovp", "Pads/.velmor-file.ovp", "Pads/LinkedFile.ovp",
                                                  "Pads/Pad.OVP", "Pads/Pipe.ovp"}));
    const auto& linked = library.getPresetItems()[library.indexOf ("LinkedFile")];
    EXPECT_EQ (linked.size, outside.getSize());
    // A pipe is listed but never opened for its metadata.
    EXPECT_EQ (library.getPresetItems()[library.indexOf ("Pipe")].rating, 0);

    juce::StringArray folders;
    for (const auto& item : library.getFolderItems())
        folders.add (item.pathInRoot);
    EXPECT_EQ (folders, juce::StringArray ({"Pads", "Pads/Pad.ovp.folder.ovp"}));
}

// The walk enters each folder through its parent's open descriptor without following links: a bank
// folder swapped for a link to a folder outside the library after it was listed is not entered.
TEST_F (PresetScanTest, AFolderSwappedForALinkBetweenListingAndEnteringIsNotFollowedOutOfTheLibrary)
{
    preset ("Bank/Mine.ovp");
    preset ("Bank/Deeper/Inside.ovp");
    const auto outside = test::writePresetFile (user.root.getChildFile ("Outside/Far.ovp"));
    const auto bank = root.getChildFile ("Bank");

    ScanJob job;
    job.places = library.places;
    ScanHandOver area;
    juce::StringArray swapped;
    // The clock stands still and the hand-over hook does nothing, so the results stay in the area,
    // where the test reads them after the scan.
    presets::ScanHooks hooks{[] { return false; }, [] {}, [] { return juce::uint32 (0); }};
    // Runs just before a folder is entered, when its parent has already listed it as a real
    // folder. That is the moment at which the swap has to happen.
    hooks.enteringFolder = [&] (const juce::String& folder)
    {
        if (folder != bank.getFullPathName())
            return;
        // An ASSERT that fails in here leaves only this lambda. The folder is then not added to
        // swapped, and the count after the scan reports it.
        ASSERT_TRUE (bank.moveFileTo (root.getChildFile ("Moved")));
        ASSERT_TRUE (outside.getParentDirectory().createSymbolicLink (bank, true));
        swapped.add (folder);
    };
    presets::runPresetScan (job, area, hooks);
    // Without this the test would also pass if the hook had never been called for the bank and no
    // swap had been made.
    ASSERT_EQ (swapped.size(), 1);

    juce::StringArray listed;
    for (const auto& item : area.results.pendingItems)
        listed.add (item.file.getFileName());
    EXPECT_FALSE (listed.contains ("Far.ovp")) << listed.joinIntoString (", ");
}

// This needs a file system that tells letter case apart; on any other, the second preset would
// overwrite the first and the count would be 1.
TEST_F (PresetScanTest, PathsThatDifferOnlyInLetterCaseAreTwoPresets)
{
    preset ("Bass/Growl.ovp");
    preset ("Bass/growl.ovp");
    library.scanAndWait();
    EXPECT_EQ (library.getPresetItems().size(), 2);
}

TEST_F (PresetScanTest, HandOversOfAnAbandonedScanAreDropped)
{
    preset ("Bass/Growl.ovp");
    library.scanAndWait();
    const auto before = library.getPresetItems().size();

    {
        auto& area = library.getScanHandOver();
        const juce::ScopedLock lock (area.lock);
        // Results that replace the lists with nothing: if the library took them, both the presets
        // and the scan entries would be emptied.
        area.results.replaceLists = true;
        area.results.finished = true;
        // One below the current generation marks the results as those of an earlier scan.
        area.results.generation = library.scanGeneration - 1;
    }
    // Called directly in place of the message loop, so the library looks at the planted results at
    // once.
    library.handleAsyncUpdate();
    EXPECT_EQ (library.getPresetItems().size(), before);
    EXPECT_FALSE (library.getScanEntries().isEmpty());

    // A new scan started over a running one takes its own generation; only its results arrive.
    makePresets (300, "Pads");
    library.setRootFolder (root.getFullPathName());
    library.startScan();
    const auto first = library.scanGeneration;
    library.startScan();
    EXPECT_NE (library.scanGeneration, first);
    ASSERT_TRUE (library.waitForScan());
    // The 300 new presets and Growl, each once, though two scans were started over the same files.
    EXPECT_EQ (library.getPresetItems().size(), 301);
}

TEST_F (PresetScanTest, WithoutARootTheScanCoversTheUsersPrivatePresetsFolder)
{
    // An empty root makes the library fall back to its private folder, which the scan creates if
    // need be.
    library.setRootFolder ({});
    library.scanAndWait();
    ASSERT_EQ (library.getRoots().size(), 1);
    // Each edition has its own folder there.
    const auto folder = library.getRoots()[0].folder;
    EXPECT_EQ (folder.getParentDirectory(), user.data().getChildFile ("Orvanta/Presets"));
    presets::FileStatus info{};
    ASSERT_EQ (::stat (folder.getFullPathName().toRawUTF8(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions, here access for
    // the owner alone.
    EXPECT_EQ (info.st_mode & 0777, 0700u);

    test::writePresetFile (folder.getChildFile ("Keys/Rhodes.ovp"));
    library.scanAndWait();
    EXPECT_EQ (library.getPresetItems().size(), 1);
}

TEST_F (PresetScanTest, ARescanRequestedDuringAScanStartsTheNextOneBeforeQueuedStepsRun)
{
    preset ("Bass/Growl.ovp");
    library.startScan();
    const auto first = library.scanGeneration;
    // A request made while a scan runs is only noted; the library starts the extra scan when the
    // present one finishes.
    library.requestRescan();
    EXPECT_TRUE (library.rescanRequested);
    ASSERT_TRUE (library.waitForScan());
    EXPECT_EQ (library.scanGeneration, first + 1);
    // Two scans ran but the queued steps ran once, after the second, so they did not work on lists
    // about to be checked again.
    EXPECT_EQ (library.queuedStepRuns, 1);
    EXPECT_FALSE (library.rescanRequested);

    library.requestRescan(); // idle: at once
    EXPECT_TRUE (library.isScanning());
    ASSERT_TRUE (library.waitForScan());
    EXPECT_EQ (library.queuedStepRuns, 2);
}

TEST_F (PresetScanTest, TheLibrarysOwnWritesAndRenamesKeepTheStampSoTheNextCheckFindsNothingNew)
{
    preset ("Bass/Growl.ovp");
    preset ("Bass/Other.ovp");
    library.scanAndWait();
    const auto growl = library.indexOf ("Growl");
    auto& item = library.presetItems.getReference (growl);

    // While a scan runs the stamp stays as it is and another scan follows.
    library.startScan();
    // A copy and not a reference, as auto drops the reference; later changes to the library's
    // entries would show in the comparison.
    const auto stamp = library.getScanEntries();
    item.rating = 4;
    ASSERT_TRUE (presets::writePresetMetadata (item.file, {4, "", ""}).wasOk());
    // The running scan may have looked at the file before or after this write, so the entry is
    // left alone and a rescan is noted.
    library.refreshPresetScanEntry (item);
    EXPECT_TRUE (library.rescanRequested);
    EXPECT_EQ (library.getScanEntries(), stamp);
    ASSERT_TRUE (library.waitForScan());

    // Fetched again because the scans just waited for may have replaced the list, and the earlier
    // reference could then point at an item that no longer exists.
    auto& current = library.presetItems.getReference (library.indexOf ("Growl"));
    EXPECT_EQ (current.rating, 4);
    ASSERT_TRUE (presets::writePresetMetadata (current.file, {5, "now longer", ""}).wasOk());
    current.rating = 5;
    // The longer tags changed the file's size, and this call brings its entry in line with the
    // disk. Without it the next scan would see a changed file and replace the list.
    library.refreshPresetScanEntry (current);

    const auto renamed = current.file.getSiblingFile ("Renamed.ovp");
    ASSERT_TRUE (current.file.moveFileTo (renamed));
    library.renamePresetScanEntry (current.file, renamed);
    // Renaming a file changes the modification time of the folder that holds it, so the folder's
    // entry has to be refreshed too.
    library.refreshFolderScanEntry (renamed.getParentDirectory());
    // The new name belongs after Other, where Growl stood before it. Unsorted entries would no
    // longer match the order in which a scan builds its own.
    library.sortScanEntries();
    current.file = renamed;
    current.name = "Renamed";
    current.key = library.getPresetKey (renamed);
    // Never written to the file, so it survives the next scan only if that scan finds nothing new
    // and keeps the list.
    current.author = "only in memory";

    library.startScan();
    ASSERT_TRUE (library.waitForScan());
    const auto index = library.indexOf ("Renamed");
    ASSERT_GE (index, 0);
    EXPECT_EQ (library.getPresetItems()[index].author, "only in memory");
    EXPECT_EQ (library.getScanEntries()[0].key, "preset:Bass/Other.ovp");
    EXPECT_EQ (library.getScanEntries()[1].key, "preset:Bass/Renamed.ovp");
}

TEST_F (PresetScanTest, NewBankAndCategoryFoldersAreMadeOnlyWhereTheyMayBe)
{
    // A location named Favorites is refused before anything is created on disk.
    presets::PresetLocation favourites{"Favorites", {}, root.getChildFile ("Favorites")};
    EXPECT_EQ (
        library.addPresetLocation (favourites, {.failIfExists = true, .rescanAfterCreating = true}).getErrorMessage(),
        "Preset location cannot be edited");
    EXPECT_FALSE (favourites.folder.exists());
    EXPECT_EQ (library.addPresetLocation ({}, {.failIfExists = true, .rescanAfterCreating = true}).getErrorMessage(),
               "Preset location is not valid");

    root.getChildFile ("Bass").createDirectory();
    const auto existing = library.makePresetLocation ("Bass", {});
    // Without failIfExists a folder that is already there counts as success. Nothing was created,
    // so no scan starts even though one was asked for.
    EXPECT_TRUE (library.addPresetLocation (existing, {.rescanAfterCreating = true}).wasOk());
    EXPECT_FALSE (library.isScanning());
    EXPECT_EQ (
        library.addPresetLocation (existing, {.failIfExists = true, .rescanAfterCreating = true}).getErrorMessage(),
        "Preset location already exists");

    const auto fresh = library.makePresetLocation ("Bass", "Deep");
    EXPECT_TRUE (library.addPresetLocation (fresh, {.failIfExists = true, .rescanAfterCreating = true}).wasOk());
    EXPECT_TRUE (fresh.folder.isDirectory());
    // The keyword struct is needed here, because stat alone names the function.
    struct stat made
    {
    };
    ASSERT_EQ (::stat (fresh.folder.getFullPathName().toRawUTF8(), &made), 0);
    EXPECT_EQ (made.st_mode & 0777, 0700u);
    EXPECT_TRUE (library.isScanning());
    ASSERT_TRUE (library.waitForScan());

    // A plain file stands where the bank folder would have to be, so no folder can be made below
    // it and the creation itself fails.
    root.getChildFile ("File").replaceWithText ("x");
    presets::PresetLocation underFile{"File", "Sub", root.getChildFile ("File/Sub")};
    EXPECT_EQ (library.addPresetLocation (underFile, {.failIfExists = true}).getErrorMessage(),
               "Could not create preset location");
}

TEST_F (PresetScanTest, AFinishedScanLetsGoOfACurrentPresetWhoseFileIsGone)
{
    const auto kept = preset ("Bass/Kept.ovp");
    const auto gone = preset ("Bass/Gone.ovp");
    // The current preset is held as a path, which a finished scan clears when the file it names is
    // gone.
    library.setCurrentPreset (gone.getFullPathName());
    gone.deleteFile();
    library.scanAndWait();
    EXPECT_EQ (library.getCurrentPresetPath(), "");

    library.setCurrentPreset (kept.getFullPathName());
    library.scanAndWait();
    EXPECT_EQ (library.getCurrentPresetPath(), kept.getFullPathName());
    // Not a path but a plain name, so the scan does not take it for a preset whose file has gone.
    library.setCurrentPreset ("Untitled");
    library.scanAndWait();
    EXPECT_EQ (library.getCurrentPresetPath(), "Untitled");
}
} // namespace

namespace
{
// A preset at a path given as raw bytes below the root, whatever their encoding.
void writePresetAtBytes (const juce::File& root, const std::string& folder, const std::string& name)
{
    // The path is put together from std::string, which keeps the bytes as they are; juce::String
    // holds Unicode text and could not carry a lone Latin-1 byte.
    const auto folderPath = root.getFullPathName().toStdString() + "/" + folder;
    ::mkdir (folderPath.c_str(), 0700);
    const auto path = folderPath + "/" + name;
    const auto descriptor = ::open (path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE (descriptor, 0) << path;
    const std::string text = "<Tessivane schema=\"1\"><GRAPH/></Tessivane>";
    EXPECT_EQ (::write (descriptor, text.data(), text.size()), (ssize_t)text.size());
    ::close (descriptor);
}
} // namespace

TEST_F (PresetScanTest, NamesThatAreNotUtf8StayOutWithANoteAndNoPresetVanishes)
{
    // The same words in UTF-8 and in Latin-1: decoded carelessly, each pair would be one path.
    ::mkdir (root.getChildFile ("Bank").getFullPathName().toRawUTF8(), 0700);
    // The byte pair c3 a9 is an accented e in UTF-8 and the lone byte e9 is the same letter in
    // Latin-1. Two folders with four names each make eight files, of which only three have a valid
    // path throughout.
    for (const std::string folder : {"Bank/Caf\xc3\xa9", "Bank/Caf\xe9"})
        for (const std::string name : {"Warm.ovp", "Cold.ovp", "W\xc3\xa4rme.ovp", "W\xe4rme.ovp"})
            writePresetAtBytes (root, folder, name);

    // In place before the scan starts, so that its notes are recorded.
    const test::RecordedLog log;
    library.scanAndWait();
    juce::StringArray expected;
    for (const auto* name : {"Cold", "Warm", "W\xc3\xa4rme"})
        expected.add (juce::String::fromUTF8 ("Bank/Caf\xc3\xa9/") + juce::String::fromUTF8 (name) + ".ovp");
    // Both lists are sorted the same way, so only their contents matter here and not the library's
    // order.
    expected.sort (false);
    auto listed = listedPaths();
    listed.sort (false);
    EXPECT_EQ (listed, expected);
    // A path decoded wrongly could still look right in the list but would not lead back to a file.
    for (const auto& item : library.getPresetItems())
        EXPECT_TRUE (item.file.existsAsFile()) << item.file.getFullPathName();
    const auto notes = log.lines().joinIntoString ("\n");
    // The backslash is doubled because the note spells the bad byte out as text, a backslash
    // followed by xe9.
    EXPECT_TRUE (notes.contains ("Bank/Caf\\xe9")) << notes;
    EXPECT_TRUE (notes.contains ("W\\xe4rme.ovp")) << notes;
}

TEST_F (PresetScanTest, StoppingAScanThatHangsReturnsAndTheScanNeverHandsOverAgain)
{
    // More than the 32 presets after which the scanner first reads its clock, so the scan is sure
    // to reach the hook that hangs.
    makePresets (40, "Bank");
    // The clock is the scanner's first call out after 32 presets: here it hangs as a file system may.
    struct Shared
    {
        std::atomic<bool> hanging{false}, release{false}, returned{false};
        std::atomic<int> handOvers{0};
    };
    // The hanging thread outlives the scanner and the block below. The hooks hold shared pointers
    // by value, so what they touch still exists when the thread wakes.
    const auto shared = std::make_shared<Shared>();
    auto area = std::make_shared<presets::ScanHandOver>();
    {
        presets::PresetScanner scanner (area, [shared] { ++shared->handOvers; });
        // Set before start, so the scan thread uses this clock from its first reading.
        scanner.milliseconds = [shared]
        {
            shared->hanging = true;
            while (!shared->release)
                juce::Thread::sleep (1);
            shared->returned = true;
            return (juce::uint32)0;
        };
        ScanJob job;
        job.places = library.places;
        job.generation = 3;
        scanner.start (job);
        // Waits at most 10000 rounds of about a millisecond, so a scan that never reads the clock
        // fails the test instead of blocking it.
        for (int i = 0; i < 10000 && !shared->hanging; ++i)
            juce::Thread::sleep (1);
        ASSERT_TRUE (shared->hanging);
        // The thread cannot answer now, as it sits inside the clock. The call has to return all
        // the same, and returned is still false afterwards.
        scanner.stop();
        EXPECT_FALSE (scanner.isRunning());
        EXPECT_FALSE (shared->returned) << "the scan still hangs while the library goes on";
    }
    const auto before = shared->handOvers.load();
    // Lets the abandoned thread go on after its scanner has been destroyed, which is when a late
    // hand-over could happen.
    shared->release = true;
    for (int i = 0; i < 10000 && !shared->returned; ++i)
        juce::Thread::sleep (1);
    // Leaves the thread time to go on past the clock, so a wrong hand-over would show in the
    // count.
    juce::Thread::sleep (50);
    EXPECT_EQ (shared->handOvers.load(), before);
    const juce::ScopedLock lock (area->lock);
    EXPECT_TRUE (area->results.pendingItems.isEmpty());
    EXPECT_FALSE (area->results.finished);
}
} // namespace preset_scan_test
