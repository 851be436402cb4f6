// The wavetable browser component: what it builds, how it follows its module, what choosing rows,
// the pointer, the keys and dropped files do, banks made inline and library files deleted.

#include "wavetables/ui/WavetableBrowserFixture.h"

#include "settings/UserTrash.h"
#include "wavetables/FactoryWavetables.h"
#include "wavetables/library/WavetableLibrary.h"

#include "../velmor/Mouse.h"
#include "support/WavetableBrowserProbe.h"

namespace tessivane::test::wavetable_browser
{
namespace
{
using ui::WavetableBrowser;
// Drives the browser component directly, with callbacks in place of its owner. The fixture creates
// it over a temporary library with open() and records closings, warnings, questions and revealed
// files. Choosing a row only asks through a callback; the browser changes its current item when
// showModuleWavetable() tells it what the module now holds, so tests call that to act as the
// owner. Input is given as synthetic mouse, key and drop events or by calling a child's own
// handlers. Internal state such as the layout and the listed items is read through probe().
constexpr int embedded = WavetableLibrary::embeddedItem;

TEST_F (WavetableBrowserTest, IsBuiltHiddenWithEveryChildAndTheFactoryBanks)
{
    // An empty File as the root means that there is no library.
    WavetableBrowser fresh (3, 9, juce::File());
    EXPECT_FALSE (fresh.isVisible());
    EXPECT_EQ (fresh.getParentComponent(), nullptr);
    EXPECT_EQ (fresh.getComponentID(), "wavetableBrowser");
    for (const auto* id :
         {"wavetableBrowserSearch", "wavetableBrowserClose", "wavetableAddBank", "wavetableDelete",
          "wavetableRevealInFolder", "wavetableBankList", "wavetableBrowserList", "wavetableBrowserPosition",
          "wavetableBrowserFrameSize", "wavetableBrowserImport", "wavetableBrowserExport"})
        EXPECT_TRUE (childWithId<juce::Component> (fresh, id).isVisible()) << id;
    // The field for naming a bank is the one child that starts hidden, until the add button shows
    // it.
    EXPECT_FALSE (childWithId<juce::Component> (fresh, "wavetableInlineBankName").isVisible());

    // Without a library only the fixed banks exist and no bank can be added.
    EXPECT_FALSE (childWithId<juce::Button> (fresh, "wavetableAddBank").isEnabled());
    EXPECT_FALSE (childWithId<juce::Button> (fresh, "wavetableDelete").isEnabled());
    EXPECT_FALSE (childWithId<juce::Button> (fresh, "wavetableRevealInFolder").isEnabled());
    // These five are the fixed banks. Banks made by the user are listed after them.
    EXPECT_EQ (childWithId<juce::ListBox> (fresh, "wavetableBankList").getModel()->getNumRows(), 5);
    EXPECT_EQ (childWithId<juce::ComboBox> (fresh, "wavetableBrowserFrameSize").getText(), "Auto");

    open (root);
    EXPECT_TRUE (button ("wavetableAddBank").isEnabled());
    EXPECT_EQ (browser->getBounds(), parent.getLocalBounds()) << "the browser covers its whole parent";
    // The browser follows its parent's size by itself, with no call from the owner.
    parent.setSize (600, 700);
    EXPECT_EQ (browser->getBounds(), parent.getLocalBounds());
    // Pins the layout at 600 by 700. The card runs from 26 to 574, so both side margins are 26
    // wide.
    EXPECT_EQ (probe (*browser).layoutBounds().previewCard, juce::Rectangle<int> (26, 369, 548, 125));
}

TEST_F (WavetableBrowserTest, ImportModesReachTheOwnerFromTheButtonAndFromDroppedFiles)
{
    open (root);
    auto& modeBox = childWithId<juce::ComboBox> (*browser, "wavetableBrowserFrameSize");
    std::vector<int> requested;
    browser->onImportRequested = [&] (int mode) { requested.push_back (mode); };
    std::vector<std::pair<juce::String, int>> dropped;
    browser->onFileImportRequested = [&] (const juce::File& file, int mode) {
        dropped.push_back ({file.getFileName(), mode});
    };

    const struct
    {
        // Ids 2 to 6 double from 256, so id 4 gives 1024. Id 0 means that nothing is selected and
        // falls back to the same mode as id 1.
        int id, mode;
    } modes[]{{1, 0}, {2, 256}, {3, 512}, {4, 1024}, {5, 2048}, {6, 4096}, {7, -1}, {0, 0}};
    for (const auto& item : modes)
    {
        // No notification is sent, so the test passes only if the mode is read from the box when
        // the button is clicked.
        modeBox.setSelectedId (item.id, juce::dontSendNotification);
        button ("wavetableBrowserImport").onClick();
        ASSERT_FALSE (requested.empty());
        EXPECT_EQ (requested.back(), item.mode) << "item id " << item.id;
    }

    modeBox.setSelectedId (6, juce::dontSendNotification);
    // The centre of the panel accepts drops. The point at 2, 2 lies on the backdrop and does not.
    const auto inside = probe (*browser).layoutBounds().panel.getCentre();
    const auto outside = juce::Point<int> (2, 2);
    // The extension is in capitals to show that case does not matter. Neither file is created
    // here, as a drop is judged by name and place only.
    const auto wt = root.getChildFile ("Lead.WT").getFullPathName();
    const auto wav = root.getChildFile ("pad.wav").getFullPathName();
    EXPECT_TRUE (browser->isInterestedInFileDrag ({wt}));
    // Two files are refused even though either would be accepted alone.
    EXPECT_FALSE (browser->isInterestedInFileDrag ({wt, wav}));
    EXPECT_FALSE (browser->isInterestedInFileDrag ({root.getChildFile ("notes.txt").getFullPathName()}));

    // Of the four drops only this one gets through. The others fail for two files, for a point
    // outside the panel and for an extension that is no wavetable.
    browser->filesDropped ({wt}, inside.x, inside.y);
    browser->filesDropped ({wt, wav}, inside.x, inside.y);
    browser->filesDropped ({wav}, outside.x, outside.y);
    browser->filesDropped ({root.getChildFile ("notes.txt").getFullPathName()}, inside.x, inside.y);
    ASSERT_EQ (dropped.size(), 1u);
    EXPECT_EQ (dropped[0].first, "Lead.WT");
    // A dropped file takes the mode selected in the box, here id 6.
    EXPECT_EQ (dropped[0].second, 4096);
}

TEST_F (WavetableBrowserTest, FollowsAFactoryTableAndItsPosition)
{
    open (root);
    browser->showModuleWavetable (wavetableModule (0.25f, WavetableBank::formants));
    EXPECT_EQ (browser->currentListItem(), (int)WavetableBank::formants);
    // A factory table has no file, so the current file is empty.
    EXPECT_EQ (browser->libraryState().currentFile, juce::File());
    EXPECT_EQ (wavetableList().getSelectedRow(), rowOf ((int)WavetableBank::formants));
    EXPECT_TRUE (slider().isEnabled());
    EXPECT_DOUBLE_EQ (slider().getValue(), 0.25);

    // Only the position moves: the list is not rebuilt (it keeps its scroll position) and the owner is
    // not told about a change it made itself.
    int positionCalls = 0;
    // Set after the first table is shown, so it counts only calls caused by the second one.
    browser->onPositionChanged = [&] (float) { ++positionCalls; };
    wavetableList().getViewport()->setViewPosition (0, 200);
    // The viewport may limit the requested 200, so the real offset is read back. It must be above
    // 0, or a list that jumped to the top would go unnoticed.
    const auto scrolled = wavetableList().getViewport()->getViewPositionY();
    ASSERT_GT (scrolled, 0);
    // Same bank as before with a new position, which is the case that must leave the list alone.
    browser->showModuleWavetable (wavetableModule (0.75f, WavetableBank::formants));
    EXPECT_EQ (wavetableList().getViewport()->getViewPositionY(), scrolled);
    EXPECT_DOUBLE_EQ (slider().getValue(), 0.75);
    EXPECT_EQ (positionCalls, 0);
}

TEST_F (WavetableBrowserTest, AModuleTableOutsideTheLibraryIsItsOwnRow)
{
    open (root);
    // The table is not in the library, and it has a single frame. Each of the two facts is checked
    // below.
    const auto single = sineTable ("One Cycle", 1);
    browser->showModuleWavetable (wavetableModule (0.0f, WavetableBank::basic, single));
    EXPECT_EQ (browser->currentListItem(), embedded);
    // The embedded item exists only while the module holds a table that the library lacks.
    EXPECT_EQ (rowOf (embedded), 0) << "the module's own table leads the list under All";
    EXPECT_EQ (wavetableList().getSelectedRow(), 0);
    EXPECT_FALSE (slider().isEnabled()) << "a single frame has no position to scrub";
    EXPECT_EQ (browser->getNameForRow (0), "One Cycle");
    // The 18 factory tables and the module's own make 19. The own table also counts as imported,
    // which makes 1 there.
    EXPECT_EQ (browser->libraryState().shownBankCount (WavetableLibrary::allBank), 19);
    EXPECT_EQ (browser->libraryState().shownBankCount (WavetableLibrary::importedBank), 1);

    const auto thumbnail = browser->libraryState().embeddedThumbnail;
    browser->showModuleWavetable (wavetableModule (0.0f, WavetableBank::basic, single));
    EXPECT_EQ (browser->libraryState().embeddedThumbnail, thumbnail);

    // The same table once it is in the library: its library row, not the embedded one.
    const auto stored = sineTable ("Stored", 4);
    const auto file = addToLibrary (root.getChildFile ("Pads"), *stored);
    // The file was added behind the browser's back. The library has to be scanned before the list
    // is rebuilt from it, and both must happen before the module's table can be matched to a row.
    probe (*browser).refreshLibrary();
    probe (*browser).rebuildWavetableList();
    browser->showModuleWavetable (wavetableModule (0.5f, WavetableBank::basic, stored));
    // Items from firstLibraryItem upwards stand for library files, so entryOf() can be
    // dereferenced on the next line.
    EXPECT_GE (browser->currentListItem(), WavetableLibrary::firstLibraryItem);
    EXPECT_EQ (browser->libraryState().entryOf (browser->currentListItem())->file, file);
    EXPECT_TRUE (slider().isEnabled());
}

TEST_F (WavetableBrowserTest, ChoosingARowAsksTheOwnerAndUndoesAFailedLibraryChoice)
{
    const auto stored = sineTable ("Lead", 2);
    const auto file = addToLibrary (root, *stored);
    open (root);
    // A table of the module's own makes the embedded row the current one, which is the row a
    // refused choice has to return to.
    const auto own = sineTable ("Own", 2);
    browser->showModuleWavetable (wavetableModule (0.0f, WavetableBank::basic, own));

    std::vector<int> factory;
    WavetablePtr embeddedChosen;
    std::vector<juce::File> files;
    // Captured by reference, so setting it later changes the answer the owner gives.
    bool accept = false;
    browser->onFactoryChosen = [&] (WavetableBank bank) { factory.push_back ((int)bank); };
    browser->onEmbeddedChosen = [&] (WavetablePtr table) { embeddedChosen = table; };
    browser->onLibraryFileChosen = [&] (const juce::File& chosen)
    {
        files.push_back (chosen);
        return accept;
    };

    wavetableList().selectRow (rowOf ((int)WavetableBank::pulse));
    EXPECT_EQ (factory, std::vector<int>{(int)WavetableBank::pulse});
    // The callback does not call showModuleWavetable(), so the current item stays as it was
    // although another row is selected.
    EXPECT_EQ (browser->currentListItem(), embedded) << "the browser waits for its owner to apply the choice";

    const auto libraryItem = probe (*browser).findLibraryItem (file);
    wavetableList().selectRow (rowOf (libraryItem));
    // The owner was asked exactly once, and putting the selection back did not ask again.
    ASSERT_EQ (files.size(), 1u);
    EXPECT_EQ (files[0], file);
    EXPECT_EQ (browser->libraryState().selectedFile, juce::File()) << "a refused file is not remembered";
    EXPECT_EQ (wavetableList().getSelectedRow(), rowOf (embedded)) << "the selection goes back to the module's table";

    // The row that is already the module's table sends nothing.
    wavetableList().selectRow (rowOf (embedded));
    EXPECT_EQ (embeddedChosen, nullptr);

    // With the owner now accepting, the same row is remembered as the selected file, and that
    // enables the delete and reveal buttons.
    accept = true;
    wavetableList().selectRow (rowOf (libraryItem));
    EXPECT_EQ (browser->libraryState().selectedFile, file);
    EXPECT_TRUE (button ("wavetableDelete").isEnabled());
    EXPECT_TRUE (button ("wavetableRevealInFolder").isEnabled());
    button ("wavetableRevealInFolder").onClick();
    EXPECT_EQ (revealed, std::vector<juce::File>{file});

    // Factory rows turn delete and reveal off again; a double click applies a row and closes.
    browser->listBoxItemDoubleClicked (rowOf ((int)WavetableBank::organ), mouseEventAt (*browser));
    EXPECT_EQ (factory.back(), (int)WavetableBank::organ);
    EXPECT_FALSE (button ("wavetableDelete").isEnabled());
    EXPECT_FALSE (browser->isVisible());
    EXPECT_EQ (closed, 1);
}

TEST_F (WavetableBrowserTest, ReturnInTheSearchFieldPicksTheFirstMatch)
{
    open (root);
    browser->showModuleWavetable (wavetableModule (0.0f, WavetableBank::basic));
    std::vector<int> factory;
    browser->onFactoryChosen = [&] (WavetableBank bank) { factory.push_back ((int)bank); };

    // With no match there is no first row, so Return must do nothing.
    search ("nothing like this");
    EXPECT_TRUE (probe (*browser).listedItems().empty());
    searchField().onReturnKey();
    EXPECT_TRUE (factory.empty());

    search ("vowels");
    EXPECT_EQ (probe (*browser).listedItems().size(), 7u);
    // The module's table is not among the matches, so no row is selected and Return falls to the
    // first one listed.
    EXPECT_EQ (wavetableList().getNumSelectedRows(), 0);
    searchField().onReturnKey();
    EXPECT_EQ (factory, std::vector<int>{probe (*browser).listedItems()[0]});
}

TEST_F (WavetableBrowserTest, DraggingThePreviewScrubsThePositionInOneGesture)
{
    open (root);
    browser->showModuleWavetable (wavetableModule (0.0f, WavetableBank::harmonics));
    std::vector<bool> gestures;
    std::vector<float> positions;
    browser->onPositionGesture = [&] (bool starts) { gestures.push_back (starts); };
    browser->onPositionChanged = [&] (float value) { positions.push_back (value); };
    const auto preview = probe (*browser).layoutBounds().preview.toFloat();

    const struct
    {
        juce::ModifierKeys mods;
        // The result is the start value plus the distance in preview widths, kept within 0 to 1.
        // Row two would reach 1.5 and stops at 1, Shift moves at a tenth of the speed, and row
        // four gives 0.5 - 0.25 = 0.25.
        float from, across, expected;
    } drags[]{{{}, 0.0f, 1.0f, 1.0f},
              {{}, 0.5f, 1.0f, 1.0f},
              {juce::ModifierKeys::shiftModifier, 0.0f, 1.0f, 0.1f},
              {{}, 0.5f, -0.25f, 0.25f}};
    for (const auto& drag : drags)
    {
        // Puts the position back to the row's start value. The gestures are cleared after it, so
        // only the drag itself is recorded.
        browser->showModuleWavetable (wavetableModule (drag.from, WavetableBank::harmonics));
        gestures.clear();
        // A drag to the left starts at the right edge to stay on the preview. The 1 is taken off
        // because getRight() is already outside the rectangle.
        const auto start =
            juce::Point<float> (drag.across < 0 ? preview.getRight() - 1 : preview.getX(), preview.getCentreY());
        const auto end = start.translated (drag.across * preview.getWidth(), 0.0f);
        browser->mouseDown (mouseEventAt (*browser, start, drag.mods));
        // Moves by way of the midpoint, since each event must be measured from the start of the
        // drag. Row four goes through 0.375 to 0.25; adding the two offsets would give 0.125.
        browser->mouseDrag (mouseEventAt (*browser, (start + end) / 2.0f, drag.mods, start));
        browser->mouseDrag (mouseEventAt (*browser, end, drag.mods, start));
        browser->mouseUp (mouseEventAt (*browser, end, drag.mods, start));
        EXPECT_NEAR (slider().getValue(), drag.expected, 1e-5);
        // One start and one end, whatever the number of moves in between.
        EXPECT_EQ (gestures, (std::vector<bool>{true, false}));
    }
    ASSERT_FALSE (positions.empty());
    EXPECT_FLOAT_EQ (positions.back(), 0.25f);

    // The slider's own drag shares the flag; an end without a start sends nothing.
    gestures.clear();
    // Four calls give two gestures: the early end has no start to match, and the second start
    // finds a drag already running.
    slider().onDragEnd();
    slider().onDragStart();
    slider().onDragStart();
    slider().onDragEnd();
    EXPECT_EQ (gestures, (std::vector<bool>{true, false}));

    // A single-frame table starts no drag; a right click does nothing; a click outside closes.
    browser->showModuleWavetable (wavetableModule (0.0f, WavetableBank::basic, sineTable ("One", 1)));
    gestures.clear();
    // The press is on the preview and would start a drag if the table had more than one frame.
    browser->mouseDown (mouseEventAt (*browser, preview.getCentre()));
    EXPECT_FALSE (probe (*browser).isDraggingPosition());
    browser->showModuleWavetable (wavetableModule (0.0f, WavetableBank::harmonics));
    // Now the table can be scrubbed, so the button alone is what prevents the drag.
    browser->mouseDown (mouseEventAt (*browser, preview.getCentre(), juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE (probe (*browser).isDraggingPosition());
    EXPECT_TRUE (gestures.empty());
    EXPECT_TRUE (browser->isVisible());
    // The point is outside the panel, on the backdrop.
    browser->mouseDown (mouseEventAt (*browser, {3.0f, 3.0f}));
    EXPECT_FALSE (browser->isVisible());
    EXPECT_EQ (closed, 1);
}

TEST_F (WavetableBrowserTest, EscapeCancelsTheBankNameFirstThenCloses)
{
    open (root);
    auto& nameField = childWithId<juce::TextEditor> (*browser, "wavetableInlineBankName");
    button ("wavetableAddBank").onClick();
    EXPECT_TRUE (nameField.isVisible());
    nameField.setText ("Unwanted", false);
    // While a name is being typed, Escape is used up by the field: the name is thrown away and the
    // browser stays open.
    EXPECT_TRUE (browser->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (nameField.isVisible());
    EXPECT_TRUE (browser->isVisible());
    EXPECT_FALSE (root.getChildFile ("Unwanted").exists());

    // Only Escape without modifiers counts. Returning false passes the key on to others.
    EXPECT_FALSE (
        browser->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (browser->keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (browser->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (browser->isVisible());
    EXPECT_EQ (closed, 1);
    browser->dismiss();
    EXPECT_EQ (closed, 1) << "a hidden browser ignores dismiss";
}

TEST_F (WavetableBrowserTest, ANewBankIsMadeInlineAndSelected)
{
    open (root);
    auto& nameField = childWithId<juce::TextEditor> (*browser, "wavetableInlineBankName");
    // Leaves a filter in the search field, so that the check for an empty field after creating a
    // bank means something.
    search ("saw");

    const struct
    {
        const char* typed;
        // The order matters. The first case trims the spaces and creates Pads, and the last one
        // collides with it regardless of case. "imported" collides with a fixed bank.
        const char* warning; // empty: created
    } cases[]{{"  Pads ", ""},
              {"x.", "Enter a valid bank name."},
              {"imported", "A bank with this name already exists."},
              {"pads", "A bank with this name already exists."}};
    for (const auto& item : cases)
    {
        warnings.clear();
        button ("wavetableAddBank").onClick();
        // Sets the text silently. The Return handler called next is what commits the name.
        nameField.setText (item.typed, false);
        nameField.onReturnKey();
        // The field closes whether the name was accepted or refused, so a refused name is not left
        // open for editing.
        EXPECT_FALSE (nameField.isVisible()) << item.typed;
        if (juce::String (item.warning).isEmpty())
        {
            EXPECT_TRUE (warnings.empty());
            EXPECT_TRUE (root.getChildFile ("Pads").isDirectory());
            EXPECT_EQ (browser->libraryState().bankNames[probe (*browser).selectedBankIndex()], "Pads");
            // The rows of the bank list follow the bank indices one to one.
            EXPECT_EQ (bankList().getSelectedRow(), probe (*browser).selectedBankIndex());
            EXPECT_TRUE (searchField().isEmpty());
        }
        else
        {
            ASSERT_EQ (warnings.size(), 1u) << item.typed;
            EXPECT_EQ (warnings[0].title, "Wavetable Bank");
            EXPECT_EQ (warnings[0].message, item.warning);
        }
    }

    // A click anywhere in the browser commits a name being typed.
    button ("wavetableAddBank").onClick();
    nameField.setText ("Leads", false);
    // The click is on the title, where nothing else reacts to it, so committing the name is its
    // only effect.
    browser->mouseDown (mouseEventAt (*browser, probe (*browser).layoutBounds().title.getCentre().toFloat()));
    EXPECT_TRUE (root.getChildFile ("Leads").isDirectory());
}

TEST_F (WavetableBrowserTest, DeletingMovesTheFileToTheTrashFromBothLibraryRootsAfterAsking)
{
    const auto defaultRoot = defaultWavetableLibraryRoot();
    const auto lead = sineTable ("Lead", 2);
    // Has to be in place before open(), because the scan during opening copies it into the default
    // root.
    const auto legacyCopy = addToLibrary (legacyWavetableLibraryFolder(), *lead);
    open (defaultRoot);
    // The copy keeps its file name, so its path can be worked out from the older file.
    const auto rootCopy = defaultRoot.getChildFile (legacyCopy.getFileName());
    ASSERT_TRUE (rootCopy.existsAsFile()) << "the scan copies the older library in";

    browser->showModuleWavetable (wavetableModule (0.0f, WavetableBank::basic, lead));
    const auto item = browser->currentListItem();
    // The module's table equals a stored one, so it appears as a library row and not as the
    // embedded row.
    ASSERT_GE (item, WavetableLibrary::firstLibraryItem);
    ASSERT_EQ (wavetableList().getSelectedRow(), rowOf (item));

    probe (*browser).deleteSelectedWavetable();
    ASSERT_EQ (questions.size(), 1u);
    EXPECT_EQ (questions[0].title, "Delete Wavetable");
    EXPECT_EQ (questions[0].message, "Remove \"Lead\" from the library?");
    EXPECT_TRUE (rootCopy.existsAsFile()) << "nothing happens before the answer";

    // Runs the action that a yes would run. Until then the question has only been recorded.
    questions[0].action();
    EXPECT_FALSE (rootCopy.exists());
    EXPECT_FALSE (legacyCopy.exists());
    // Two files, because the copy in the root and the older one both go. If the older one stayed,
    // the next scan would bring the table back.
    EXPECT_EQ (userTrashFolder().getChildFile ("files").getNumberOfChildFiles (juce::File::findFiles), 2);
    EXPECT_EQ (browser->status(), "Wavetable removed from the library.");
    // The module still holds the table, which would normally give it an embedded row. After a
    // deletion that row is held back, so only the 18 factory tables remain.
    EXPECT_EQ (rowOf (embedded), -1) << "the module's table is not offered again as its own";
    EXPECT_EQ (browser->libraryState().shownBankCount (WavetableLibrary::allBank), 18);
    EXPECT_TRUE (warnings.empty());

    // Choosing another row clears the message.
    wavetableList().selectRow (rowOf ((int)WavetableBank::sync));
    EXPECT_EQ (browser->status(), juce::String());
}

TEST_F (WavetableBrowserTest, AFailedDeleteWarnsAndKeepsTheList)
{
    const auto file = addToLibrary (root.getChildFile ("Keys"), *sineTable ("Keys", 2));
    open (root);
    browser->showModuleWavetable (wavetableModule (0.0f));
    // A file where the trash folder should be: nothing can be moved there.
    userTrashFolder().getParentDirectory().createDirectory();
    userTrashFolder().replaceWithText ("in the way");
    // Deleting acts on the selected library file, so its row is selected first.
    wavetableList().selectRow (rowOf (probe (*browser).findLibraryItem (file)));
    // auto makes a copy here. A reference would change along with the list and the later
    // comparison would always hold.
    const auto listed = probe (*browser).listedItems();

    probe (*browser).deleteSelectedWavetable();
    ASSERT_EQ (questions.size(), 1u);
    questions[0].action();
    EXPECT_TRUE (file.existsAsFile());
    ASSERT_EQ (warnings.size(), 1u);
    EXPECT_EQ (warnings[0].message, "Could not remove the selected wavetable.");
    EXPECT_EQ (probe (*browser).listedItems(), listed);
    // The message about a removed wavetable belongs to success only.
    EXPECT_EQ (browser->status(), juce::String());

    // An answer that comes after the browser was deleted does nothing.
    probe (*browser).deleteSelectedWavetable();
    // Copies the action out, as it has to outlive the browser it was made by.
    auto late = questions.back().action;
    // Detached first, so the parent does not refer to the browser when it is destroyed.
    parent.removeChildComponent (browser.get());
    browser.reset();
    // The action has to notice that its browser no longer exists. Using it unchecked would touch
    // freed memory.
    late();
    EXPECT_TRUE (file.existsAsFile());
}

TEST_F (WavetableBrowserTest, AnImportedFileSelectsTheBankThatHoldsIt)
{
    const auto table = sineTable ("Fresh", 2);
    open (root);
    browser->showModuleWavetable (wavetableModule (0.0f));
    // Matches nothing, so the imported file could not be listed unless the search is cleared.
    search ("zzz");

    // The bank folder appears only after open(), so selecting the file has to scan the library
    // again to know the bank.
    const auto inBank = addToLibrary (root.getChildFile ("Bank 2"), *table);
    browser->selectImportedFile (inBank);
    EXPECT_TRUE (searchField().isEmpty());
    EXPECT_EQ (browser->libraryState().bankNames[probe (*browser).selectedBankIndex()], "Bank 2");
    EXPECT_EQ (browser->libraryState().selectedFile, inBank);
    EXPECT_EQ (bankList().getSelectedRow(), probe (*browser).selectedBankIndex());

    // A file directly in the library root belongs to no named bank and is found under the imported
    // one.
    const auto atRoot = addToLibrary (root, *table);
    browser->selectImportedFile (atRoot);
    EXPECT_EQ (probe (*browser).selectedBankIndex(), WavetableLibrary::importedBank);

    // Lies outside the library, so no bank holds it, and the selection is the imported bank.
    const auto elsewhere = addToLibrary (makeTemporaryFolder ("elsewhere"), *table);
    browser->selectImportedFile (elsewhere);
    EXPECT_EQ (probe (*browser).selectedBankIndex(), WavetableLibrary::importedBank);
}
} // namespace
} // namespace tessivane::test::wavetable_browser
