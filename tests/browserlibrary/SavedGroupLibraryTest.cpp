/*
 * Checks the folder side of saved groups with real files, and the rules for naming, ordering and
 * inserting them with plain values. The fixture's save writes a group into a temporary folder, and
 * listSavedGroups turns that folder into a map from full path to listing. The map of one call is
 * passed to the next as its cache, which is how unchanged files keep their thumbnails. The
 * remaining tests need no files, apart from those that rename or delete.
 */
#include "browserlibrary/SavedGroupLibrary.h"
#include "browserlibrary/SavedGroupFile.h"
#include "model/DefaultPatches.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace tessivane::saved_group_library_test
{
namespace
{
// Module ids run from 1 to the given count. The title test relies on this when it names members 1
// and 2.
Patch groupOf (int modules)
{
    Patch patch;
    for (int i = 0; i < modules; ++i)
        patch.modules.push_back (makeCatalogueModule (i + 1, kinds::oscillator, 200.0f * (float)i, 0.0f));
    return patch;
}

// The image is blank but valid, so isNull tells a listing that was drawn from one that was not.
juce::Image paintedPreview (const Patch&)
{
    return juce::Image (juce::Image::ARGB, 100, 100, true);
}

class SavedGroupLibrary : public ::testing::Test
{
protected:
    // Saving under a name already in use replaces that file, as the writer does not number names
    // by itself.
    juce::File save (const juce::String& name, int modules = 2)
    {
        const auto file = folder.getChildFile (name + savedGroupExtension);
        EXPECT_TRUE (writeXmlViaTemporaryFile (file, *makeSavedGroupElement (groupOf (modules))).wasOk());
        return file;
    }

    // Names come in the map's own order, and the tests compare whole arrays, so the order counts
    // as well.
    juce::StringArray listedNames (const SavedGroupListings& listings)
    {
        juce::StringArray names;
        for (const auto& [path, listing] : listings)
            names.add (juce::File (path).getFileName());
        return names;
    }

    const juce::File folder = test::makeTemporaryFolder ("library");
};
} // namespace

// ---- Listing ------------------------------------------------------------------------------------------

TEST_F (SavedGroupLibrary, ListsVisibleGroupFilesOnlyAndGivesUnreadableOnesNoThumbnail)
{
    save ("Drums");
    save ("Bass");
    folder.getChildFile ("Broken.tessivane-group").replaceWithText ("<nonsense");
    folder.getChildFile (".hidden.tessivane-group").replaceWithText ("x");
    folder.getChildFile (".tessivane-group-0123456789abcdef0123456789abcdef.tmp").replaceWithText ("x");
    folder.getChildFile ("notes.txt").replaceWithText ("x");
    // A folder with the group extension is neither listed nor entered: the group saved inside it
    // does not appear either.
    folder.getChildFile ("Sub.tessivane-group").createDirectory();
    save ("Sub.tessivane-group/Inner");

    const auto listings = listSavedGroups (folder, {}, paintedPreview);
    EXPECT_EQ (listedNames (listings),
               juce::StringArray ({"Bass.tessivane-group", "Broken.tessivane-group", "Drums.tessivane-group"}));
    // A file that cannot be read stays in the list without an image, so the user can still see it.
    EXPECT_TRUE (listings.at (folder.getChildFile ("Broken.tessivane-group").getFullPathName()).preview.isNull());
    EXPECT_FALSE (listings.at (folder.getChildFile ("Drums.tessivane-group").getFullPathName()).preview.isNull());

    EXPECT_TRUE (listSavedGroups (folder.getChildFile ("missing"), {}, paintedPreview).empty());
}

TEST_F (SavedGroupLibrary, AnUnchangedFileKeepsItsThumbnailAndAChangedOneIsDrawnAgain)
{
    const auto drums = save ("Drums");
    const auto first = listSavedGroups (folder, {}, paintedPreview);
    int painted = 0;
    const auto counting = [&painted] (const Patch& patch)
    {
        ++painted;
        return paintedPreview (patch);
    };
    // Passing the first result as the cache must give an equal listing without calling the painter
    // once.
    const auto second = listSavedGroups (folder, first, counting);
    EXPECT_EQ (painted, 0);
    EXPECT_TRUE (sameListings (first, second));

    // Five seconds ahead is a clear change even where file times are coarse. The content stays the
    // same, so the time alone makes the file count as changed.
    ASSERT_TRUE (drums.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5)));
    const auto third = listSavedGroups (folder, second, counting);
    // The counter runs on from the second listing, where it was 0, so 1 means a single redraw.
    EXPECT_EQ (painted, 1);
    EXPECT_FALSE (sameListings (second, third));
}

// ---- Order ---------------------------------------------------------------------------------------------

TEST (SavedGroupOrder, NamesInNaturalOrderNewestFirstByDateAndReversible)
{
    const juce::File a ("/g/Kit 2.tessivane-group"), b ("/g/kit 10.tessivane-group"), c ("/g/Alpha.tessivane-group");
    // Numbers compare by value and case is ignored: 2 comes before 10, though character by
    // character "1" would come before "2".
    EXPECT_TRUE (savedGroupComesFirst (a, 0, b, 0, SavedGroupSort::name, false));
    EXPECT_TRUE (savedGroupComesFirst (c, 0, a, 0, SavedGroupSort::name, false));
    EXPECT_FALSE (savedGroupComesFirst (c, 0, a, 0, SavedGroupSort::name, true));

    // By date the newer comes first; equal times fall back to the names.
    EXPECT_TRUE (savedGroupComesFirst (b, 200, a, 100, SavedGroupSort::dateModified, false));
    EXPECT_FALSE (savedGroupComesFirst (b, 200, a, 100, SavedGroupSort::dateModified, true));
    EXPECT_TRUE (savedGroupComesFirst (a, 100, b, 100, SavedGroupSort::dateModified, false));
    // A file must not come before itself. Sorting needs such a strict order, or its behaviour is
    // undefined.
    EXPECT_FALSE (savedGroupComesFirst (a, 0, a, 0, SavedGroupSort::name, false));
}

// ---- Renaming, deleting, importing ---------------------------------------------------------------------------

TEST_F (SavedGroupLibrary, RenamingMovesTheFileButNeverOntoAnotherGroup)
{
    const auto drums = save ("Drums");
    save ("Bass");
    juce::File renamed;

    EXPECT_EQ (renameSavedGroupFile (drums, "Bass", renamed).getErrorMessage(),
               "A saved group with that name already exists.");
    EXPECT_TRUE (drums.existsAsFile());

    // Renaming a group to the name it already has succeeds and does not count as a clash with
    // itself.
    EXPECT_TRUE (renameSavedGroupFile (drums, "Drums", renamed).wasOk());
    EXPECT_EQ (renamed, drums);

    // A change of case alone must work too, even on a file system where the new name already finds
    // the old file.
    EXPECT_TRUE (renameSavedGroupFile (drums, "DRUMS", renamed).wasOk());
    EXPECT_EQ (renamed.getFileName(), "DRUMS.tessivane-group");
    EXPECT_TRUE (renamed.existsAsFile());

    // The same object is both source and result here, so the source path must not be needed after
    // the result is set.
    EXPECT_TRUE (renameSavedGroupFile (renamed, "Beats", renamed).wasOk());
    // An empty painter is allowed and simply gives listings to take the names from.
    EXPECT_EQ (listedNames (listSavedGroups (folder, {}, {})),
               juce::StringArray ({"Bass.tessivane-group", "Beats.tessivane-group"}));

    EXPECT_EQ (renameSavedGroupFile (folder.getChildFile ("Gone.tessivane-group"), "Else", renamed).getErrorMessage(),
               "Could not rename Gone.");
}

TEST_F (SavedGroupLibrary, DeletingRemovesTheFileForGoodAndRefusesFolders)
{
    const auto drums = save ("Drums");
    EXPECT_TRUE (deleteSavedGroupFile (drums).wasOk());
    EXPECT_FALSE (drums.exists());

    // The extension alone does not make something a group: a folder is refused and left in place.
    const auto sub = folder.getChildFile ("Odd.tessivane-group");
    ASSERT_TRUE (sub.createDirectory());
    EXPECT_EQ (deleteSavedGroupFile (sub).getErrorMessage(), "Could not delete Odd.");
    EXPECT_TRUE (sub.isDirectory());
}

TEST (SavedGroupImport, ImportedNamesLoseTheExtensionInAnyCase)
{
    struct Case
    {
        const char* displayName;
        const char* name;
    };
    for (const auto& c :
         {Case{"My Kit.TESSIVANE-GROUP", "My Kit"}, Case{"Plain", "Plain"}, Case{"..tessivane-group", "Imported Group"},
          Case{"a.tessivane-group.tessivane-group", "a.tessivane-group"}, Case{"???", "Imported Group"}})
        EXPECT_EQ (importedGroupName (c.displayName), c.name) << c.displayName;

    // An extension already there is kept in its own case. Otherwise it is added at the end, so
    // ".xml" is extended and not replaced.
    EXPECT_EQ (exportTargetFor (juce::File ("/x/Out.TESSIVANE-GROUP"))->getFullPathName(), "/x/Out.TESSIVANE-GROUP");
    EXPECT_EQ (exportTargetFor (juce::File ("/x/Out"))->getFullPathName(), "/x/Out.tessivane-group");
    EXPECT_EQ (exportTargetFor (juce::File ("/x/Out.xml"))->getFullPathName(), "/x/Out.xml.tessivane-group");
    EXPECT_EQ (exportTargetFor (juce::File ("/x/~x"))->getFullPathName(), "/x/~x.tessivane-group");
}

// ---- Saving and inserting -------------------------------------------------------------------------------------

TEST (SavedGroupInsertion, OnlyAGroupCoveringTheWholeSelectionSuggestsItsTitle)
{
    auto patch = groupOf (2);
    EXPECT_EQ (suggestedSavedGroupName (patch), "");

    ModuleGroup group;
    group.title = "Voice";
    group.members = {1, 2};
    patch.groups = {group};
    EXPECT_EQ (suggestedSavedGroupName (patch), "Voice");

    // Module 2 is now outside the group, so its title no longer describes the whole selection.
    patch.groups[0].members = {1};
    EXPECT_EQ (suggestedSavedGroupName (patch), "");
    // Two groups that both cover everything leave no single title to choose, so nothing is
    // suggested.
    patch.groups = {group, group};
    EXPECT_EQ (suggestedSavedGroupName (patch), "");
}

TEST (SavedGroupInsertion, OffsetsSnapToSixteenUnitsAroundTheExtentsCentre)
{
    struct Case
    {
        float in, out;
    };
    // Values go to the nearest multiple of 16. The halfway value 24 goes up to 32.
    for (const auto& c : {Case{7.9f, 0.0f}, Case{8.1f, 16.0f}, Case{-8.1f, -16.0f}, Case{-7.9f, 0.0f},
                          Case{24.0f, 32.0f}, Case{0.0f, 0.0f}})
        EXPECT_EQ (snapToSixteen (c.in), c.out) << c.in;

    // Zoom 2 with the view moved by (10, 20): canvas (210, 220) is patch (100, 100).
    const juce::Rectangle<float> extent (0.0f, 0.0f, 40.0f, 20.0f);
    // The extent's centre is (20, 10), so the raw offset is (80, 90). 80 is already a multiple of
    // 16, and 90 / 16 = 5.6 rounds to 6, which gives 96.
    EXPECT_EQ (savedGroupInsertionOffset ({210.0f, 220.0f}, {10.0f, 20.0f}, 2.0f, extent),
               juce::Point<float> (80.0f, 96.0f));
    // The point is the middle of the area below the top 40 units: 40 + (600 - 40) / 2 = 320. With
    // a height of 20 the same sum would give 30, so it is held at 40.
    EXPECT_EQ (savedGroupInsertionPoint (800, 600, 40), juce::Point<float> (400.0f, 320.0f));
    EXPECT_EQ (savedGroupInsertionPoint (800, 20, 40), juce::Point<float> (400.0f, 40.0f));
}

TEST (SavedGroupInsertion, ReportsNameTheMacroSlotsOrTheGroup)
{
    EXPECT_EQ (savedGroupInsertionReport ("Drums", {}), "Inserted Drums.");
    // Slots are counted from 0 inside and from 1 in the text, so 2 and 3 are shown as 3 and 4.
    // Without slots the report names the group instead.
    EXPECT_EQ (savedGroupInsertionReport ("Drums", {2, 3}), "Macro slots 3, 4.");
    EXPECT_EQ (savedGroupInsertionReport ("Drums", {0}), "Macro slot 1.");
    EXPECT_EQ (insertWithoutMacrosQuestion ("Drums"),
               "This patch has too few free macro slots for Drums. Insert the modules without their macros?");
}

// The path must survive a round trip through the drag text. An empty result stands for a drag that
// is not a saved group: no prefix, a prefix in another case, no path or a relative one.
TEST (SavedGroupInsertion, DragTextsCarryAbsolutePathsOnly)
{
    const juce::File file ("/home/u/Saved Groups/Drums.tessivane-group");
    EXPECT_EQ (savedGroupPathFromDrag (savedGroupDragDescription (file)), file.getFullPathName());
    for (const auto* text : {"tessivane-saved-group:relative/x.tessivane-group", "oscillator",
                             "tessivane-saved-group:", "TESSIVANE-SAVED-GROUP:/x"})
        EXPECT_EQ (savedGroupPathFromDrag (text), "") << text;
    // A path starting with the home sign counts as absolute and comes back as written, not
    // expanded.
    EXPECT_EQ (savedGroupPathFromDrag ("tessivane-saved-group:~/x.tessivane-group"), "~/x.tessivane-group");
}
} // namespace tessivane::saved_group_library_test
