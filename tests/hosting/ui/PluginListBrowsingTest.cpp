// The plug-in list panel's browsing side: its layout, the table with its filters, search and row
// actions, and the additional scan folders.

#include "../../velmor/Mouse.h"
#include "../FakePluginFormat.h"
#include "support/PluginListPanelProbe.h"
#include "ui/hosting/PluginListPanel.h"
#include "ui/velmor/Palette.h"

#include <gtest/gtest.h>

namespace tessivane::test::plugin_list_browsing
{
namespace
{
// The file extension follows the format: "VST3" gives .vst3 and any other name gives .lv2. The id
// is the hash of the name, so entries with different names stay distinct in the known list. The
// maker is the same for every entry and so tells no two rows apart.
juce::PluginDescription type (const juce::String& name, const juce::String& format, bool instrument)
{
    juce::PluginDescription description;
    description.name = name;
    description.pluginFormatName = format;
    description.isInstrument = instrument;
    description.manufacturerName = "Maker";
    description.fileOrIdentifier = "/plugins/" + name + (format == "VST3" ? ".vst3" : ".lv2");
    description.uniqueId = name.hashCode();
    return description;
}

// A format manager with formats of these names, in this order.
std::unique_ptr<juce::AudioPluginFormatManager> formatsNamed (const juce::StringArray& names)
{
    auto manager = std::make_unique<juce::AudioPluginFormatManager>();
    const auto world = std::make_shared<FakePluginWorld>();
    // addFormat takes ownership of the raw pointer, so the manager frees the formats. The order of
    // the names matters, because the panel's format buttons are expected in the manager's order.
    for (const auto& name : names)
        manager->addFormat (new FakePluginFormat (world, name));
    return manager;
}

// Each test gets its own state, formats and panel. The panel is declared after the state and the
// format manager it is built from, so it is destroyed before them; keep that order when adding
// members.
class PluginListBrowsing : public ::testing::Test
{
protected:
    BrowserState state{false};
    // The formats the plug-in chooser hosts, in its order.
    std::unique_ptr<juce::AudioPluginFormatManager> formatManager = formatsNamed ({"LV2", "VST3"});
    juce::AudioPluginFormatManager& formats = *formatManager;
    std::unique_ptr<PluginListPanel> panel;
    // Names of the plug-ins the panel asked to load, in order, with repeats kept. Only panels made
    // by makePanel record here, since the callbacks are set there.
    std::vector<juce::String> chosen;
    int foldersChanges = 0;
    // Picks a name not yet in use under the temp directory, so TearDown can delete the whole tree
    // without touching other files. It must be declared before the two folders derived from it.
    const juce::File scratch =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("plugin-list-folders", "");
    const juce::File folderA = scratch.getChildFile ("a"), folderB = scratch.getChildFile ("b");

    // The list is filled before the panel is built, so the panel starts with all four entries.
    // They differ in type and format so that filters can single one out: Effects leaves Delay, LV2
    // leaves Organ, Instruments with VST3 leaves Strings.
    void SetUp() override
    {
        state.knownList.addType (type ("Delay", "VST3", false));
        state.knownList.addType (type ("Organ", "LV2", true));
        state.knownList.addType (type ("Strings", "VST3", true));
        // A blacklist entry is only a path. The panel still shows it as a row, named after the
        // file without its extension: "Broken".
        state.knownList.addToBlacklist ("/plugins/Broken.vst3");
        makePanel();
        folderA.createDirectory();
        folderB.createDirectory();
    }
    void TearDown() override { scratch.deleteRecursively(); }

    // Replaces any earlier panel, so references to the old panel's children are dead after this
    // call. Tests that construct a PluginListPanel directly get none of these callbacks.
    void makePanel (int width = 900, int height = 600)
    {
        panel = std::make_unique<PluginListPanel> (formats, state, juce::File());
        panel->setSize (width, height);
        panel->onPluginChosen = [this] (const juce::PluginDescription& d) { chosen.push_back (d.name); };
        panel->onFoldersChanged = [this] { ++foldersChanges; };
        pumpMessages (5); // the table header's first sort message
    }

    void search (const juce::String& text)
    {
        probe (*panel).searchBox().setText (text, true);
        pumpMessages (5); // the box announces its change from a posted message
    }

    // Names in display order, so comparing the result checks the filtering and the sorting
    // together.
    std::vector<juce::String> shown() const
    {
        std::vector<juce::String> names;
        for (const auto& row : probe (*panel).visibleRows())
            names.push_back (row.name);
        return names;
    }

    // Index among the rows now visible, or -1 if the filters hide the name. Any filter, search or
    // sort can move a row, so ask again after each instead of keeping the number.
    int rowNamed (const juce::String& name) const
    {
        const auto& rows = probe (*panel).visibleRows();
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].name == name)
                return (int)r;
        return -1;
    }

    // triggerClick only posts the click, so the button's handler runs while messages are pumped.
    // Without the pump a test would read the state from before the click.
    void click (juce::Button& button)
    {
        button.triggerClick();
        pumpMessages (5);
    }
    // Takes the text on the button, which can differ from the format's own name: "VST" is shown as
    // "VST2". A failed ASSERT leaves only this helper, not the calling test.
    void clickFormat (const juce::String& shownName)
    {
        auto* button = probe (*panel).formatButton (shownName);
        ASSERT_NE (button, nullptr) << shownName;
        click (*button);
    }
};

TEST_F (PluginListBrowsing, TheTopRowShrinksWithoutNegativeSizes)
{
    struct Case
    {
        // Expected widths in pixels. At panel width 600 the free width is 350 and the format group
        // gets 78; at 808 it is 558 and the group gets 286, both 272 less. So the group starts
        // growing above width 522, where exactly 272 is free, and stops at 286, as the case of
        // 1200 shows.
        int width, searchWidth, formatGroup, allFormats;
    };
    // The free width after the title is the panel width less 250. Three formats (as where Audio Units
    // and VST2 are hosted) and the two this program hosts share the format group's width.
    const Case threeFormats[] = {
        {100, 100, 0, 0}, {522, 170, 0, 0}, {600, 170, 78, 24}, {808, 170, 286, 100}, {1200, 170, 286, 100}};
    const Case twoFormats[] = {
        {100, 100, 0, 0}, {522, 170, 0, 0}, {600, 170, 78, 26}, {808, 170, 286, 101}, {1200, 170, 286, 101}};
    // The pairs hold pointers to whole arrays, which keeps the array length for the inner loop.
    // Both arrays must have the same number of cases, or the two pairs differ in type and the list
    // no longer compiles.
    for (const auto& [names, cases] : {std::pair{juce::StringArray ({"AudioUnit", "VST", "VST3"}), &threeFormats},
                                       std::pair{juce::StringArray ({"LV2", "VST3"}), &twoFormats}})
    {
        const auto manager = formatsNamed (names);
        for (const auto& c : *cases)
        {
            SCOPED_TRACE (names.joinIntoString (",") + " " + juce::String (c.width));
            panel = std::make_unique<PluginListPanel> (*manager, state, juce::File());
            panel->setSize (c.width, 600);
            ASSERT_EQ (probe (*panel).formatButtons().size(), names.size());
            EXPECT_EQ (probe (*panel).searchBox().getWidth(), c.searchWidth);
            // The group runs from the left edge of the all-formats button to the right edge of the
            // last format button, gaps included.
            EXPECT_EQ (probe (*panel).formatButtons().getLast()->getRight() - probe (*panel).allFormatsButton().getX(),
                       c.formatGroup);
            EXPECT_EQ (probe (*panel).allFormatsButton().getWidth(), c.allFormats);
            for (auto* child : panel->getChildren())
            {
                EXPECT_GE (child->getWidth(), 0);
                EXPECT_GE (child->getHeight(), 0);
            }
        }
        // The panel was built on this iteration's manager, which is destroyed at the closing
        // brace, so the panel has to go first.
        panel.reset();
    }
    // At this width the search box takes all 100 pixels, which leaves none for the title or the
    // type filter.
    makePanel (100, 600);
    EXPECT_EQ (probe (*panel).titleLabel().getWidth(), 0);
    EXPECT_EQ (probe (*panel).effectsButton().getWidth(), 0);
}

TEST_F (PluginListBrowsing, TheBottomAreaHoldsTheFoldersAndTheLoadRow)
{
    makePanel (900, 600);
    const int top = 600 - 158; // a whole bottom area
    EXPECT_EQ (probe (*panel).foldersHeading().getY() - top, 1);
    EXPECT_EQ (probe (*panel).foldersNote().getY() - top, 21);
    EXPECT_EQ (probe (*panel).folderList().getY() - top, 43 + 4);
    EXPECT_EQ (probe (*panel).addFolderButton().getY() - top, 43 + 15);
    EXPECT_EQ (probe (*panel).loadSelectedButton().getY() - top, 124);
    EXPECT_EQ (probe (*panel).loadSelectedButton().getWidth(), 118);
    EXPECT_EQ (probe (*panel).loadFileButton().getX(), 118 + 8);
    // The scan row sits 10 above the bottom area; the table fills the rest, inset by 4.
    EXPECT_EQ (probe (*panel).clearListButton().getBottom(), top - 10);
    EXPECT_EQ (probe (*panel).rescanAllButton().getRight(), 900);
    // Top row 30, a gap of 8, the summary 20 and a gap of 4 above it; a gap of 8 below it.
    EXPECT_EQ (probe (*panel).table().getBounds(),
               juce::Rectangle<int> (4, 66, 892, probe (*panel).clearListButton().getY() - 8 - 4 - 66));

    // The separator line is painted at 115 from the area's top.
    juce::Image image (juce::Image::ARGB, 900, 600, true);
    {
        // paint is called directly, so the image holds what the panel itself draws and none of its
        // children. The inner scope ends the Graphics before any pixel is read.
        juce::Graphics g (image);
        panel->paint (g);
    }
    // The image starts fully transparent, so alpha 0 means nothing was painted there. The line is
    // at y = 442 + 115 = 557, and the pixel row above it must be untouched.
    EXPECT_EQ (image.getPixelAt (450, top + 115).getAlpha(), 0xff);
    EXPECT_EQ (image.getPixelAt (450, top + 114).getAlpha(), 0);
}

TEST_F (PluginListBrowsing, FilterButtonsRefilterOncePerClick)
{
    // Names ascend, but the failed row comes last even though "Broken" would sort before "Delay".
    EXPECT_EQ (shown(), (std::vector<juce::String>{"Delay", "Organ", "Strings", "Broken"}));

    // Building the panel may already have run passes, so the checks compare with this count rather
    // than with fixed numbers.
    const int before = probe (*panel).filterPasses();
    click (probe (*panel).effectsButton());
    // One click changes two toggles, Effects on and All Types off, yet it must cost a single pass.
    EXPECT_EQ (probe (*panel).filterPasses(), before + 1);
    EXPECT_FALSE (probe (*panel).allTypesButton().getToggleState());
    EXPECT_EQ (shown(), (std::vector<juce::String>{"Delay"})); // failed rows only under "All Types"

    // Clicking the active filter again keeps it on and still runs one pass.
    click (probe (*panel).effectsButton());
    EXPECT_EQ (probe (*panel).filterPasses(), before + 2);
    EXPECT_TRUE (probe (*panel).effectsButton().getToggleState());

    click (probe (*panel).instrumentsButton());
    clickFormat ("VST3");
    EXPECT_EQ (shown(), (std::vector<juce::String>{"Strings"}));
    // Type and format filters are independent: All Types widens the type while VST3 still applies,
    // until LV2 replaces it on the next line.
    click (probe (*panel).allTypesButton());
    clickFormat ("LV2");
    EXPECT_EQ (shown(), (std::vector<juce::String>{"Organ"}));
    click (probe (*panel).allFormatsButton());

    search ("org");
    EXPECT_EQ (shown(), (std::vector<juce::String>{"Organ"}));
    const int beforeEscape = probe (*panel).filterPasses();
    // The handler is called directly and no messages are pumped afterwards, so the text must be
    // cleared and the refilter done before it returns.
    probe (*panel).searchBox().onEscapeKey();
    EXPECT_EQ (probe (*panel).searchBox().getText(), "");
    EXPECT_EQ (probe (*panel).filterPasses(), beforeEscape + 1);
    EXPECT_EQ (shown().size(), 4u);
}

// The format buttons are the panel's formats, named as the rows name them; each row's badge takes its
// format's colour, a format the lists do not know a grey one.
TEST_F (PluginListBrowsing, FormatFiltersAndBadgesFollowTheHostedFormats)
{
    juce::StringArray offered;
    for (const auto* button : probe (*panel).formatButtons())
        offered.add (button->getButtonText());
    EXPECT_EQ (offered, juce::StringArray ({"LV2", "VST3"}));
    EXPECT_EQ (probe (*panel).formatButton ("AU"), nullptr);
    EXPECT_EQ (probe (*panel).formatButton ("VST2"), nullptr);

    // This entry arrives after the panel was built, so its rows are rebuilt by hand and then
    // filtered and sorted before they can be found or painted.
    state.knownList.addType (type ("Odd", "CLAP", false));
    probe (*panel).rebuildRows();
    probe (*panel).applyFilterAndSort();
    auto& model = *probe (*panel).table().getModel();
    // Paints the badge cell, column 3, into a clear image and takes its most opaque pixel, which
    // belongs to the text rather than to the fainter fill. Alpha is then forced to full so that
    // only the colour is compared. A cell that paints nothing would give opaque black.
    const auto badgeColour = [&model] (int row)
    {
        juce::Image image (juce::Image::ARGB, 80, 34, true);
        {
            juce::Graphics g (image);
            model.paintCell (g, row, 3, 80, 34, false);
        }
        juce::Colour strongest;
        for (int y = 0; y < 34; ++y)
            for (int x = 0; x < 80; ++x)
                if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > strongest.getAlpha())
                    strongest = pixel;
        return strongest.withAlpha ((juce::uint8)255);
    };
    const auto lv2Colour = badgeColour (rowNamed ("Organ")), vst3Colour = badgeColour (rowNamed ("Delay"));
    EXPECT_EQ (vst3Colour, juce::Colour (0xff93dfad));
    EXPECT_EQ (lv2Colour, juce::Colour (0xfff2b8a2));
    EXPECT_EQ (badgeColour (rowNamed ("Odd")), ui::hostColours::mutedText.withAlpha ((juce::uint8)255));

    // Where VST2 is hosted, its button filters its rows.
    const auto withVst2 = formatsNamed ({"VST", "VST3"});
    // Added before the new panel is constructed, so no rebuild is needed here.
    state.knownList.addType (type ("Classic", "VST", true));
    panel = std::make_unique<PluginListPanel> (*withVst2, state, juce::File());
    panel->setSize (900, 600);
    pumpMessages (5);
    ASSERT_NE (probe (*panel).formatButton ("VST2"), nullptr);
    click (*probe (*panel).formatButton ("VST2"));
    EXPECT_EQ (shown(), (std::vector<juce::String>{"Classic"}));
    // The manager is local to this test, while the fixture would keep the panel until after the
    // test body, so the panel is released here.
    panel.reset();
}

TEST_F (PluginListBrowsing, TheHeaderSortsAndASelectionSurvivesARefilter)
{
    // Sorts column 1, the name, descending; the header reports the change by message, hence the
    // pump. The failed row stays last in this direction too.
    probe (*panel).table().getHeader().setSortColumnId (1, false);
    pumpMessages (20);
    EXPECT_EQ (shown(), (std::vector<juce::String>{"Strings", "Organ", "Delay", "Broken"}));

    probe (*panel).table().selectRow (rowNamed ("Organ"));
    search ("o"); // Organ, Broken
    // The selection follows the plug-in, not the row number: Organ was row 1 of the descending
    // list and is row 0 once only Organ and Broken remain.
    EXPECT_EQ (probe (*panel).table().getSelectedRow(), rowNamed ("Organ"));
    search ("del");
    // Filtering out the selected row clears the selection instead of passing it to whichever row
    // takes its place.
    EXPECT_EQ (probe (*panel).table().getSelectedRow(), -1);
    EXPECT_FALSE (probe (*panel).loadSelectedButton().isEnabled());
}

TEST_F (PluginListBrowsing, AFailedRowIsDrawnFadedAndCannotBeLoaded)
{
    const int failed = rowNamed ("Broken"), found = rowNamed ("Delay");
    auto& model = *probe (*panel).table().getModel();
    const auto strongestAlpha = [&model] (int row)
    {
        juce::Image image (juce::Image::ARGB, 80, 34, true);
        {
            juce::Graphics g (image);
            model.paintCell (g, row, 3, 80, 34, false);
        }
        int strongest = 0;
        for (int y = 0; y < 34; ++y)
            for (int x = 0; x < 80; ++x)
                strongest = std::max (strongest, (int)image.getPixelAt (x, y).getAlpha());
        return strongest;
    };
    // The text at alpha 178 over the badge's fill at 15 % of it; an opaque colour for a found row.
    const int fill = juce::roundToInt (178 * 0.15f);
    // Worked out: 178 * 0.15 rounds to a fill of 27, which adds 27 * 77 / 255 = 8 to the text's
    // 178, giving 186. The tolerance of 1 covers rounding in the blending.
    EXPECT_NEAR (strongestAlpha (failed), 178 + fill * (255 - 178) / 255, 1);
    EXPECT_EQ (strongestAlpha (found), 255);

    // Double click, Load Selected and the menu do nothing for it; it can be rescanned.
    model.cellDoubleClicked (failed, 1, mouseEventAt (probe (*panel).table()));
    probe (*panel).table().selectRow (failed);
    EXPECT_FALSE (probe (*panel).loadSelectedButton().isEnabled());
    EXPECT_TRUE (probe (*panel).rescanSelectedButton().isEnabled());
    // Called directly, past the disabled button, so loadSelected itself has to refuse a failed
    // row.
    probe (*panel).loadSelected();
    const auto failedRow = probe (*panel).visibleRows()[(size_t)failed];
    // Result 1 is the "Load Plugin" item. The menu handler must refuse too, even though the item
    // is disabled in the menu.
    probe (*panel).applyRowMenuResult (failedRow, 1);
    EXPECT_TRUE (chosen.empty());

    model.cellDoubleClicked (found, 1, mouseEventAt (probe (*panel).table()));
    probe (*panel).table().selectRow (found);
    EXPECT_TRUE (probe (*panel).loadSelectedButton().isEnabled());
    click (probe (*panel).loadSelectedButton());
    // One entry comes from the double click and one from the button; selecting the row adds none.
    EXPECT_EQ (chosen, (std::vector<juce::String>{"Delay", "Delay"}));

    // Loading is refused while the chooser probes a file.
    panel->setLoadingAllowed (false);
    EXPECT_FALSE (probe (*panel).loadSelectedButton().isEnabled());
    EXPECT_FALSE (probe (*panel).loadFileButton().isEnabled());
    // Delay is still selected, so only the loading switch can stop this call, and the count stays
    // at 2.
    probe (*panel).loadSelected();
    EXPECT_EQ (chosen.size(), 2u);
}

TEST_F (PluginListBrowsing, TheRowMenuOffersWhatTheRowAllows)
{
    // Builds the row's menu without showing it and lists each item's text and enabled state in
    // menu order.
    const auto itemsOf = [this] (const PluginListRow& row)
    {
        std::vector<std::pair<juce::String, bool>> items;
        const auto menu = probe (*panel).rowMenu (row);
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.emplace_back (it.getItem().text, it.getItem().isEnabled);
        return items;
    };
    const auto found = probe (*panel).visibleRows()[(size_t)rowNamed ("Delay")];
    const auto failed = probe (*panel).visibleRows()[(size_t)rowNamed ("Broken")];
    // A copy of a loadable row with its identifier emptied, which shows that copying depends on
    // the path and loading does not.
    auto noPath = found;
    noPath.identifier = {};
    using Items = std::vector<std::pair<juce::String, bool>>;
    EXPECT_EQ (itemsOf (found), (Items{{"Load Plugin", true}, {"Copy path to clipboard", true}}));
    EXPECT_EQ (itemsOf (failed), (Items{{"Load Plugin", false}, {"Copy path to clipboard", true}}));
    EXPECT_EQ (itemsOf (noPath), (Items{{"Load Plugin", true}, {"Copy path to clipboard", false}}));

    probe (*panel).applyRowMenuResult (found, 1);
    EXPECT_EQ (chosen, (std::vector<juce::String>{"Delay"}));
}

TEST_F (PluginListBrowsing, FoldersAreAddedRemovedAndReset)
{
    EXPECT_FALSE (probe (*panel).resetFoldersButton().isEnabled());
    std::function<void (const juce::File&)> answer;
    // Stands in for the folder dialog by keeping the panel's callback, so the test can answer when
    // it likes and more than once.
    probe (*panel).chooseFolder() = [&answer] (std::function<void (const juce::File&)> chosenFolder)
    { answer = chosenFolder; };

    click (probe (*panel).addFolderButton());
    ASSERT_TRUE (answer != nullptr);
    answer (folderA);
    answer (folderA);      // already listed: not added, still announced
    answer (juce::File()); // cancelled
    answer (folderB.getChildFile ("missing"));
    EXPECT_EQ (state.additionalFolders.getNumPaths(), 1);
    // The first answer and the repeated one are announced; the cancelled and the missing folder
    // are neither added nor announced.
    EXPECT_EQ (foldersChanges, 2);
    EXPECT_TRUE (probe (*panel).resetFoldersButton().isEnabled());

    // Delete removes the selected folder; Shift+Delete does nothing.
    probe (*panel).folderList().selectRow (0);
    // A false result means the panel left the key unhandled, so the folder stays listed.
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (state.additionalFolders.getNumPaths(), 0);
    EXPECT_FALSE (probe (*panel).resetFoldersButton().isEnabled());
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey))); // nothing selected

    probe (*panel).addChosenFolder (folderA);
    probe (*panel).addChosenFolder (folderB);
    click (probe (*panel).resetFoldersButton());
    EXPECT_EQ (state.additionalFolders.getNumPaths(), 0);
    // Two from the chooser answers, one from Delete, two from the direct additions and one from
    // the reset, which announces once although it removes two folders.
    EXPECT_EQ (foldersChanges, 6);
}

TEST_F (PluginListBrowsing, TheElapsedTimeReadsHoursMinutesAndSeconds)
{
    // 3725 seconds are 3600 + 2 * 60 + 5. Each field is padded to two digits, and hours appear
    // even when they are zero.
    EXPECT_EQ (test::PluginListPanelProbe::elapsedText (3725), "Elapsed: 01:02:05");
    EXPECT_EQ (test::PluginListPanelProbe::elapsedText (59), "Elapsed: 00:00:59");
}
} // namespace
} // namespace tessivane::test::plugin_list_browsing
