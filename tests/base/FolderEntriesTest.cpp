/*
 * Checks listing and deleting folders on a real file system, with names that are not valid UTF-8
 * and with symbolic links. Listings are turned into sorted text by namesOf and compared whole, so
 * an extra entry fails as surely as a missing one. The swap test changes the tree in the middle of
 * a walk through the enteringListedFolder hook, using two file-level variables.
 */
#include "base/FolderEntries.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace tessivane::folder_entries_test
{
namespace
{
// Makes an empty file whose name is the given bytes, whatever their encoding.
void makeFileNamedByBytes (const juce::File& folder, const std::string& name)
{
    const auto path = folder.getFullPathName().toStdString() + "/" + name;
    // Calls POSIX directly because juce::String holds Unicode text and could not carry these bytes
    // unchanged.
    const auto descriptor = ::open (path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE (descriptor, 0) << path;
    ::close (descriptor);
}

juce::StringArray namesOf (const std::vector<FolderEntry>& entries, const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : entries)
        names.add (entry.file.getRelativePathFrom (folder) + (entry.isFolder ? "/" : "") +
                   (entry.isLink ? " (link)" : ""));
    // Directory order is unspecified, so the names are sorted, case-sensitively, before they are
    // compared.
    names.sort (false);
    return names;
}

TEST (FolderEntries, NamesThatAreNotUtf8AreLeftOutAndNotedOnce)
{
    const auto folder = test::makeTemporaryFolder ("entries");
    makeFileNamedByBytes (folder, "Caf\xe9.ovp"); // Latin-1
    makeFileNamedByBytes (folder, "Gro\xe1"
                                  "e.ovp");           // CP437
    makeFileNamedByBytes (folder, "Caf\xc3\xa9.ovp"); // UTF-8
    makeFileNamedByBytes (folder, "~Pad.ovp");

    // Must exist before the first listing to catch its messages.
    const test::RecordedLog log;
    juce::StringArray listed;
    listed.add (juce::String::fromUTF8 ("Caf\xc3\xa9.ovp"));
    listed.add ("~Pad.ovp");
    EXPECT_EQ (namesOf (listFolderEntries (folder), folder), listed);
    // Lists the same folder again: two bad names over two listings must still give two lines, not
    // four.
    listFolderEntries (folder);
    const auto lines = log.lines();
    ASSERT_EQ (lines.size(), 2) << lines.joinIntoString ("\n");
    EXPECT_TRUE (lines.joinIntoString ("\n").contains ("Caf\\xe9.ovp")) << "the bytes are shown escaped";
    EXPECT_TRUE (lines.joinIntoString ("\n").contains ("Gro\\xe1e.ovp"));
}

// The hook receives nothing but the folder being entered, so the test hands over the rest here.
juce::File swappedFolder, swapTarget;

// Puts a link to the target where the folder was, once.
void swapForLink (const juce::File& folder)
{
    // The hook also runs for other folders, which are left alone.
    if (folder != swappedFolder)
        return;
    // Cleared before the move so that the swap cannot repeat; the test later reads the empty value
    // as proof that it ran.
    swappedFolder = juce::File();
    ASSERT_TRUE (folder.moveFileTo (folder.getSiblingFile ("Moved")));
    // The link is created at the argument and points to the object it is called on.
    ASSERT_TRUE (swapTarget.createSymbolicLink (folder, true));
}

// A folder listed as a folder and swapped for a link before it is entered: the walk enters it through
// its parent's descriptor without following links, so nothing outside the tree is listed.
TEST (FolderEntries, AFolderSwappedForALinkAfterItWasListedIsNotEntered)
{
    const auto folder = test::makeTemporaryFolder ("entries-swap");
    const auto outside = test::makeTemporaryFolder ("entries-outside");
    ASSERT_TRUE (folder.getChildFile ("Bank/Mine.ovp").create());
    ASSERT_TRUE (outside.getChildFile ("Far.ovp").create());
    swappedFolder = folder.getChildFile ("Bank");
    swapTarget = outside;
    enteringListedFolder = swapForLink;
    const auto names = namesOf (listEntriesBelow (folder), folder);
    // Reset so that later tests walk without the swap.
    enteringListedFolder = nullptr;
    EXPECT_EQ (swappedFolder, juce::File()) << "the swap ran";
    // Bank was listed while it was still a folder, so it appears without the link mark. Neither
    // its own file nor the one outside may follow.
    EXPECT_EQ (names, juce::StringArray ({"Bank/"})) << names.joinIntoString (", ");
}

TEST (FolderEntries, LinkedFoldersAreListedButNeverEntered)
{
    const auto folder = test::makeTemporaryFolder ("entries");
    const auto category = folder.getChildFile ("Cat");
    ASSERT_TRUE (category.getChildFile ("Deep").createDirectory());
    // Creating a file also creates its missing parent folders in JUCE.
    category.getChildFile ("Deep/Pad.ovp").create();
    // Two links back up make a loop a walk that follows links would never leave.
    ASSERT_TRUE (folder.createSymbolicLink (category.getChildFile ("up"), true));
    ASSERT_TRUE (folder.createSymbolicLink (category.getChildFile ("Deep/up"), true));

    // A link to a folder carries both marks, and nothing appears beneath it.
    EXPECT_EQ (namesOf (listEntriesBelow (folder), folder),
               juce::StringArray ({"Cat/", "Cat/Deep/", "Cat/Deep/Pad.ovp", "Cat/Deep/up/ (link)", "Cat/up/ (link)"}));
    // A missing folder gives an empty list, not a failure.
    EXPECT_TRUE (listEntriesBelow (folder.getChildFile ("missing")).empty());
}
TEST (FolderEntries, AFolderIsDeletedWithWhatItHoldsWhateverTheNamesButNotThroughLinks)
{
    const auto folder = test::makeTemporaryFolder ("entries");
    const auto outside = test::makeTemporaryFolder ("outside");
    outside.getChildFile ("keep.ovp").create();
    const auto bank = folder.getChildFile ("Bank");
    ASSERT_TRUE (bank.getChildFile ("Deep").createDirectory());
    // Listings leave such names out, so a deletion built on them would miss these files and the
    // folder could not be removed.
    makeFileNamedByBytes (bank, "Caf\xe9.ovp");
    makeFileNamedByBytes (bank.getChildFile ("Deep"), "Warm\xe9.ovp");
    // Lies one level down, so the rule about links is tested inside the recursion too.
    ASSERT_TRUE (outside.createSymbolicLink (bank.getChildFile ("Deep/elsewhere"), true));

    EXPECT_TRUE (deleteFolderAndContents (bank));
    EXPECT_FALSE (bank.exists());
    EXPECT_TRUE (outside.getChildFile ("keep.ovp").existsAsFile()) << "a link is removed, not followed";
    EXPECT_TRUE (deleteFolderAndContents (bank)) << "nothing there is nothing to remove";
}
} // namespace
} // namespace tessivane::folder_entries_test
