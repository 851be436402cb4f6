// The saved-group list on a bare view: it lists its folder, filters and selects its rows and reports
// every row gesture and every change through its host, with no module browser around it.

#include "ui/browser/SavedGroupList.h"
#include "browserlibrary/SavedGroupFile.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane
{
namespace
{
// Writes three group files into a temporary folder and gives the list a host made of plain
// components and recording callbacks.
class SavedGroupListOnABareView : public ::testing::Test
{
protected:
    SavedGroupListOnABareView()
    {
        view.setSize (214, 400);
        view.addAndMakeVisible (viewport);
        viewport.setBounds (view.getLocalBounds());
        // The false leaves ownership of content with the fixture, where it is an ordinary member
        // that the viewport must not delete.
        viewport.setViewedComponent (&content, false);
        for (const auto* name : {"Kit 2", "Kit 10", "Bass"})
        {
            Patch patch;
            patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f)};
            // EXPECT rather than ASSERT, because the fatal macros return from the enclosing
            // function and GoogleTest does not allow them in a constructor.
            EXPECT_TRUE (writeXmlViaTemporaryFile (folder.getChildFile (juce::String (name) + savedGroupExtension),
                                                   *makeSavedGroupElement (patch))
                             .wasOk());
        }
    }

    // Runs before any member is destroyed, so the viewport lets go of content while both still
    // exist.
    ~SavedGroupListOnABareView() override { viewport.setViewedComponent (nullptr, false); }

    void listFolder()
    {
        ASSERT_TRUE (list.setFolder (folder));
        // refresh only starts the listing. The loop below keeps the message loop running so that
        // the result can be delivered, and gives up after 500 rounds of 20 ms, about ten seconds.
        list.refresh();
        // The listing runs on a thread of its own: wait for it, with a generous limit.
        for (int i = 0; i < 500 && !list.hasListedOnce(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        ASSERT_TRUE (list.hasListedOnce());
    }

    // Needs at least one row. For an unknown name it records a failure and returns the first row,
    // since it has to return some reference.
    SavedGroupRow& rowNamed (const juce::String& name)
    {
        for (auto* row : list.getRows())
            if (row->rowName() == name)
                return *row;
        ADD_FAILURE() << "no row " << name;
        return *list.getRows().front();
    }

    const juce::File folder = test::makeTemporaryFolder ("savedgrouplist");
    juce::Component view, content;
    juce::Viewport viewport;
    std::vector<SavedGroupList::Change> changes;
    juce::Array<juce::File> inserted, renamed, removed;
    // Declared last, so it is built after everything its host refers to and destroyed before it.
    // The callbacks never see a recording array that is already gone.
    SavedGroupList list{SavedGroupList::Host{view, content, viewport,
                                             [this] (const juce::File& file) { inserted.add (file); },
                                             [this] (const juce::File& file) { renamed.add (file); },
                                             [this] (const juce::File& file) { removed.add (file); },
                                             [this] (SavedGroupList::Change change) { changes.push_back (change); }}};
};

TEST_F (SavedGroupListOnABareView, ListsTheFolderInNameOrderAndTellsItsHostTheRowsChanged)
{
    listFolder();
    juce::StringArray names;
    for (auto* row : list.getRows())
        names.add (row->rowName());
    // Numbers in names are compared by value: plain text order would put "Kit 10" before "Kit 2".
    EXPECT_EQ (names, juce::StringArray ({"Bass", "Kit 2", "Kit 10"}));
    for (auto* row : list.getRows())
        EXPECT_EQ (row->getParentComponent(), &content);
    // Only asks that rowsChanged was reported at some point; other changes may come with it during
    // the listing.
    EXPECT_NE (std::find (changes.begin(), changes.end(), SavedGroupList::Change::rowsChanged), changes.end());
}

TEST_F (SavedGroupListOnABareView, AFilterHidesRowsAndDropsThemFromTheSelection)
{
    listFolder();
    list.selectOnly (rowNamed ("Bass").file);
    list.toggleSelected (rowNamed ("Kit 2").file);
    // Forgets what listing and selecting reported, so that the last check sees the effect of the
    // filter alone.
    changes.clear();

    // The filter ignores case, as "kit" finds "Kit 2" and "Kit 10". The returned height ends at
    // the bottom of the last visible row, so hidden rows take no space.
    const int height = list.placeRows ("kit", 200);
    EXPECT_FALSE (rowNamed ("Bass").isVisible());
    EXPECT_TRUE (rowNamed ("Kit 2").isVisible() && rowNamed ("Kit 10").isVisible());
    EXPECT_EQ (height, rowNamed ("Kit 10").getBottom());
    EXPECT_EQ (list.getSelectedFiles(), juce::StringArray (rowNamed ("Kit 2").file.getFullPathName()));
    EXPECT_TRUE (rowNamed ("Kit 2").selected);
    EXPECT_FALSE (rowNamed ("Bass").selected);
    // Hiding a selected row is reported once, as a change of selection. The rows themselves still
    // exist, so rowsChanged must not appear.
    EXPECT_EQ (changes, std::vector ({SavedGroupList::Change::selectionChanged}));
}

TEST_F (SavedGroupListOnABareView, RowGesturesReachTheHostWithTheirFile)
{
    listFolder();
    auto& row = rowNamed ("Kit 10");
    // Calls the handlers directly, so the host hears of each gesture at once and no message loop
    // is needed.
    row.renameButton.onClick();
    row.deleteButton.onClick();
    EXPECT_TRUE (row.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (renamed, juce::Array<juce::File> ({row.file}));
    EXPECT_EQ (removed, juce::Array<juce::File> ({row.file}));
    EXPECT_EQ (inserted, juce::Array<juce::File> ({row.file}));

    // Space toggles the row in the selection, which the list shows on the row and tells its host.
    changes.clear();
    EXPECT_TRUE (row.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (row.selected);
    EXPECT_EQ (changes, std::vector ({SavedGroupList::Change::selectionChanged}));
}
} // namespace
} // namespace tessivane
