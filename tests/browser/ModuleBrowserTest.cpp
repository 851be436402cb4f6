/*
 * Drives a ModuleBrowser that is never put on the desktop: the tests set its size, call its mouse
 * and key handlers directly and read back tiles, rows, bounds and painted pixels. Three fixtures
 * build it as a sidebar, as a picker and with a folder of saved groups, and the glyph tests
 * compare small pictures pixel by pixel. Search text goes in through type, which filters at once,
 * while button clicks and folder listings finish only when the message loop runs, so pump or
 * waitForListing has to come before their results are read. Message boxes and file choosers are
 * replaced by callbacks that record or answer immediately, so no test waits for a person.
 */
#include "ui/browser/ModuleBrowser.h"
#include "browserlibrary/SavedGroupFile.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/DefaultPatches.h"
#include "support/TestEnvironment.h"
#include "ui/facekit/PatchPreview.h"
#include "ui/faces/effects/EffectDisplays.h"
#include "ui/faces/envelopes/EnvelopeDisplays.h"
#include "ui/hosting/HostPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace tessivane::module_browser_test
{
namespace
{
void pump (int milliseconds = 20)
{
    // The loop runs here for the given time, delivering posted messages and timer callbacks. It
    // has to be called on the message thread, and JUCE offers this call only where modal loops are
    // permitted.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Searches depth first, a child before its own children, and never tests the root itself. The
// result is null when nothing fits, and the browser's component tree keeps ownership of what is
// returned.
template <typename Type = juce::Component>
Type* childWithId (juce::Component& root, const juce::String& id)
{
    for (auto* child : root.getChildren())
    {
        // A matching ID on a component of another type does not end the search: it goes on into
        // that component's children and then to its siblings.
        if (child->getComponentID() == id)
            if (auto* typed = dynamic_cast<Type*> (child))
                return typed;
        if (auto* found = childWithId<Type> (*child, id))
            return found;
    }
    return nullptr;
}

// The component painted over the browser's background, as it appears in the browser.
juce::Image paintOf (juce::Component& component)
{
    // JUCE images need at least one pixel each way, so a component without a size still gives a
    // valid 1 x 1 picture.
    juce::Image image (juce::Image::ARGB, std::max (1, component.getWidth()), std::max (1, component.getHeight()),
                       true);
    juce::Graphics g (image);
    // The fill is opaque, so translucent parts of the component blend with it and the tests can
    // predict the result with overlaidWith on the same colour.
    g.fillAll (juce::Colour (0xFF1D232B));
    component.paintEntireComponent (g, false);
    return image;
}

// What typing does: the field's text changes and the browser filters again (the field reports the change
// asynchronously; this does it at once).
void type (ModuleBrowser& browser, const juce::String& text)
{
    // With false the field sends no change message, so the filter does not run a second time when
    // a later pump delivers messages.
    browser.getSearchField().setText (text, false);
    browser.applyFilter (true);
}

// Compares red, green and blue separately and ignores alpha. The tolerance absorbs rounding in
// blending: with 6, a red of 45 matches 39 to 51.
bool closeTo (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

class SidebarBrowser : public ::testing::Test
{
protected:
    // The bounds expected by the sidebar tests follow from this width: a 24-wide button at x = 181
    // ends at 205, 9 short of the right edge.
    SidebarBrowser() { browser.setSize (214, 700); }
    ModuleBrowser browser{ModuleBrowser::Presentation::sidebar, Edition::standalone};
};

class PickerBrowser : public ::testing::Test
{
protected:
    PickerBrowser()
    {
        // The picker changes its own height with its results, so this limit, not the size set
        // next, is what a long result list grows to.
        browser.setMaximumHeight (520);
        browser.setSize (600, 520);
        browser.onModuleChosen = [this] (Kind kind) { chosen.push_back (kind); };
    }
    ModuleBrowser browser{ModuleBrowser::Presentation::picker, Edition::effect};
    std::vector<Kind> chosen;
};
} // namespace

// ---- Sections and tiles of the sidebar ----------------------------------------------------------

TEST_F (SidebarBrowser, OpensWithThreeSectionsExpandedAndCountsEverySection)
{
    // Null means that no tile was made at all, unlike a tile in a collapsed section, which exists
    // but is hidden.
    EXPECT_EQ (browser.findTile ("audioInput"), nullptr);
    int expanded = 0;
    for (const auto* name : {"Generators", "Percussion", "Filters", "Modulation", "Sequencers", "Controllers", "Mixers",
                             "Effects", "Test Equipment", "Signal Tools", "Utilities"})
    {
        auto* section = browser.findSection (name);
        ASSERT_NE (section, nullptr) << name;
        // isVisible reads the component's own flag and not its parents', so this holds although
        // the browser is on no screen.
        EXPECT_TRUE (section->isVisible());
        EXPECT_EQ (section->getHeight(), 38);
        EXPECT_GT (section->moduleCount, 0);
        // The toggle state of a section header is its expanded state; the sum over the eleven
        // names must come to 3.
        expanded += section->getToggleState() ? 1 : 0;
    }
    EXPECT_EQ (expanded, 3);
    EXPECT_EQ (browser.findSection ("Utilities")->moduleCount, 8); // no audio input in the standalone program

    auto* oscillator = browser.findTile ("oscillator");
    ASSERT_NE (oscillator, nullptr);
    EXPECT_TRUE (oscillator->isVisible());
    EXPECT_EQ (oscillator->getHeight(), 56);
    // The echo tile is already there while its section is collapsed, so findTile gives a pointer
    // that can be used here.
    EXPECT_FALSE (browser.findTile ("echo")->isVisible());

    // Expanding a section shows its tiles below it.
    browser.findSection ("Effects")->triggerClick();
    // triggerClick only posts a message; the section expands when the loop delivers it.
    pump();
    EXPECT_TRUE (browser.findTile ("echo")->isVisible());
    EXPECT_GT (browser.findTile ("echo")->getY(), browser.findSection ("Effects")->getY());
}

TEST_F (SidebarBrowser, TypingShowsAFlatListAndClearingBringsTheSectionsBack)
{
    // Mixers starts collapsed, so one click opens it. That makes it a change the search must not
    // lose, checked below once the text is cleared.
    browser.findSection ("Mixers")->triggerClick();
    pump();
    type (browser, "delay attack");
    EXPECT_FALSE (browser.findSection ("Generators")->isVisible());
    ASSERT_FALSE (browser.visibleTileIds().isEmpty());
    // The typed words need not be the module's ID: "delay attack" has to bring up ahd.
    EXPECT_TRUE (browser.visibleTileIds().contains ("ahd"));
    EXPECT_TRUE (childWithId (browser, "moduleSearchClear")->isVisible());

    type (browser, "");
    // The list of visible IDs covers search results only, so it is empty again even though
    // expanded sections show their tiles.
    EXPECT_TRUE (browser.visibleTileIds().isEmpty());
    EXPECT_TRUE (browser.findSection ("Generators")->isVisible());
    EXPECT_TRUE (browser.findSection ("Mixers")->getToggleState());
    EXPECT_FALSE (childWithId (browser, "moduleSearchClear")->isVisible());

    type (browser, "zzqx");
    EXPECT_FALSE (browser.hasVisibleItems());
}

TEST_F (SidebarBrowser, ASingleClickSelectsAndADoubleClickAdds)
{
    std::vector<Kind> chosen;
    browser.onModuleChosen = [&chosen] (Kind kind) { chosen.push_back (kind); };
    // The handlers are called straight on the tile, in the order JUCE would call them, so the test
    // depends neither on the real pointer nor on double-click timing.
    auto* tile = browser.findTile ("oscillator");
    const auto centre = tile->getLocalBounds().getCentre().toFloat();
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    // The press position and the current position are the same and the dragged flag is false, so
    // the release counts as a click and not as the end of a drag.
    const juce::MouseEvent press (source, centre, juce::ModifierKeys::leftButtonModifier, 1.0f, 0, 0, 0, 0, tile, tile,
                                  juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false);
    tile->mouseDown (press);
    tile->mouseUp (press.withNewPosition (centre));
    EXPECT_EQ (browser.getSelectedModuleId(), "oscillator");
    // Selecting must not report a choice; only the double click below may add to the list.
    EXPECT_TRUE (chosen.empty());
    tile->mouseDoubleClick (press);
    EXPECT_EQ (chosen, std::vector<Kind> ({findModuleDefinitionById ("oscillator")->kind}));
}

TEST_F (SidebarBrowser, TheSearchBoxAndSavedGroupsToolbarSitWhereTheyShould)
{
    EXPECT_EQ (childWithId (browser, "moduleSearchClear")->getBounds(), juce::Rectangle<int> (174, 12, 24, 24));
    const auto folder = test::makeTemporaryFolder ("toolbar");
    browser.setSavedGroupsFolder (folder, nullptr);
    browser.showSavedGroupsView (true);
    struct Case
    {
        const char* id;
        int x;
    };
    // The three buttons on the left are 24 wide with gaps of 4, which gives 9, 37 and 65; the
    // folder button keeps the same margin of 9 at the right edge.
    for (const auto& c : {Case{"savedGroupImport", 9}, Case{"savedGroupExport", 37}, Case{"savedGroupSort", 65},
                          Case{"savedGroupOpenFolder", 181}})
    {
        auto* button = childWithId (browser, c.id);
        ASSERT_NE (button, nullptr) << c.id;
        EXPECT_TRUE (button->isVisible());
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (c.x, 46, 24, 24)) << c.id;
    }
    browser.showSavedGroupsView (false);
    EXPECT_FALSE (childWithId (browser, "savedGroupImport")->isVisible());
}

// A tooltip window polls the pointer for as long as it exists: the saved-groups view has one only
// while the browser shows that view.
TEST_F (SidebarBrowser, TheSavedGroupsTipsExistOnlyWhileTheViewIsVisible)
{
    // Counts direct children only, so the tooltip window must be a child of the browser itself to
    // be seen here.
    const auto tipWindows = [this]
    {
        int count = 0;
        for (auto* child : browser.getChildren())
            count += dynamic_cast<juce::TooltipWindow*> (child) != nullptr ? 1 : 0;
        return count;
    };
    browser.setSavedGroupsFolder (test::makeTemporaryFolder ("tips"), nullptr);
    // JUCE components start out invisible, so the browser has to be shown before the rule about
    // visibility can be tested.
    browser.setVisible (true);
    EXPECT_EQ (tipWindows(), 0);
    browser.showSavedGroupsView (true);
    EXPECT_EQ (tipWindows(), 1);
    // Hiding the whole browser must remove the window although the saved-groups view stays the
    // chosen one; showing the browser again brings it back without another call to
    // showSavedGroupsView.
    browser.setVisible (false);
    EXPECT_EQ (tipWindows(), 0);
    browser.setVisible (true);
    EXPECT_EQ (tipWindows(), 1);
    browser.showSavedGroupsView (false);
    EXPECT_EQ (tipWindows(), 0);
}

TEST_F (SidebarBrowser, EachViewKeepsItsOwnSearchText)
{
    browser.setSavedGroupsFolder (test::makeTemporaryFolder ("views"), nullptr);
    type (browser, "osc");
    browser.showSavedGroupsView (true);
    // The two views share one field, so a switch has to store the text of the view being left and
    // put back the text of the one entered, empty at first.
    EXPECT_EQ (browser.getSearchField().getText(), "");
    type (browser, "kit");
    browser.showSavedGroupsView (false);
    EXPECT_EQ (browser.getSearchField().getText(), "osc");
    browser.showSavedGroupsView (true);
    EXPECT_EQ (browser.getSearchField().getText(), "kit");
}

// ---- The picker -----------------------------------------------------------------------------------

TEST_F (PickerBrowser, CollapsesWhileEmptyAndGrowsWithResults)
{
    // The fixture asked for a height of 520, yet with no search text the browser shrinks to its
    // search row and keeps its width.
    EXPECT_EQ (browser.getHeight(), 44);
    EXPECT_EQ (browser.getWidth(), 600);
    type (browser, "zzqx");
    // A search without results takes a middle height, neither the collapsed 44 nor the full 520.
    EXPECT_EQ (browser.getHeight(), 230);
    type (browser, "o");
    EXPECT_EQ (browser.getHeight(), 520);
    EXPECT_EQ (browser.getColumns(), 3);
    type (browser, "");
    EXPECT_EQ (browser.getHeight(), 44);
    // The picker is built for the effect edition, which offers the audio input that the standalone
    // sidebar leaves out.
    EXPECT_TRUE (browser.findTile ("audioInput") != nullptr);
}

TEST_F (PickerBrowser, ColumnsFollowTheUsableWidth)
{
    struct Case
    {
        int usable, columns;
    };
    // One, two and three columns come out about 171 wide each: 171 / 1, 342 / 2 and 512 / 3, which
    // is 170.67.
    for (const auto& c : {Case{171, 1}, Case{342, 2}, Case{512, 3}})
    {
        // For a usable width of 342 the browser is 371 wide. The size is set before typing because
        // type filters again, even when the text is still "a", and the columns are read after
        // that.
        browser.setSize (c.usable + 24 + 5, 520); // the viewport's margins and its scroll bar
        type (browser, "a");
        EXPECT_EQ (browser.getColumns(), c.columns) << c.usable;
    }
}

TEST_F (PickerBrowser, KeysMoveTheSelectionAndReturnChoosesIt)
{
    // Keys are handed over as if they came from the search field, which has the focus while the
    // user types; the result tells whether the browser consumed the key or leaves it to the field.
    const auto key = [this] (int code)
    { return browser.keyPressed (juce::KeyPress (code), &browser.getSearchField()); };
    EXPECT_TRUE (key (juce::KeyPress::returnKey)); // nothing listed: consumed, nothing chosen
    EXPECT_TRUE (chosen.empty());

    type (browser, "filter");
    const auto ids = browser.visibleTileIds();
    // At three columns, five or more results make sure that a second row exists, so
    // ids[browser.getColumns()] below, index 3, is a valid entry.
    ASSERT_GT (ids.size(), 4);
    EXPECT_EQ (browser.getSelectedModuleId(), ids[0]);
    EXPECT_TRUE (key (juce::KeyPress::downKey));
    // Down moves by a whole row and not by one tile, so the index grows by the number of columns.
    EXPECT_EQ (browser.getSelectedModuleId(), ids[browser.getColumns()]);
    EXPECT_TRUE (key (juce::KeyPress::upKey));
    EXPECT_EQ (browser.getSelectedModuleId(), ids[0]);
    // With text, Left and Right belong to the field.
    EXPECT_FALSE (key (juce::KeyPress::rightKey));
    EXPECT_FALSE (key ('a'));

    EXPECT_TRUE (key (juce::KeyPress::returnKey));
    ASSERT_EQ (chosen.size(), 1u);
    // The selection is back on the first result after Down and Up, so Return must report the kind
    // of that one.
    EXPECT_EQ (chosen[0], findModuleDefinitionById (ids[0])->kind);
}

TEST_F (PickerBrowser, TheBestMatchIsSelectedAndTheTaglineRowIsDrawnUnderTheResults)
{
    type (browser, "control mixer");
    // Results are ordered by how well they match, and the first one is selected without a key
    // press; Return relies on that.
    EXPECT_EQ (browser.visibleTileIds()[0], "cv-mixer");
    EXPECT_EQ (browser.getSelectedModuleId(), "cv-mixer");
    const auto image = paintOf (browser);
    // The separator above the tagline row.
    const juce::Colour background (0xFF1D232B);
    // The expected colour is 0xFF343F4B at alpha 178 of 255 over the background, about (45, 55,
    // 65) against (29, 35, 43). The gap is well above the tolerance of 6, so a missing line would
    // be noticed.
    EXPECT_TRUE (closeTo (image.getPixelAt (300, browser.getHeight() - 30),
                          background.overlaidWith (juce::Colour (0xFF343F4B).withAlpha ((juce::uint8)0xB2))));
    // Two pixels higher there is plain background again, which pins the line's position and shows
    // that no tile reaches that far down.
    EXPECT_TRUE (closeTo (image.getPixelAt (300, browser.getHeight() - 32), background));
}

// ---- Tiles and glyphs ----------------------------------------------------------------------------

TEST (ModuleTiles, ASelectedTileIsTintedAndOutlinedInItsColour)
{
    ModuleBrowser browser (ModuleBrowser::Presentation::sidebar, Edition::standalone);
    browser.setSize (214, 700);
    auto* tile = browser.findTile ("oscillator");
    const auto colour = juce::Colour (tile->definition.colour);
    const juce::Colour background (0xFF1D232B);

    // Painted before the press, so the same tile can be compared without and with its selection.
    const auto plain = paintOf (*tile);
    // Pressing alone selects the tile; no release is needed.
    tile->mouseDown (juce::MouseEvent (
        juce::Desktop::getInstance().getMainMouseSource(), {20.0f, 20.0f}, juce::ModifierKeys::leftButtonModifier, 1.0f,
        0, 0, 0, 0, tile, tile, juce::Time::getCurrentTime(), {20.0f, 20.0f}, juce::Time::getCurrentTime(), 1, false));
    ASSERT_EQ (browser.getSelectedModuleId(), "oscillator");
    const auto selected = paintOf (*tile);

    // Four pixels in from the right edge the tile shows only its ground, clear of the outline and
    // the glyph box, so the tint can be measured there by itself.
    const int y = tile->getHeight() / 2, right = tile->getWidth() - 4;
    EXPECT_TRUE (closeTo (plain.getPixelAt (right, 3), background));
    EXPECT_TRUE (
        closeTo (selected.getPixelAt (right, 3), background.overlaidWith (colour.withAlpha ((juce::uint8)0x14))));
    // The 1.5-wide outline runs along x = 1 and covers three quarters of the pixel there.
    const auto outline = background.overlaidWith (colour.withAlpha ((juce::uint8)0x14))
                             .overlaidWith (colour.withAlpha ((juce::uint8)0xd9).withMultipliedAlpha (0.75f));
    // Edge smoothing varies more than a flat fill, so the tolerance is wider here.
    EXPECT_TRUE (closeTo (selected.getPixelAt (1, y), outline, 16))
        << selected.getPixelAt (1, y).toDisplayString (true) << " " << outline.toDisplayString (true);
    // The glyph box in the tile's colour at its faint alpha.
    EXPECT_TRUE (
        closeTo (plain.getPixelAt (10, 12), background.overlaidWith (colour.withAlpha ((juce::uint8)0x17)), 12));
}

namespace
{
// A 40 x 40 picture painted by `draw`.
juce::Image glyphImage (const std::function<void (juce::Graphics&)>& draw)
{
    // The picture starts fully transparent, so any alpha above zero is ink from the painter.
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

// A kind's browser glyph at (2, 2).
juce::Image glyphOf (Kind kind, juce::uint32 colour = 0xff4fb0e0)
{
    return glyphImage ([&] (juce::Graphics& g) { ModuleBrowser::drawGlyph (g, kind, colour, {2.0f, 2.0f}); });
}

// Exact equality, alpha included, over the area of a. The callers compare 40 x 40 pictures with
// each other, so the sizes agree.
bool sameImages (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (ModuleGlyphs, KindsWithoutAGlyphShowTheFallbackAndSharedRowsDrawAlike)
{
    const auto glyph = [] (Kind kind) { return glyphOf (kind); };
    const auto same = sameImages;
    // The audio input has no glyph of its own and so supplies the fallback picture the others are
    // compared with.
    const auto fallback = glyph (kinds::audioInput);
    EXPECT_TRUE (same (fallback, glyph (kinds::pads)));
    EXPECT_FALSE (same (fallback, glyph (kinds::oscillator)));
    EXPECT_TRUE (same (glyph (kinds::granularFx), glyph (kinds::granularOscillator)));
    EXPECT_TRUE (same (glyph (kinds::bbdEcho), glyph (kinds::digitalDelay)));
    // A kind with its own row must differ from the two that share one; otherwise the equalities
    // above could hold just because everything draws alike.
    EXPECT_FALSE (same (glyph (kinds::tapEcho), glyph (kinds::bbdEcho)));
    // The fallback's centre dot.
    EXPECT_GT (fallback.getPixelAt (20, 20).getAlpha(), 200);

    // Every offered kind draws something inside its box.
    for (const auto& definition : moduleCatalogue())
    {
        // More than 20 of the 1600 pixels must have ink, so a kind added to the catalogue cannot
        // pass with an empty picture.
        const auto image = glyph (definition.kind);
        int inked = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                inked += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        EXPECT_GT (inked, 20) << definition.id;
    }
}

// The ADSR, Host and Cassette glyphs are their modules' own pictures, drawn by the painters the panels
// and the hosting dialogs use, not copies made for the browser.
TEST (ModuleGlyphs, TheAdsrHostAndCassetteShowTheirOwnPainters)
{
    const juce::uint32 colour = 0xff4fb0e0;
    const juce::Point<float> origin{2.0f, 2.0f};
    const auto glyph = [&] (Kind kind) { return glyphOf (kind, colour); };
    const auto same = sameImages;
    const auto paint = glyphImage;
    // Moves the drawing origin to (2, 2) for painters that take coordinates within the glyph's
    // box. The Host painter receives the origin as an argument and therefore goes through paint
    // instead.
    const auto inBox = [&] (const std::function<void (juce::Graphics&)>& draw)
    {
        return glyphImage (
            [&] (juce::Graphics& g)
            {
                g.addTransform (juce::AffineTransform::translation (origin));
                draw (g);
            });
    };

    namespace adsr = positions::adsr::parameter;
    const auto& parameters = findModuleDefinition (kinds::adsrEnvelope, 0, false).parameters;
    // The values come from the catalogue, so a changed default moves the expected curve too and
    // the glyph has to follow it.
    const auto defaultOf = [&parameters] (int i) { return parameters[(size_t)i].defaultValue; };
    EXPECT_TRUE (
        same (glyph (kinds::adsrEnvelope),
              inBox (
                  [&] (juce::Graphics& g)
                  {
                      // Only the sustain is a fixed 0.4 instead of its default; the times and the
                      // curves are the module's own.
                      paintAdsrEnvelope (
                          g, {defaultOf (adsr::attack), defaultOf (adsr::decay), 0.4f, defaultOf (adsr::release)},
                          juce::Colour (colour),
                          {defaultOf (adsr::attackCurve), defaultOf (adsr::decayCurve), defaultOf (adsr::releaseCurve)},
                          {5.0f, 8.0f, 26.0f, 20.0f}, 1.5f, 2.5f, -1.0f);
                  })));
    EXPECT_TRUE (same (glyph (kinds::host),
                       paint ([&] (juce::Graphics& g)
                              { drawHostModuleGlyph (g, juce::Colour (colour), juce::Colour (0xff1d232b), origin); })));
    EXPECT_TRUE (same (
        glyph (kinds::cassette),
        inBox (
            [] (juce::Graphics& g)
            {
                // Keeps the 240 x 151 proportions at a width of 32: the height is about 20.13, and
                // centring it in 32 puts the top at 2 + 5.93 = 7.93.
                const auto height = 32.0f * 151.0f / 240.0f;
                paintCassetteDisplay (g, 1, nullptr, {2.0f, 2.0f + (32.0f - height) / 2.0f}, {32.0f, height}, 0.29f);
            })));
}

// ---- The saved-groups view ---------------------------------------------------------------------

class SavedGroupsView : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the browser, the recorded messages and the
    // answer start afresh every time.
    SavedGroupsView()
    {
        browser.setSize (214, 700);
        browser.showWarningBox = [this] (juce::Component&, const juce::String& title, const juce::String& message,
                                         std::function<void()>) { messages.add (title + ": " + message); };
        // The question is recorded before it is answered, and the action runs inside the call, so
        // its effect can be checked as soon as the browser's method returns.
        browser.showOkCancelBox =
            [this] (juce::Component&, const juce::String& title, const juce::String&, std::function<void()> action)
        {
            questions.add (title);
            if (answerOk)
                action();
        };
    }

    // Writes a group with a single oscillator at the origin and returns its file. The check inside
    // is an EXPECT because GoogleTest's ASSERT macros work only in functions that return void.
    juce::File save (const juce::String& name)
    {
        Patch patch;
        patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f)};
        const auto file = folder.getChildFile (name + savedGroupExtension);
        EXPECT_TRUE (writeXmlViaTemporaryFile (file, *makeSavedGroupElement (patch)).wasOk());
        return file;
    }

    void showAndList()
    {
        browser.setSavedGroupsFolder (folder, nullptr);
        browser.showSavedGroupsView (true);
        waitForListing();
    }

    void waitForListing()
    {
        // Waits up to 250 x 20 ms, about 5 seconds. hasListedOnce covers the moment before the
        // first listing has begun, when isListing alone would end the wait too early. Running out
        // of time is not reported here; the caller's expectations then fail.
        for (int i = 0; i < 250 && (browser.isListing() || !browser.hasListedOnce()); ++i)
            pump (20);
        pump (20);
    }

    // Keeps the browser's row order and skips hidden rows, so it shows the effect of both sorting
    // and searching.
    juce::StringArray rowNames()
    {
        juce::StringArray names;
        for (auto* row : browser.savedGroupRows())
            if (row->isVisible())
                names.add (row->rowName());
        return names;
    }

    const juce::File folder = test::makeTemporaryFolder ("savedgroupsview");
    ModuleBrowser browser{ModuleBrowser::Presentation::sidebar, Edition::effect};
    juce::StringArray messages, questions;
    bool answerOk = true;
};

TEST_F (SavedGroupsView, ListsGroupsInNameOrderWithThumbnailsWhereReadable)
{
    save ("Kit 10");
    save ("Kit 2");
    // An unreadable file with the right extension still gets a row, only without a thumbnail; the
    // dot file below gets no row at all.
    folder.getChildFile ("Broken.tessivane-group").replaceWithText ("<nope");
    folder.getChildFile (".hidden.tessivane-group").replaceWithText ("x");
    showAndList();
    // Numbers in names compare by value: letter by letter "Kit 10" would come before "Kit 2",
    // since 1 sorts before 2.
    EXPECT_EQ (rowNames(), juce::StringArray ({"Broken", "Kit 2", "Kit 10"}));
    auto rows = browser.savedGroupRows();
    EXPECT_FALSE (rows[0]->preview.isValid());
    EXPECT_TRUE (rows[1]->preview.isValid());
    // The thumbnail is the preset rows' picture of the same patch.
    Patch saved;
    saved.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f)};
    const auto expected = ui::drawPatchPreview (saved, 50);
    ASSERT_EQ (rows[1]->preview.getBounds(), expected.getBounds());
    // Every seventh pixel each way is enough to tell two pictures apart, and ASSERT stops at the
    // first difference instead of reporting hundreds.
    for (int y = 0; y < expected.getHeight(); y += 7)
        for (int x = 0; x < expected.getWidth(); x += 7)
            ASSERT_EQ (rows[1]->preview.getPixelAt (x, y), expected.getPixelAt (x, y)) << x << ", " << y;
    EXPECT_EQ (rows[1]->getHeight(), 66);
    EXPECT_EQ (rows[1]->renameButton.getBounds().getX(), rows[1]->getWidth() - 48);

    type (browser, "kit 1");
    // The search ignores case and looks at the name, so "kit 1" keeps "Kit 10" and hides "Kit 2".
    EXPECT_EQ (rowNames(), juce::StringArray ({"Kit 10"}));
}

TEST_F (SavedGroupsView, ClicksSelectRowsAndADoubleClickInserts)
{
    save ("A");
    save ("B");
    showAndList();
    juce::File inserted;
    browser.onInsertSavedGroup = [&inserted] (const juce::File& file) { inserted = file; };
    auto rows = browser.savedGroupRows();
    // Presses and releases at one point and returns the event, so the double click below can pass
    // on the same one.
    const auto click = [] (juce::Component* row, juce::ModifierKeys mods)
    {
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), {100.0f, 30.0f}, mods, 1.0f, 0,
                                      0, 0, 0, row, row, juce::Time::getCurrentTime(), {100.0f, 30.0f},
                                      juce::Time::getCurrentTime(), 1, false);
        row->mouseDown (event);
        row->mouseUp (event);
        return event;
    };
    click (rows[0], juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (browser.getSelectedFiles(), juce::StringArray (rows[0]->file.getFullPathName()));
    // With the command modifier a click adds to the selection; without it the second row would
    // replace the first.
    click (rows[1], juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier);
    EXPECT_EQ (browser.getSelectedFiles().size(), 2);
    EXPECT_TRUE (rows[1]->selected);
    // Space toggles the row it is sent to, here from selected back to unselected.
    EXPECT_TRUE (rows[1]->keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (rows[1]->selected);

    // The argument is evaluated first, so the row gets an ordinary click before the double click,
    // as it would from a real mouse.
    rows[1]->mouseDoubleClick (click (rows[1], juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (inserted, rows[1]->file);
}

TEST_F (SavedGroupsView, DeletingAsksFirstAndRenamingOntoAnotherGroupIsRefused)
{
    const auto a = save ("A");
    save ("B");
    showAndList();
    browser.confirmDeleteSavedGroup (a);
    EXPECT_EQ (questions, juce::StringArray ("Delete Saved Group"));
    EXPECT_FALSE (a.exists());
    waitForListing();
    // The first wait can return at once, because a listing has already been completed and a new
    // one may not have begun. This pause gives it time to start, and the second wait sees it
    // through.
    pump (100);
    waitForListing();
    EXPECT_EQ (rowNames(), juce::StringArray ("B"));
}

TEST_F (SavedGroupsView, ExportAndImportGoThroughTheChooser)
{
    const auto source = save ("My Kit");
    showAndList();
    const auto elsewhere = test::makeTemporaryFolder ("export");
    // The chosen name has no extension; the export has to add it, as the check for
    // Out.tessivane-group shows.
    juce::Array<juce::URL> answer{juce::URL (elsewhere.getChildFile ("Out"))};
    // Captures the answer by reference, so assigning new files to it later changes what the import
    // receives. It calls back at once, which is why the exported file can be checked right after
    // the call.
    browser.chooseFiles = [&answer] (const juce::String&, const juce::File&, const juce::String&, int,
                                     std::function<void (juce::Array<juce::URL>)> done) { done (answer); };
    browser.exportSavedGroup (source);
    EXPECT_TRUE (elsewhere.getChildFile ("Out.tessivane-group").existsAsFile());
    pump (30);

    // The extension is in capitals on purpose: the import must accept it and store the group under
    // the usual lower-case one.
    const auto incoming = elsewhere.getChildFile ("Their Kit.TESSIVANE-GROUP");
    ASSERT_TRUE (source.copyFileTo (incoming));
    // Larger than the patch reader reads: refused by its size, before a byte of it is read.
    const auto huge = elsewhere.getChildFile ("Huge.tessivane-group");
    ASSERT_TRUE (huge.create());
    // Extending an empty file gives it a length one byte over the limit without writing that much
    // data.
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), maximumSavedGroupBytes + 1), 0);
    answer = {juce::URL (incoming), juce::URL (elsewhere.getChildFile ("missing.tessivane-group")), juce::URL (huge)};
    browser.importSavedGroups();
    // Read and written off the message thread, reported when done.
    EXPECT_TRUE (browser.isImportingSavedGroups());
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    // Short turns let the import's completion arrive soon after it is posted, and the deadline of
    // 30 seconds keeps a stuck import from hanging the run.
    while (browser.isImportingSavedGroups() && juce::Time::getMillisecondCounter() < deadline)
        pump (2);
    EXPECT_TRUE (folder.getChildFile ("Their Kit.tessivane-group").existsAsFile());
    // Both refusals come in a single message, and neither stops the good file from being imported.
    ASSERT_EQ (messages.size(), 1);
    EXPECT_TRUE (messages[0].contains ("missing.tessivane-group - Could not open the saved group."));
    EXPECT_TRUE (messages[0].contains ("Huge.tessivane-group - The saved group is too large."));
    EXPECT_FALSE (folder.getChildFile ("Huge.tessivane-group").exists());
}
} // namespace tessivane::module_browser_test
