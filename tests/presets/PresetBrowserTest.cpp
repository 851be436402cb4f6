// The preset browser headless: its panel and columns, its colours, rows, rating, closing, stepping and
// the preset box it drives.

#include "PresetBrowserFixture.h"
#include "support/PresetBrowserProbe.h"

#include <tuple>

namespace tessivane::test::preset_browser
{
// --- Panel and columns ---------------------------------------------------------------------------------

TEST_F (PresetBrowserTest, AnEmptyPanelFallsBackToTheLimitAtTheFallbackOrigin)
{
    browser.setPanelSizeLimit ({760, 330});
    // The panel is emptied before the bounds change, since JUCE calls resized() only when a
    // component's size really changes and the new layout has to start from the empty rectangle.
    probe (browser).panelBounds() = {};
    browser.setBounds (0, 0, 1000, 600);
    EXPECT_EQ (probe (browser).panelBounds(), juce::Rectangle<int> (1, 1, 760, 330));
    // The button is 22 px square with its left edge 32 px in from the panel's right: x = 1 + 760 -
    // 32 = 729. Its right edge at 751 leaves 10 px to the panel's edge at 761, the same gap as
    // above it (11 - 1).
    EXPECT_EQ (probe (browser).closeButton().getBounds(), juce::Rectangle<int> (1 + 760 - 32, 11, 22, 22));
}

TEST_F (PresetBrowserTest, ShowingPlacesThePanelForTheParent)
{
    struct Case
    {
        juce::Point<int> limit, parentSize;
        juce::Rectangle<int> expected;
    };
    // A panel that fits is centred: (1000 - 850) / 2 = 75 and (600 - 500) / 2 = 50. In the last
    // case 300 - 16 = 284 is raised to 320, and centring that in 300 would give x = -10, so the
    // origin is held at 8.
    const Case cases[] = {
        {{850, 500}, {1000, 600}, {75, 50, 850, 500}},
        {{850, 500}, {600, 400}, {8, 8, 584, 384}},      // limited by the parent less 16
        {{300, 200}, {1000, 600}, {340, 190, 320, 220}}, // never below 320 x 220
        {{850, 500}, {300, 200}, {8, 8, 320, 220}},      // wider than a tiny parent: pinned at 8
    };
    for (const auto& c : cases)
    {
        browser.setPanelSizeLimit (c.limit);
        browser.showOver ({0, 0, c.parentSize.x, c.parentSize.y});
        EXPECT_EQ (probe (browser).panelBounds(), c.expected) << c.parentSize.toString();
        // Closing after each case makes the next showOver() a fresh opening with its own limit and
        // parent, not a change to a panel already on show.
        browser.closeBrowser();
    }
}

TEST (PresetBrowserColumns, FittingSharesTheListWidth)
{
    // The minimums add up to 362 and the start widths used below to 634. The 30 px in each list
    // width is room that belongs to no column.
    const cols::Widths minimums{140, 56, 80, 86};
    struct Case
    {
        int listWidth, tagsLimit;
        cols::Widths start, expected;
    };
    // With 100 px spare and a TAGS limit of 230, TAGS takes 230 - 181 = 49 and NAME the other 51,
    // giving 286. A limit of 0 gives TAGS no share, so NAME gets all 100. In the last case the
    // widths add up to 363, which is 393 - 30, so nothing moves.
    const Case cases[] = {
        {391, 0, {235, 76, 181, 142}, minimums},                         // narrower than 30 + the minimums
        {30 + 634 + 100, 0, {235, 76, 181, 142}, {335, 76, 181, 142}},   // spare width to NAME
        {30 + 634 + 100, 230, {235, 76, 181, 142}, {286, 76, 230, 142}}, // TAGS first, up to its limit
        {30 + 634 - 4, 0, {235, 76, 181, 142}, {234, 75, 180, 141}},     // one pixel from each in turn
        {30 + 362 + 1, 0, {141, 56, 80, 86}, {141, 56, 80, 86}},         // nothing left to take but NAME's pixel
    };
    for (const auto& c : cases)
    {
        // fitColumns() changes the widths in place, so it works on a copy and the case table stays
        // as written.
        auto widths = c.start;
        cols::fitColumns (widths, minimums, c.listWidth, c.tagsLimit);
        EXPECT_EQ (widths, c.expected) << c.listWidth;
    }
}

TEST (PresetBrowserColumns, DraggingAnEdgeKeepsTheSumAndTheMinimums)
{
    // The arguments are the widths left and right of the edge, their two minimums and the distance
    // dragged. The sum here is 311: far to the left stops at 140 and leaves 171, far to the right
    // stops at 56 and leaves 255.
    EXPECT_EQ (cols::dragColumnEdge (235, 76, 140, 56, -500), (std::array<int, 2>{140, 171}));
    EXPECT_EQ (cols::dragColumnEdge (235, 76, 140, 56, 500), (std::array<int, 2>{255, 56}));
    EXPECT_EQ (cols::dragColumnEdge (235, 76, 140, 56, 10), (std::array<int, 2>{245, 66}));
    // Both minimums cannot hold: the dragged column keeps its own.
    EXPECT_EQ (cols::dragColumnEdge (100, 50, 140, 56, 0), (std::array<int, 2>{140, 10}));
}

TEST (PresetBrowserColumns, RatingDotsAnswerToTheNearerDot)
{
    const cols::Widths widths{235, 76, 181, 142};
    // The dots start inside the RATING column, which begins 36 px after NAME's width; one more
    // pixel gives 235 + 36 + 1 = 272.
    const int x0 = cols::ratingDotsLeft (widths);
    EXPECT_EQ (x0, 235 + 36 + 1);
    struct Case
    {
        int x, current;
        bool allowClear;
        int expected;
    };
    // The answer changes from dot 1 to dot 2 between offsets 7 and 8. A press on the dot that
    // equals the current rating gives 0 if clearing is allowed and keeps the rating if not. Left
    // of the dots the answer is 0, and far to the right it stays at 5.
    const Case cases[] = {
        {x0 - 1, 3, true, 0},  {x0 + 2, 0, true, 1},  {x0 + 7, 0, true, 1},   {x0 + 8, 0, true, 2},
        {x0 + 22, 0, true, 3}, {x0 + 22, 3, true, 0}, {x0 + 22, 3, false, 3}, {x0 + 200, 0, true, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ (cols::ratingAt (widths, c.x, c.current, c.allowClear), c.expected) << c.x - x0;
}

TEST_F (PresetBrowserTest, DraggingTheHeaderEdgeResizesTwoColumns)
{
    showAndScan();
    const auto header = probe (browser).getHeaderBounds();
    const auto before = probe (browser).columnWidths();
    // The left edge of RATING is also the right edge of NAME, so a drag from here moves width
    // between these two columns.
    const int edge = header.getX() + cols::columnLeft (before, cols::rating);
    browser.mouseDown (mouseEventAt (browser, {edge, header.getCentreY()}));
    // The drag goes 400 px to the left, far enough for NAME to stop at its minimum of 140; what it
    // gives up must turn up in RATING.
    browser.mouseDrag (mouseEventAt (browser, {edge - 400, header.getCentreY()}));
    browser.mouseUp (mouseEventAt (browser, {edge - 400, header.getCentreY()}));
    EXPECT_EQ (probe (browser).columnWidths()[cols::name], 140);
    EXPECT_EQ (probe (browser).columnWidths()[cols::name] + probe (browser).columnWidths()[cols::rating],
               before[cols::name] + before[cols::rating]);
    // A press in the header counts as inside the panel, so it must not close the browser as a
    // press on the backdrop does.
    EXPECT_TRUE (browser.isVisible());
}

TEST_F (PresetBrowserTest, HeaderClicksChooseAndReverseTheSort)
{
    preset ("B/a", 5);
    preset ("B/b", 1);
    showBank ("B");
    const auto header = probe (browser).getHeaderBounds();
    const auto clickColumn = [&] (int column)
    {
        // The press lands 20 px into the column, because a press on the column's edge would begin
        // a resize and not a sort.
        const int x = header.getX() + cols::columnLeft (probe (browser).columnWidths(), column) + 20;
        browser.mouseDown (mouseEventAt (browser, {x, header.getCentreY()}));
        browser.mouseUp (mouseEventAt (browser, {x, header.getCentreY()}));
    };
    // The list starts out sorted by NAME ascending, so the very first click on NAME already
    // reverses it and brings "b" to the top.
    clickColumn (cols::name);
    EXPECT_FALSE (browser.isSortAscending());
    EXPECT_EQ (browser.rowOf ("b"), 0);
    clickColumn (cols::name);
    EXPECT_TRUE (browser.isSortAscending());
    clickColumn (cols::rating);
    EXPECT_EQ (browser.getSortColumn(), cols::rating);
    EXPECT_TRUE (browser.isSortAscending());
    // By name "a" would lead. "b" is first because its rating of 1 comes before the 5 of "a", and
    // a newly chosen column starts ascending.
    EXPECT_EQ (browser.rowOf ("b"), 0);
}

// --- Colours and rows ---------------------------------------------------------------------------------

TEST_F (PresetBrowserTest, ThemesPaintThePanelAndTheBackdrop)
{
    showAndScan();
    struct Case
    {
        bool dark;
        juce::uint32 panel;
        juce::uint8 backdropAlpha;
    };
    for (const auto& c : {Case{false, 0xfff7f7f4, 0x47}, Case{true, 0xff17191e, 0xb8}})
    {
        // The theme is switched on the same open browser, so the second case also shows that a
        // repaint picks up the new colours.
        probe (browser).setDarkMode (c.dark);
        const auto image = paintBrowser();
        // Inside the panel between the title and the search field, below the title band's line.
        const auto inside =
            image.getPixelAt (probe (browser).panelBounds().getX() + 300, probe (browser).panelBounds().getY() + 38);
        EXPECT_EQ (inside.getARGB(), c.panel) << c.dark;
        // The image starts fully transparent, so the alpha read here is the backdrop's own: 0x47
        // is about 28 percent in the light theme, 0xb8 about 72 percent in the dark one.
        const auto outside = image.getPixelAt (3, 3);
        EXPECT_EQ (outside.getAlpha(), c.backdropAlpha);
        EXPECT_EQ (outside.getRed(), 0);
    }
}

TEST_F (PresetBrowserTest, TheDarkChoiceIsRememberedAcrossBrowsers)
{
    probe (browser).setDarkMode (true);
    // Each further browser is built after the change, so it can know the choice only from what the
    // first browser left behind, not from a call made on it.
    TestBrowser second;
    EXPECT_TRUE (probe (second).isDarkMode());
    probe (browser).setDarkMode (false);
    TestBrowser third;
    EXPECT_FALSE (probe (third).isDarkMode());
}

TEST_F (PresetBrowserTest, AClickOnTheStatusLineStopsARunningScanAndTheNextScanIsWhole)
{
    preset ("B/Alpha");
    preset ("B/Beta");
    browser.showOver (parent.getLocalBounds());
    // No messages have been dispatched since showOver(), so the scan it started must still be
    // running and its count must still be 0.
    ASSERT_TRUE (browser.isScanning());
    EXPECT_EQ (probe (browser).statusLabel().getText(), "0 found...");
    EXPECT_EQ (probe (browser).statusLabel().getTooltip(), "Stop scan");
    // This centre is in the label's own coordinates, as its mouse events need; the hit test below
    // takes browser coordinates and so uses getBounds().
    const auto centre = probe (browser).statusLabel().getLocalBounds().getCentre();
    ASSERT_EQ (browser.getComponentAt (probe (browser).statusLabel().getBounds().getCentre()),
               &probe (browser).statusLabel())
        << "the click reaches the status line";

    // The label is called directly, past JUCE's own hit testing. That is why the assertion above
    // first proves that a real click would arrive here.
    probe (browser).statusLabel().mouseDown (mouseEventAt (probe (browser).statusLabel(), centre));
    probe (browser).statusLabel().mouseUp (mouseEventAt (probe (browser).statusLabel(), centre));
    EXPECT_FALSE (browser.isScanning());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100); // what the stopped scan found is dropped
    // The text is checked after the message loop has run, so a late result from the stopped scan
    // would have had time to overwrite it.
    EXPECT_EQ (probe (browser).statusLabel().getText(), "0 found, scan stopped");
    EXPECT_TRUE (browser.getPresetItems().isEmpty());
    EXPECT_NE (browser.getComponentAt (probe (browser).statusLabel().getBounds().getCentre()),
               &probe (browser).statusLabel())
        << "clicks pass through once no scan runs";

    // The new scan must begin from nothing and count both files, however far the stopped one had
    // come.
    browser.startScan();
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_EQ (browser.getPresetItems().size(), 2);
    EXPECT_EQ (probe (browser).statusLabel().getText(), "2 presets");
    EXPECT_TRUE (probe (browser).statusLabel().getTooltip().isEmpty());
}

TEST_F (PresetBrowserTest, PresetRowsShowTheStarAndTheNameColumn)
{
    preset ("B/Alpha");
    preset ("B/Beta");
    showAndScan();
    // The key is put straight into the set, past the star click that would normally do it, so the
    // items' flags have to be refreshed by hand before the row is painted.
    browser.favouriteKeys.add (browser.item ("Alpha").key);
    browser.refreshFavouriteFlags();
    browser.currentBank = "B";
    browser.scanLocations();

    // Without previews a row is 30 px high, with 60 px previews it is 68. The star moves down with
    // the row's middle: its centre is at y = 14 in the first case and 19 + 14 = 33 in the second.
    for (const int previews : {0, 60})
    {
        probe (browser).previewSize() = previews;
        const int rowHeight = previews > 0 ? 68 : 30;
        juce::Image image (juce::Image::ARGB, 600, rowHeight, true);
        {
            // The graphics context ends with this block, before any pixel is read, so that drawing
            // it may still hold back has reached the image.
            juce::Graphics g (image);
            probe (browser).paintPresetRow (g, browser.rowOf ("Alpha"), 600, rowHeight, false);
        }
        // The star's filled centre.
        const int starY = (rowHeight - 30) / 2 + 8 + 6;
        EXPECT_EQ (image.getPixelAt (14, starY).getARGB(), velmor::favouriteStarColour.getARGB());
        // The name's first ink lies just right of its left edge.
        const int nameX = 36 + (previews > 0 ? previews + 6 : 0);
        int firstInk = -1;
        // The search starts right of the star, at 31 or 91, and goes column by column. Alpha must
        // be above 0x80, so that a faint antialiased fringe does not count as the first ink.
        for (int x = 31 + previews; x < 200 && firstInk < 0; ++x)
            for (int y = 0; y < rowHeight; ++y)
                if (image.getPixelAt (x, y).getAlpha() > 0x80)
                {
                    // The break leaves just the inner loop; the outer one ends because firstInk is
                    // no longer negative.
                    firstInk = x;
                    break;
                }
        EXPECT_GE (firstInk, nameX) << previews;
        EXPECT_LE (firstInk, nameX + 3) << previews;
    }
}

// --- Rating -------------------------------------------------------------------------------------------

TEST_F (PresetBrowserTest, ClickingADotSetsTheRatingAndClickingItAgainClears)
{
    const auto file = preset ("B/Lead");
    showBank ("B");
    const int row = browser.rowOf ("Lead");
    const int x0 = cols::ratingDotsLeft (probe (browser).columnWidths());

    // Offset 22 lies on the third dot and y = 15 is the middle of a 30 px row.
    probe (browser).presetRowClicked (row, {x0 + 22, 15}, {}, 1);
    EXPECT_EQ (browser.item ("Lead").rating, 3);
    // The file is read back right after the click, so the rating has to be on disk by the time the
    // click returns.
    EXPECT_EQ (presets::readPresetMetadata (file).rating, 3);
    // The row is looked up again because an edit may rebuild the list. The same dot now equals the
    // stored rating, and that is what turns the click into a clear.
    probe (browser).presetRowClicked (browser.rowOf ("Lead"), {x0 + 22, 15}, {}, 1);
    EXPECT_EQ (browser.item ("Lead").rating, 0);
    EXPECT_EQ (presets::readPresetMetadata (file).rating, 0);
}

TEST_F (PresetBrowserTest, ADragPastTheLastDotWritesFiveOnceOnRelease)
{
    const auto file = preset ("B/Lead");
    showBank ("B");
    const int row = browser.rowOf ("Lead");
    const int x0 = cols::ratingDotsLeft (probe (browser).columnWidths());

    probe (browser).beginRatingClick (row, x0 + 1);
    // Offsets 1 and 5 both fall on dot 1, so a drag that cleared like a second click would drop
    // the rating on its first move. The last position, 55, is past the fifth dot.
    for (int x = x0 + 5; x < x0 + 60; x += 5)
        probe (browser).setRatingFromPosition (probe (browser).getPendingRatingRow(), x, false);
    EXPECT_EQ (browser.item ("Lead").rating, 5);
    EXPECT_EQ (presets::readPresetMetadata (file).rating, 0) << "nothing written before the release";
    const auto stampBefore = file.getLastModificationTime();
    // The release writes the rating that the drag had so far kept in the item alone, and sets the
    // pending row back to -1.
    probe (browser).endRatingDrag();
    EXPECT_EQ (presets::readPresetMetadata (file).rating, 5);
    EXPECT_NE (file.getLastModificationTime(), juce::Time()) << stampBefore.toString (true, true);
    EXPECT_EQ (probe (browser).getPendingRatingRow(), -1);
}

TEST_F (PresetBrowserTest, FactoryPresetsRefuseEdits)
{
    preset ("B/Lead");
    // The root is made read-only before showBank() scans it, so the presets found there belong to
    // a folder that refuses edits.
    browser.places.roots.getReference (0).editable = false;
    showBank ("B");
    const int row = browser.rowOf ("Lead");
    probe (browser).presetRowClicked (row, {cols::ratingDotsLeft (probe (browser).columnWidths()) + 2, 15}, {}, 1);
    EXPECT_EQ (browser.item ("Lead").rating, 0);
    // A refusal is told twice, in the warning box and in the status line, and leaves the item's
    // rating at 0.
    ASSERT_EQ (browser.warnings.size(), 1);
    EXPECT_EQ (browser.warnings[0], "Preset Browser: Factory presets cannot be edited");
    EXPECT_EQ (probe (browser).statusLabel().getText(), "Factory presets cannot be edited");

    // x = 60 lies in the NAME column, where a double click on an editable preset opens the field
    // for renaming.
    probe (browser).presetRowDoubleClicked (row, {60, 15}, {});
    EXPECT_EQ (browser.warnings.size(), 2);
    EXPECT_FALSE (probe (browser).presetFieldEditor().isVisible());
}

TEST_F (PresetBrowserTest, StarClicksToggleTheFavouriteFile)
{
    preset ("B/Lead");
    showBank ("B");
    // x = 10 lies on the star, left of the name, so this click neither loads nor rates the preset.
    probe (browser).presetRowClicked (browser.rowOf ("Lead"), {10, 15}, {}, 1);
    EXPECT_TRUE (browser.item ("Lead").favourite);
    // The flag on the item and the key in the file change together; the file is read anew so that
    // the browser's memory cannot answer for it.
    EXPECT_TRUE (presets::readFavouritesFile (browser.getFavouritesFile()).contains (browser.item ("Lead").key));
    probe (browser).presetRowClicked (browser.rowOf ("Lead"), {10, 15}, {}, 1);
    EXPECT_FALSE (browser.item ("Lead").favourite);
    EXPECT_TRUE (presets::readFavouritesFile (browser.getFavouritesFile()).isEmpty());
}

// A favourites file cut short: the browser opens with no favourites, tells the user once where the file
// was kept, and a star click writes a new file without touching the kept one.
TEST_F (PresetBrowserTest, ADamagedFavouritesFileIsToldOnceAndKeptWhileAStarClickWritesANewOne)
{
    preset ("B/Lead");
    const auto favourites = browser.getFavouritesFile();
    // The folder is made here because the test writes its file before the browser has saved any
    // favourites of its own.
    ASSERT_TRUE (favourites.getParentDirectory().createDirectory());
    // The text breaks off inside the second entry, so it is not well-formed XML even though the
    // entry for "Lead" is complete.
    const juce::String cut = "<OrvantaPresetFavorites><Preset path=\"B/Lead.ovp\"/><Preset path=\"B/Ot";
    ASSERT_TRUE (favourites.replaceWithText (cut));

    showBank ("B");
    const auto kept = favourites.getSiblingFile ("Tessivane.fav.damaged");
    ASSERT_EQ (browser.warnings.size(), 1) << browser.warnings.joinIntoString ("\n");
    EXPECT_TRUE (browser.warnings[0].contains (kept.getFullPathName()));
    EXPECT_EQ (kept.loadFileAsString(), cut);
    // Nothing is salvaged from the damaged text: "Lead" has a whole entry in it and still comes up
    // without a star.
    EXPECT_FALSE (browser.item ("Lead").favourite);

    probe (browser).presetRowClicked (browser.rowOf ("Lead"), {10, 15}, {}, 1);
    EXPECT_TRUE (browser.item ("Lead").favourite);
    browser.closeBrowser();
    // Opening again reads the favourites once more. By now the star click has written a valid
    // file, so there is no second warning and the star is still set.
    showBank ("B");
    EXPECT_EQ (browser.warnings.size(), 1) << "told once";
    EXPECT_TRUE (browser.item ("Lead").favourite);
    EXPECT_EQ (kept.loadFileAsString(), cut);
}

TEST_F (PresetBrowserTest, NameClicksLoadAndTagClicksOnlySelect)
{
    preset ("B/One");
    preset ("B/Two");
    bind();
    showBank ("B");
    const int tagsX = cols::columnLeft (probe (browser).columnWidths(), cols::tags) + 5;
    // A click in the TAGS column moves the browser's current preset to "Two" but must not reach
    // the load callback that bind() installed.
    probe (browser).presetRowClicked (browser.rowOf ("Two"), {tagsX, 15}, {}, 1);
    EXPECT_TRUE (loads.isEmpty());
    EXPECT_EQ (juce::File (browser.getCurrentPresetPath()).getFileNameWithoutExtension(), "Two");
    probe (browser).presetRowClicked (browser.rowOf ("One"), {50, 15}, {}, 1);
    EXPECT_EQ (loads, juce::StringArray ("One"));
}

// --- Editing in place ---------------------------------------------------------------------------------

TEST_F (PresetBrowserTest, EditingTagsAndNamesInPlace)
{
    const auto file = preset ("B/Lead", 2, "old", "me");
    showBank ("B");

    // The x position decides which field a double click edits: 5 px into TAGS opens the tags,
    // while x = 60 further down opens the name.
    probe (browser).presetRowDoubleClicked (
        browser.rowOf ("Lead"), {cols::columnLeft (probe (browser).columnWidths(), cols::tags) + 5, 15}, {});
    ASSERT_TRUE (probe (browser).presetFieldEditor().isVisible());
    probe (browser).presetFieldEditor().setText ("  warm  ", false);
    // Despite its name, renamePreset() commits whichever field is open. Here it stores the tags,
    // with the spaces around them trimmed.
    browser.renamePreset();
    EXPECT_EQ (presets::readPresetMetadata (file).tags, "warm");

    probe (browser).presetRowDoubleClicked (browser.rowOf ("Lead"), {60, 15}, {});
    // What follows the last dot is taken for a file extension and dropped, so "Bass 1.2" ends up
    // as "Bass 1.ovp".
    probe (browser).presetFieldEditor().setText ("Bass 1.2", false);
    browser.renamePreset();
    EXPECT_FALSE (file.exists());
    EXPECT_TRUE (root.getChildFile ("B/Bass 1.ovp").existsAsFile());
    // The new name must be listed as soon as the commit returns, with no wait for a scan.
    EXPECT_GE (browser.rowOf ("Bass 1"), 0);
}

TEST_F (PresetBrowserTest, FolderRenames)
{
    const auto favourite = preset ("Pads/Soft");
    preset ("Bass/Sub");
    showAndScan();
    browser.favouriteKeys.add (browser.item ("Soft").key);
    // The favourite is saved as well as set, so that it is also in the file when the rename and
    // the scan after it carry it over.
    browser.saveFavourites();
    browser.refreshFavouriteFlags();

    const auto renameBank = [this] (const juce::String& from, const juce::String& to)
    {
        // The first argument picks the list of banks, and the row is looked up by name on each
        // call because every rename can change the order.
        probe (browser).sidebarRowDoubleClicked (true, browser.findBankRow (from));
        EXPECT_TRUE (probe (browser).folderNameField().isVisible()) << from;
        probe (browser).folderNameField().setText (to, false);
        probe (browser).renameFolder (true);
    };

    // A change of letter case only goes through a hidden folder and keeps the favourites.
    renameBank ("Pads", "PADS");
    EXPECT_TRUE (root.getChildFile ("PADS/Soft.ovp").existsAsFile());
    EXPECT_FALSE (root.getChildFile ("Pads").exists());
    // The renamed folder is scanned again, and the item can be asked for its star only when that
    // scan is through.
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_TRUE (browser.item ("Soft").favourite);
    // The temporary folder must be gone afterwards. The search does not ask to ignore hidden
    // files, so a leftover whose name starts with a dot would be found.
    for (const auto& child :
         root.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
        EXPECT_FALSE (child.getFileName().startsWith (".velmor-")) << child.getFileName();

    // The list is cleared so that the comparison sees this rename's warning alone. "Bass" is taken
    // by the other bank, and "All Presets" is the browser's own entry for the whole library.
    browser.warnings.clear();
    renameBank ("PADS", "Bass");
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: A folder with this name already exists"));
    browser.warnings.clear();
    renameBank ("PADS", "All Presets");
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Choose a valid folder name"));
    (void)favourite;
}

TEST_F (PresetBrowserTest, RenamingABankWithLinksToItsParentEnds)
{
    preset ("Pads/Cat/Soft");
    // The file that createSymbolicLink() is called on is the target, so both links lead from
    // inside Pads/Cat back up to Pads. A walk that followed them would never run out of folders,
    // and with two links the paths double at each level.
    for (const auto* link : {"Pads/Cat/up", "Pads/Cat/down"})
        ASSERT_TRUE (root.getChildFile ("Pads").createSymbolicLink (root.getChildFile (link), true));
    showAndScan();
    browser.favouriteKeys.add (browser.item ("Soft").key);
    browser.saveFavourites();
    probe (browser).sidebarRowDoubleClicked (true, browser.findBankRow ("Pads"));
    probe (browser).folderNameField().setText ("Keys", false);
    probe (browser).renameFolder (true);
    EXPECT_TRUE (root.getChildFile ("Keys/Cat/Soft.ovp").existsAsFile());
    // The link has to move as a link; following it would copy or walk the bank inside itself.
    EXPECT_TRUE (root.getChildFile ("Keys/Cat/up").isSymbolicLink());
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_TRUE (browser.item ("Soft").favourite) << "the favourite moves with its bank";
}

TEST_F (PresetBrowserTest, ClosingCommitsAnOpenRename)
{
    preset ("Pads/Soft");
    showAndScan();
    probe (browser).sidebarRowDoubleClicked (true, browser.findBankRow ("Pads"));
    ASSERT_TRUE (probe (browser).folderNameField().isVisible());
    probe (browser).folderNameField().setText ("Keys", false);
    // The point (2, 2) is on the backdrop, so this press closes the browser while the name field
    // is still open.
    browser.mouseDown (mouseEventAt (browser, {2, 2}));
    EXPECT_FALSE (browser.isVisible());
    // The folder is checked at once, so the rename must be finished by the time the press returns
    // and not put off to a later message.
    EXPECT_TRUE (root.getChildFile ("Keys/Soft.ovp").existsAsFile());
}

TEST_F (PresetBrowserTest, NewBanksAndCategories)
{
    preset ("Pads/Soft");
    showAndScan();
    // "All Presets" is no folder, so a category would have nowhere to go: the warning appears and
    // the name field stays shut.
    browser.currentBank = "All Presets";
    probe (browser).beginNameEditor (velmor::PresetBrowser::newCategoryMode);
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Select an editable bank first"));
    EXPECT_FALSE (probe (browser).newNameField().isVisible());

    probe (browser).beginNameEditor (velmor::PresetBrowser::newBankMode);
    ASSERT_TRUE (probe (browser).newNameField().isVisible());
    probe (browser).newNameField().setText ("Leads", false);
    probe (browser).commitNameEditor (true);
    EXPECT_TRUE (root.getChildFile ("Leads").isDirectory());
    // The new bank is selected by the commit itself, before the scan has listed it.
    EXPECT_EQ (browser.currentBank, "Leads");
    ASSERT_TRUE (browser.waitForScan());

    // This time the current bank is the editable "Leads", so the same mode opens the field and the
    // folder is made inside it.
    probe (browser).beginNameEditor (velmor::PresetBrowser::newCategoryMode);
    probe (browser).newNameField().setText ("Mono", false);
    probe (browser).commitNameEditor (true);
    EXPECT_TRUE (root.getChildFile ("Leads/Mono").isDirectory());
    EXPECT_EQ (browser.currentCategory, "Mono");
}

TEST_F (PresetBrowserTest, TheSavedGroupsFolderNameIsNeverABankOrCategory)
{
    preset ("Pads/Soft");
    showAndScan();
    const auto childFolders = [] (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& child : folder.findChildFiles (juce::File::findDirectories, false))
            names.add (child.getFileName());
        return names;
    };
    const auto refusal = juce::StringArray ("Preset Browser: Saved Groups is reserved for module selections.");
    // The scan passes over the library's work names: a bank made under one would never be listed.
    const auto hidden = juce::StringArray (
        "Preset Browser: Names starting with \".velmor-\" are reserved for the library's own files.");
    // The padded, lower-case and hidden variants show that a name is trimmed before it is checked,
    // and that "Saved Groups" is compared without regard to case.
    const std::tuple<int, const char*, juce::StringArray> newFolders[] = {
        {velmor::PresetBrowser::newBankMode, "Saved Groups", refusal},
        {velmor::PresetBrowser::newCategoryMode, " saved groups ", refusal},
        {velmor::PresetBrowser::newBankMode, ".velmor-Mine", hidden},
        {velmor::PresetBrowser::newCategoryMode, " .velmor-Soft", hidden}};
    for (const auto& [mode, name, expected] : newFolders)
    {
        SCOPED_TRACE (name);
        browser.warnings.clear();
        // The bank is set anew each time, because the category modes need an editable bank to get
        // as far as checking the name.
        browser.currentBank = "Pads";
        probe (browser).beginNameEditor (mode);
        probe (browser).newNameField().setText (name, false);
        probe (browser).commitNameEditor (true);
        EXPECT_EQ (browser.warnings, expected);
    }
    // Renaming is a second way to the same names, so it has to refuse them with the same messages.
    for (const auto& [name, expected] : {std::pair{"SAVED GROUPS", refusal}, std::pair{".velmor-Pads", hidden}})
    {
        browser.warnings.clear();
        probe (browser).sidebarRowDoubleClicked (true, browser.findBankRow ("Pads"));
        probe (browser).folderNameField().setText (name, false);
        probe (browser).renameFolder (true);
        EXPECT_EQ (browser.warnings, expected) << name;
    }
    // The warnings alone would not show that nothing was made, so the folders on disk are counted
    // too: "Pads" is still the one bank and has no category.
    EXPECT_EQ (childFolders (root), juce::StringArray ("Pads"));
    EXPECT_TRUE (childFolders (root.getChildFile ("Pads")).isEmpty());
}

// --- Closing ------------------------------------------------------------------------------------------

TEST_F (PresetBrowserTest, EscapeClosesButNotWithCommand)
{
    showAndScan();
    // With the command key held, Escape returns false, which tells JUCE that the key was not used
    // and may be offered elsewhere.
    EXPECT_FALSE (
        browser.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::commandModifier, 0)));
    EXPECT_TRUE (browser.isVisible());
    EXPECT_TRUE (browser.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (browser.isVisible());
}

TEST_F (PresetBrowserTest, ClicksInsideThePanelKeepItOpen)
{
    showAndScan();
    // The point is 3 px above the panel's bottom edge, near the border but still inside; the next
    // press is 3 px left of the panel and closes the browser.
    browser.mouseDown (mouseEventAt (
        browser, probe (browser).panelBounds().getCentre().withY (probe (browser).panelBounds().getBottom() - 3)));
    EXPECT_TRUE (browser.isVisible());
    browser.mouseDown (mouseEventAt (browser, {probe (browser).panelBounds().getX() - 3, 5}));
    EXPECT_FALSE (browser.isVisible());
}

// --- Stepping -----------------------------------------------------------------------------------------

TEST_F (PresetBrowserTest, StepsDuringAScanRunAfterItInOrder)
{
    for (auto name : {"B/a", "B/b", "B/c", "B/d"})
        preset (name);
    bind();
    browser.currentBank = "B";
    browser.startScan();
    // All three steps come while the scan runs, so they have to be queued one by one and not
    // merged into a single step.
    for (int i = 0; i < 3; ++i)
        box.selectNext();
    EXPECT_TRUE (loads.isEmpty());
    ASSERT_TRUE (browser.waitForScan());
    // The editor starts with no preset, so the first step lands on "a". Each load updates
    // editorPreset through the callback from bind(), and the next queued step goes on from there.
    EXPECT_EQ (loads, juce::StringArray ({"a", "b", "c"}));
}

TEST_F (PresetBrowserTest, StepsWrapAroundAndSkipDeletedFiles)
{
    preset ("B/a");
    const auto b = preset ("B/b");
    preset ("B/c");
    bind();
    browser.currentBank = "B";
    browser.startScan();
    ASSERT_TRUE (browser.waitForScan());
    // The editor is placed on the last preset, so the next step has to wrap around to "a".
    editorPreset = root.getChildFile ("B/c.ovp").getFullPathName();
    box.selectNext();
    EXPECT_EQ (loads, juce::StringArray ("a"));
    // The file goes without a new scan, so "b" is still in the list and the step has to notice
    // that it no longer exists: from "a" on to "c", and back from "c" to "a".
    b.deleteFile();
    box.selectNext();
    EXPECT_EQ (loads, juce::StringArray ({"a", "c"}));
    box.selectPrevious();
    EXPECT_EQ (loads, juce::StringArray ({"a", "c", "a"}));
}

TEST_F (PresetBrowserTest, GroupedStepsCrossIntoTheNextCategory)
{
    preset ("B/Keys/k1");
    preset ("B/Keys/k2");
    preset ("B/Pads/p1");
    bind();
    // With this switch on, a step past the end of a category goes on into the next one and takes
    // the browser's selection with it.
    probe (browser).stepAcrossCategories() = true;
    browser.currentBank = "B";
    browser.currentCategory = "Keys";
    browser.startScan();
    ASSERT_TRUE (browser.waitForScan());
    // "k2" is the last preset in Keys, so the next step has to leave the category.
    editorPreset = root.getChildFile ("B/Keys/k2.ovp").getFullPathName();
    box.selectNext();
    EXPECT_EQ (loads, juce::StringArray ("p1"));
    EXPECT_EQ (browser.currentCategory, "Pads");
}

TEST_F (PresetBrowserTest, AStepBeforeAnyScanStartsOne)
{
    preset ("B/a");
    bind();
    browser.currentBank = "B";
    box.selectNext();
    EXPECT_TRUE (browser.isScanning());
    // The step cannot be carried out with nothing listed yet; it is kept, starts the scan and is
    // run when the scan ends.
    EXPECT_EQ (probe (browser).pendingSteps().size(), 1);
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_EQ (loads, juce::StringArray ("a"));
}

// Every column title reads whole in the header, also at the columns' minimum widths and with the sort
// chevron beside it ("RATING" used to end as "RAT...").
TEST_F (PresetBrowserTest, EveryColumnTitleReadsWholeBesideTheSortChevron)
{
    showAndScan();
    // At the minimum widths the titles have the least room, so a title that fits here fits any
    // wider column too.
    probe (browser).setColumnWidths (probe (browser).minimumColumnWidths());
    const auto header = probe (browser).getHeaderBounds();
    const char* titles[] = {"NAME", "RATING", "TAGS", "AUTHOR"};
    for (int sorted = 0; sorted < cols::columnCount; ++sorted)
    {
        // Sorted as a click on the column's title sorts.
        const int x = header.getX() + cols::columnLeft (probe (browser).columnWidths(), sorted) + 20;
        // The first click on NAME reverses a sort it already has, which is enough here: the column
        // stays the sorted one and shows its chevron.
        browser.mouseDown (mouseEventAt (browser, {x, header.getCentreY()}));
        browser.mouseUp (mouseEventAt (browser, {x, header.getCentreY()}));
        ASSERT_EQ (browser.getSortColumn(), sorted);
        for (int column = 0; column < cols::columnCount; ++column)
        {
            SCOPED_TRACE (juce::String (titles[column]) + (column == sorted ? " sorted" : ""));
            const auto area = probe (browser).headerTitleBounds (column);
            juce::GlyphArrangement glyphs;
            // The title is laid out with the header's own font, limits and squash factor. Text
            // that does not fit in one line is cut and ends in an ellipsis, so reading the glyphs
            // back shows whether it is whole.
            glyphs.addFittedText (tessivane::test::PresetBrowserProbe::headerTitleFont(), titles[column],
                                  (float)area.getX(), (float)area.getY(), (float)area.getWidth(),
                                  (float)area.getHeight(), juce::Justification::centredLeft, 1,
                                  tessivane::test::PresetBrowserProbe::headerTitleSquash);
            juce::String written;
            for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
                written << juce::String::charToString (glyphs.getGlyph (i).getCharacter());
            EXPECT_EQ (written, titles[column]);
            // The chevron sits 12 px in from the sorted column's right edge and 3.2 px to either side.
            if (column == sorted)
            {
                // The left edge of the following column is this column's right edge. Taking off 12
                // px to the chevron's middle and 3.2 px for its half width gives the 15.2.
                const auto chevronLeft = (float)(probe (browser).getHeaderBounds().getX() +
                                                 cols::columnLeft (probe (browser).columnWidths(), column + 1)) -
                                         15.2f;
                EXPECT_LT (glyphs.getBoundingBox (0, -1, true).getRight(), chevronLeft);
            }
        }
    }
}

// --- The preset box -----------------------------------------------------------------------------------

TEST_F (PresetBrowserTest, TheBoxShowsTheCurrentPresetWithOneMarker)
{
    // No such file is made; the box takes its text from the path alone and shows it as soon as it
    // is bound.
    editorPreset = root.getChildFile ("Leads/Lead 01.ovp").getFullPathName();
    bind();
    EXPECT_EQ (box.getShownText(), "Lead 01");
    box.setModifiedMarker (true);
    EXPECT_EQ (box.getShownText(), "Lead 01 *");
    // Setting the marker again must leave one star, not "Lead 01 * *".
    box.setModifiedMarker (true);
    EXPECT_EQ (box.getShownText(), "Lead 01 *");
    box.setModifiedMarker (false);
    // An empty path makes a bound box ask its provider again, so the editor's preset comes back
    // and the box does not go blank.
    box.setCurrentPreset ({});
    EXPECT_EQ (box.getShownText(), "Lead 01");
}

TEST (PresetBox, BeforeBindingItShowsThePathItIsGiven)
{
    velmor::ComboboxSubmenu box;
    // Without a provider the box shortens the path it was given to the bare file name, and
    // backslashes have to count as separators for that.
    box.setCurrentPreset ("C:\\Presets\\Warm Pad.ovp");
    EXPECT_EQ (box.getShownText(), "Warm Pad");
    box.setCurrentPreset ("Any text", {.asGiven = true});
    EXPECT_EQ (box.getShownText(), "Any text");
    // The given text already ends in a star, so the modified marker adds no second one.
    box.setCurrentPreset ("Star*", {.asGiven = true});
    box.setModifiedMarker (true);
    EXPECT_EQ (box.getShownText(), "Star*");
}

TEST (PresetBox, AClickRunsTheHandlerAndABrowserGoneLeavesItInert)
{
    velmor::ComboboxSubmenu box;
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    // The press alone runs the handler; no release is needed.
    box.mouseDown (mouseEventAt (box, {3, 3}));
    EXPECT_EQ (clicks, 1);
    {
        // The folders are declared before the browser and so outlive it, while the box, declared
        // outside the block, outlives both.
        ScopedUserFolders user{"presetbox"};
        TestBrowser browser;
        browser.bindPresetBox (
            box, [] { return juce::String ("/x/Keys.ovp"); }, [] {});
        EXPECT_EQ (box.getShownText(), "Keys");
    }
    // The browser is gone, so a step or a rescan must do nothing through the old binding. With no
    // provider left, the empty path now gives an empty text.
    box.selectNext();
    box.setCurrentPreset ({}, {.rescan = true});
    EXPECT_EQ (box.getShownText(), "");
}

TEST_F (PresetBrowserTest, ThePollFollowsTheEditorsPreset)
{
    preset ("Keys/Rhodes");
    bind();
    showAndScan();
    // "All Presets" lists Rhodes as well, yet the refresh is expected to move the selection to the
    // preset's own bank.
    browser.currentBank = "All Presets";
    editorPreset = root.getChildFile ("Keys/Rhodes.ovp").getFullPathName();
    // The refresh is called by hand, so the test does not depend on when a timer would fire.
    browser.refreshCurrentPreset();
    EXPECT_EQ (browser.currentBank, "Keys");
    EXPECT_EQ (box.getShownText(), "Rhodes");
    EXPECT_GE (browser.getCurrentRow(), 0);
}
} // namespace tessivane::test::preset_browser
