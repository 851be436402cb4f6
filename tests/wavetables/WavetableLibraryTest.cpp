/*
 * Drives a WavetableLibrary over real folders on disk and checks what a scan lists, how banks are
 * named and counted, and how tables are searched, migrated and removed. The usual path is to write
 * files with addLibraryFile, build the library on a root, call refresh, and then read bankNames,
 * entries and the item numbers. Where a test changes the disk and expects new lists, it calls
 * refresh again first. Factory tables are items 0 to 17, library files count up from
 * firstLibraryItem, and embeddedItem stands for the table that has no library file to show.
 */
#include "wavetables/library/WavetableLibrary.h"

#include "settings/UserTrash.h"
#include "support/TestEnvironment.h"
#include "wavetables/WavetableLibraryFiles.h"
#include "wavetables/WavetableTestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tessivane::wavetable_library_test
{
namespace
{
using Library = WavetableLibrary;

// A library file: a digest-like prefix (distinct per name), "-", the display name.
juce::File addLibraryFile (const juce::File& folder, const juce::String& name, const juce::String& digit = "a")
{
    // Creates missing parents too, so callers can name a bank folder, or a folder inside one, that
    // does not exist yet.
    folder.createDirectory();
    // With the defaults, "Lead" becomes 32 times "a", then "-Lead.wav". Two calls with the same
    // name and digit give the same file name, which some tests use on purpose to place copies in
    // several folders.
    const auto file = folder.getChildFile (juce::String::repeatedString (digit, 32) + "-" + name + ".wav");
    test::WavContents contents;
    // Exactly one frame of a constant value, the smallest content that still makes a whole table.
    contents.left = std::vector<float> ((size_t)Wavetable::frameLength, 0.5f);
    const auto bytes = test::makeWav (contents);
    file.replaceWithData (bytes.data(), bytes.size());
    return file;
}

// Keeps the order of the items, so comparing the result checks the list order as well as the
// names.
std::vector<juce::String> namesOf (const Library& library, const std::vector<int>& items)
{
    std::vector<juce::String> names;
    for (auto item : items)
        names.push_back (library.itemName (item));
    return names;
}

// GoogleTest builds a new fixture object for each test, and members are constructed in the order
// declared here, so both scoped folders are in place before the root is made. They are destroyed
// in reverse order.
class WavetableLibraryScan : public ::testing::Test
{
protected:
    test::ScopedUserFolders data{"library-data"};
    test::ScopedConfigFolder config{"library-config"};
    juce::File root = test::makeTemporaryFolder ("library-root");
};

TEST_F (WavetableLibraryScan, FoldersBecomeBanksOnceInNaturalOrderAndFactoryNamesAreNeverBanks)
{
    // Two folders that differ only in case must give one bank. Where the file system keeps them
    // apart, just one of the two is read, so either "Warm" or "Cold" is listed.
    addLibraryFile (root.getChildFile ("Pads"), "Warm");
    addLibraryFile (root.getChildFile ("pads"), "Cold", "b");
    // A folder named like a factory bank, in whatever case, gives no bank, and the file in it is
    // not listed either.
    addLibraryFile (root.getChildFile ("classic"), "Hidden", "c");
    root.getChildFile ("Bank 10").createDirectory();
    root.getChildFile ("Bank 2").createDirectory();
    root.getChildFile (".hidden").createDirectory();
    addLibraryFile (root.getChildFile ("Pads").getChildFile ("Deeper"), "TooDeep", "d");

    Library library (root);
    library.refresh();

    // Five fixed banks come first, at 0 to 4, then Bank 2, Bank 10 and one spelling of Pads at 5
    // to 7. The dot folder, the classic folder and the nested Deeper folder add nothing.
    ASSERT_EQ (library.bankNames.size(), 8);
    EXPECT_EQ (library.bankNames[5], "Bank 2");
    EXPECT_EQ (library.bankNames[6], "Bank 10");
    // Compared without case because either spelling may be the one that is kept.
    EXPECT_TRUE (library.bankNames[7].equalsIgnoreCase ("pads"));
    ASSERT_EQ (library.entries.size(), 1u) << "only the listed Pads folder is read, one level deep";
    EXPECT_EQ (library.entries[0].bank, 7);
    EXPECT_EQ (library.entries[0].file.getParentDirectory().getFileName(), library.bankNames[7]);
}

TEST_F (WavetableLibraryScan, CountsFactoryCategoriesAndEveryLibraryFile)
{
    addLibraryFile (root, "Lead");
    addLibraryFile (root, "Bass", "b");
    addLibraryFile (root.getChildFile ("Pads"), "Warm", "c");
    // The name lacks the digest-like prefix, so the file must not raise the count for Pads.
    root.getChildFile ("Pads").getChildFile ("plain.wav").replaceWithText ("not of the library form");

    Library library (root);
    library.refresh();

    // Index 0 is All: 18 factory tables plus 3 library files. Classic, Vowels and Digital hold 5,
    // 7 and 6, which make up the 18. Imported holds the 2 files at the root, and Pads its single
    // well-formed file.
    const std::vector<int> expected{18 + 3, 5, 7, 6, 2, 1};
    EXPECT_EQ (library.bankCounts, expected);

    // The embedded table is counted on top of bankCounts: All goes from 21 to 22 and Imported from
    // 2 to 3, while Pads stays at 1.
    library.setEmbeddedTable (makeWavetable ("Mine", std::vector<float> ((size_t)Wavetable::frameLength, 0.1f)));
    EXPECT_EQ (library.shownBankCount (Library::allBank), 22);
    EXPECT_EQ (library.shownBankCount (Library::importedBank), 3);
    EXPECT_EQ (library.shownBankCount (5), 1);
}

TEST_F (WavetableLibraryScan, EntriesSortNaturallyThenByPathAndTheSelectedBankFollowsItsName)
{
    addLibraryFile (root, "Lead 10");
    addLibraryFile (root, "lead 9", "b");
    addLibraryFile (root.getChildFile ("Z"), "Lead 10", "c");
    addLibraryFile (root.getChildFile ("Keys"), "Lead 10", "d");

    Library library (root);
    library.refresh();
    ASSERT_EQ (library.entries.size(), 4u);
    // Natural order compares 9 with 10 as numbers and ignores case; a plain text sort would put
    // "Lead 10" first.
    EXPECT_EQ (library.entries[0].name, "lead 9");
    // Entries 1 to 3 are all called "Lead 10", so the path decides between them. The loop starts
    // at 2 because the step from entry 0 to 1 is decided by name.
    for (size_t index = 2; index < library.entries.size(); ++index)
        EXPECT_LT (
            library.entries[index - 1].file.getFullPathName().compare (library.entries[index].file.getFullPathName()),
            0);

    // Keys and Z sit at 5 and 6. Once Keys is gone Z moves to 5, so a selection kept as a bare
    // index would point past the end; refresh has to find the bank again by name.
    library.selectedBank = library.bankNames.indexOf ("Z");
    root.getChildFile ("Keys").deleteRecursively();
    library.refresh();
    EXPECT_EQ (library.bankNames[library.selectedBank], "Z");

    // With the selected bank itself gone there is no name to follow, and the selection falls back
    // to All.
    root.getChildFile ("Z").deleteRecursively();
    library.refresh();
    EXPECT_EQ (library.selectedBank, Library::allBank);
}

TEST_F (WavetableLibraryScan, LegacyFilesAreCopiedIntoTheDefaultRootOnce)
{
    const auto defaultRoot = defaultWavetableLibraryRoot();
    const auto legacyFile = addLibraryFile (legacyWavetableLibraryFolder(), "Old");

    Library library (defaultRoot);
    // The second pass runs with both the legacy file and its copy present and must still list one
    // entry, not a second copy.
    for (int scan = 0; scan < 2; ++scan)
    {
        library.refresh();
        ASSERT_EQ (library.entries.size(), 1u);
        EXPECT_EQ (library.entries[0].file, defaultRoot.getChildFile (legacyFile.getFileName()));
        EXPECT_EQ (library.entries[0].bank, Library::importedBank);
    }
    EXPECT_TRUE (legacyFile.existsAsFile()) << "the migration copies, never moves";

    // Migration belongs to the default root alone. A library on another root reports no legacy
    // folder and stays empty, although the legacy file is still there.
    Library elsewhere (root);
    EXPECT_EQ (elsewhere.legacyFolder(), juce::File());
    elsewhere.refresh();
    EXPECT_TRUE (elsewhere.entries.empty());
}

TEST_F (WavetableLibraryScan, TheCopyIntoTheRootIsWholeAndNeverWaitsOnAPipe)
{
    const auto defaultRoot = defaultWavetableLibraryRoot();
    const auto legacy = legacyWavetableLibraryFolder();
    const auto legacyFile = addLibraryFile (legacy, "Old");
    // A pipe under a library file's name would hold a copy that opens it for reading until someone writes.
    const auto pipe = legacy.getChildFile (juce::String::repeatedString ("b", 32) + "-Pipe.wav");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    // A work file a killed copy left behind.
    ASSERT_TRUE (defaultRoot.createDirectory());
    // The leftover is dated an hour back, and its name starts with a dot. The file count at the
    // end includes hidden files, so it comes to 1 only if refresh has deleted this one.
    const auto left = defaultRoot.getChildFile ("." + legacyFile.getFileName() + ".tmp-0123abcd");
    ASSERT_TRUE (left.replaceWithText ("part"));
    ASSERT_TRUE (left.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));

    Library library (defaultRoot);
    library.refresh();
    juce::MemoryBlock copied, original;
    // Comparing the bytes shows that the migrated file is complete; its mere presence would not.
    ASSERT_TRUE (defaultRoot.getChildFile (legacyFile.getFileName()).loadFileAsData (copied));
    ASSERT_TRUE (legacyFile.loadFileAsData (original));
    EXPECT_EQ (copied, original);
    EXPECT_FALSE (defaultRoot.getChildFile (pipe.getFileName()).exists());
    EXPECT_EQ (defaultRoot.getNumberOfChildFiles (juce::File::findFiles), 1) << "no work file stays beside the copy";
}

TEST_F (WavetableLibraryScan, EmptyLibraryFolderOffersTheFixedBanksOnly)
{
    // An empty juce::File means there is no library folder at all. The scan must cope with that,
    // and createBank must report an error instead of making a folder somewhere else.
    Library library ({});
    library.refresh();
    EXPECT_EQ (library.bankNames, juce::StringArray ({"All", "Classic", "Vowels", "Digital", "Imported"}));
    EXPECT_TRUE (library.entries.empty());
    juce::File folder;
    EXPECT_EQ (library.createBank ("Pads", folder).getErrorMessage(), "The wavetable library is unavailable.");
}

TEST_F (WavetableLibraryScan, BankNamesAreCleanedAndRefusedWhereTheyWouldEscapeOrClash)
{
    Library library (root);
    library.refresh();
    addLibraryFile (root.getChildFile ("Pads"), "Warm");
    library.refresh();

    struct Case
    {
        const char* typed;
        const char* error; // empty: created
        const char* folderName;
    };
    // Slashes and colons are dropped before the check, so "a/../../b" becomes the harmless single
    // name "a....b". What is left is refused if it is empty, starts with a dot or tilde, or ends
    // with a dot. Clashes are found without regard to case, against the fixed banks as well as the
    // scanned Pads.
    const Case cases[]{
        {"  Strings  ", "", "Strings"},
        {"Key:s", "", "Keys"},
        {"a/../../b", "", "a....b"},
        {".", "Enter a valid bank name.", ""},
        {"..", "Enter a valid bank name.", ""},
        {"x.", "Enter a valid bank name.", ""},
        {".hidden", "Enter a valid bank name.", ""},
        {"~", "Enter a valid bank name.", ""},
        {"~root", "Enter a valid bank name.", ""},
        {"   ", "Enter a valid bank name.", ""},
        {"/", "Enter a valid bank name.", ""},
        {"imported", "A bank with this name already exists.", ""},
        {"CLASSIC", "A bank with this name already exists.", ""},
        {"pads", "A bank with this name already exists.", ""},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE (item.typed);
        juce::File folder;
        const auto result = library.createBank (item.typed, folder);
        EXPECT_EQ (result.getErrorMessage(), juce::String (item.error));
        if (juce::String (item.error).isEmpty())
        {
            EXPECT_EQ (folder, root.getChildFile (item.folderName));
            EXPECT_TRUE (folder.isDirectory());
        }
    }

    // Followed as a path, "a/../../b" would have left the root and made a folder "b". The search
    // covers only the top level of the test home.
    const auto outside =
        juce::Array<juce::File> (test::testHome().findChildFiles (juce::File::findDirectories, false, "b"));
    EXPECT_TRUE (outside.isEmpty());
    for (const auto& child : root.findChildFiles (juce::File::findDirectories, false, "*"))
        EXPECT_EQ (child.getParentDirectory(), root);

    juce::File existing;
    // A plain file of that name blocks the bank just as a folder would, though it never shows up
    // as a bank.
    root.getChildFile ("Loose").replaceWithText ("a file in the way");
    EXPECT_EQ (library.createBank ("Loose", existing).getErrorMessage(), "A bank with this name already exists.");
}

TEST_F (WavetableLibraryScan, AMissingRootIsCreatedPrivateForTheFirstBank)
{
    // Two levels are missing here, so refresh runs on a root that does not exist, and createBank
    // has to make the whole chain of folders.
    const auto missing = root.getChildFile ("not yet").getChildFile ("Wavetables");
    Library library (missing);
    library.refresh();
    juce::File folder;
    ASSERT_TRUE (library.createBank ("Pads", folder).wasOk());
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (folder.getParentDirectory(), missing);
}

TEST_F (WavetableLibraryScan, FindLibraryItemPrefersTheChosenCopyThenTheSelectedBank)
{
    // All three files share one file name and differ only in their folder, so the lookup must
    // choose between copies.
    const auto atRoot = addLibraryFile (root, "Lead");
    const auto inKeys = addLibraryFile (root.getChildFile ("Keys"), "Lead");
    const auto inPads = addLibraryFile (root.getChildFile ("Pads"), "Lead");
    Library library (root);
    library.refresh();
    const auto itemOf = [&] (const juce::File& file)
    {
        for (size_t index = 0; index < library.entries.size(); ++index)
            if (library.entries[index].file == file)
                return Library::firstLibraryItem + (int)index;
        return -1;
    };

    // The copy asked for is not what comes back: with no bank or file chosen, the first match in
    // the list wins, even though the Pads path was passed in.
    EXPECT_EQ (library.findLibraryItem (inPads), Library::firstLibraryItem) << "first in list order";
    library.selectedBank = library.bankNames.indexOf ("Pads");
    EXPECT_EQ (library.findLibraryItem (atRoot), itemOf (inPads));
    // The selected file outranks the selected bank, which is still Pads at this point.
    library.selectedFile = inKeys;
    EXPECT_EQ (library.findLibraryItem (atRoot), itemOf (inKeys));
    // A file name that no entry has gives embeddedItem, so callers get a usable item number even
    // without a match.
    EXPECT_EQ (library.findLibraryItem (root.getChildFile ("elsewhere.wav")), Library::embeddedItem);
}

TEST_F (WavetableLibraryScan, SearchListsEmbeddedThenLibraryThenFactoryAndMatchesBankNames)
{
    addLibraryFile (root, "Lead");
    addLibraryFile (root.getChildFile ("Speech"), "Vowels Too", "b");
    Library library (root);
    library.refresh();
    // The empty name makes itemName fall back to "Imported Wavetable".
    library.setEmbeddedTable (makeWavetable ("", std::vector<float> ((size_t)Wavetable::frameLength, 0.1f)));

    const auto all = library.matchingItems ("");
    // One embedded item, two library files and 18 factory tables, in that order. Index 3 is
    // therefore the first factory table, item 0, and the last is item 17.
    ASSERT_EQ (all.size(), 1u + 2u + 18u);
    EXPECT_EQ (all[0], Library::embeddedItem);
    EXPECT_EQ (library.itemName (all[0]), "Imported Wavetable");
    EXPECT_EQ (all[1], Library::firstLibraryItem);
    EXPECT_EQ (all[3], 0);
    EXPECT_EQ (all.back(), 17);

    // The text is trimmed first. The 7 factory tables match through their bank name, Vowels, and
    // the library file through its own name, which makes 8 with the library file in front.
    const auto vowels = library.matchingItems ("  vowels ");
    EXPECT_EQ (vowels.size(), 8u);
    EXPECT_EQ (library.itemName (vowels[0]), "Vowels Too");

    EXPECT_EQ (namesOf (library, library.matchingItems ("vowel choir")), std::vector<juce::String>{"Vowel Choir"});
    EXPECT_EQ (library.matchingItems ("vowel  choir").size(), 1u)
        << "two spaces keep every candidate for the empty word";
    EXPECT_TRUE (library.matchingItems ("nothing like this").empty());

    // The selected bank limits the search: "Vowels Too" lies in Speech and drops out, while the
    // embedded table counts as imported.
    library.selectedBank = Library::importedBank;
    EXPECT_EQ (namesOf (library, library.matchingItems ("")),
               (std::vector<juce::String>{"Imported Wavetable", "Lead"}));
    library.selectedBank = 3;
    EXPECT_EQ (library.matchingItems ("").size(), 6u);
}

TEST_F (WavetableLibraryScan, TheEmbeddedItemGivesWayToALibraryCopyOfItsTable)
{
    const auto table = makeWavetable ("Mine", test::sineCycles (Wavetable::frameLength, 1.0, 0.5f));
    Library library (root);
    // Sets up a library table in use whose file is not on disk. Refresh must then keep the table
    // by turning it into the embedded one.
    library.currentItem = Library::firstLibraryItem;
    library.currentTable = table;
    library.currentFile = wavetableLibraryFile (root, *table);
    library.refresh();
    EXPECT_EQ (library.currentItem, Library::embeddedItem);
    EXPECT_EQ (library.embeddedTable, table);
    // Point 16 of 64 is a quarter of the cycle, where the sine peaks, so a thumbnail that was
    // never filled in would show as zero.
    EXPECT_NE (library.embeddedThumbnail[16], 0.0f);

    const auto file = wavetableLibraryFile (root, *table);
    addLibraryFile (root, "Mine");
    // The moved file holds a constant frame, not the sine, so the match here rests on the file
    // name derived from the table and not on the samples.
    ASSERT_TRUE (root.getChildFile (juce::String::repeatedString ("a", 32) + "-Mine.wav").moveFileTo (file));
    library.refresh();
    EXPECT_EQ (library.embeddedTable, nullptr);
    EXPECT_EQ (library.currentItem, Library::firstLibraryItem);
}

TEST_F (WavetableLibraryScan, RemovalTrashesRootFilesFromBothRootsAndBankFilesAlone)
{
    const auto defaultRoot = defaultWavetableLibraryRoot();
    const auto legacyFile = addLibraryFile (legacyWavetableLibraryFolder(), "Lead");
    const auto bankFile = addLibraryFile (defaultRoot.getChildFile ("Pads"), "Pad", "b");
    Library library (defaultRoot);
    // This scan makes the root copy of the legacy file; rootFile does not exist before it.
    library.refresh();
    const auto rootFile = defaultRoot.getChildFile (legacyFile.getFileName());
    ASSERT_TRUE (rootFile.existsAsFile());

    EXPECT_EQ (wavetableRemovalQuestion ("Lead"), "Remove \"Lead\" from the library?");
    // Both copies have to go: a legacy file left behind would be copied into the root again by the
    // next refresh. A file in a bank has no legacy twin and is removed alone.
    EXPECT_EQ (library.removalTargets (rootFile), (std::vector<juce::File>{legacyFile, rootFile}));
    EXPECT_EQ (library.removalTargets (bankFile), std::vector<juce::File>{bankFile});

    const auto table = makeWavetable ("Lead", std::vector<float> ((size_t)Wavetable::frameLength, 0.5f));
    library.currentItem = library.findLibraryItem (rootFile);
    library.currentFile = rootFile;
    // The table must be current when its file is removed, for removedTable to remember it. That
    // reference is weak, and it can still be locked below because the local pointer keeps the
    // table alive.
    library.currentTable = table;
    ASSERT_TRUE (library.removeFromLibrary (rootFile));
    EXPECT_FALSE (rootFile.exists());
    EXPECT_FALSE (legacyFile.exists());
    EXPECT_TRUE (bankFile.existsAsFile());
    EXPECT_EQ (library.removedTable.lock(), table);
    EXPECT_TRUE (userTrashFolder().getChildFile ("files").getChildFile (rootFile.getFileName()).existsAsFile());
    // Both trashed files have the same name, so the second one gets the suffix ".2" instead of
    // replacing the first.
    EXPECT_TRUE (userTrashFolder().getChildFile ("files").getChildFile (rootFile.getFileName() + ".2").existsAsFile());

    library.refresh();
    EXPECT_EQ (library.currentItem, Library::embeddedItem);
    EXPECT_FALSE (library.offersEmbeddedItem()) << "a removed table is not offered as the module's own";
    // The 18 factory tables and the file in Pads remain; the removed table, though still playing
    // as the current one, adds no row and no count.
    EXPECT_EQ (library.matchingItems ("").size(), 18u + 1u);
    EXPECT_EQ (library.shownBankCount (Library::allBank), 19);
}
} // namespace
} // namespace tessivane::wavetable_library_test
