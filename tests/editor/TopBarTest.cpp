// The top bar: where its controls sit, the tempo field, what its buttons do, the preset save
// defaults and deleting a preset to the Trash.
#include "EditorFixture.h"

#include "presetlibrary/PresetFiles.h"
#include "settings/UserTrash.h"
#include "support/PluginWindowProbe.h"
#include "ui/editor/PresetFileActions.h"
#include "ui/editor/TopBarLinkIcons.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace top_bar_test
{
using namespace tessivane;
using namespace tessivane::editor;

namespace
{
// Delivers what the message queue holds, such as change messages and the clicks that
// triggerClick() posts. Without it a test would still see the state from before them.
void pump (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Sets the design width explicitly, since the expected coordinates in these tests hold for that
// width only. The window belongs to the fixture, which must outlive the returned reference.
TessivanePluginWindow& windowAt1320 (test::EditorFixture& fixture)
{
    fixture.openEditor();
    auto& window = fixture.window();
    window.setSize (tessivane::editor::pluginWindow::topBarDesignWidth, 800);
    return window;
}
} // namespace

TEST (TopBar, ControlsSitAtTheirDesignPlaces)
{
    for (const auto edition : {Edition::effect, Edition::standalone})
    {
        SCOPED_TRACE ((int)edition);
        test::EditorFixture fixture (edition);
        auto& window = windowAt1320 (fixture);
        using R = juce::Rectangle<int>;
        // The standalone's preset group keeps clear of its tempo plate: 417 at the design width.
        const int dx = edition == Edition::standalone ? 417 - 478 : 0;
        // With dx at 0 the group spans x 478 to 800; in the standalone dx is -61 and it spans 417
        // to 739. Its members take the same dx, so the group moves as one piece.
        EXPECT_EQ (probe (window).presetGroupBox().getBounds(), R (478 + dx, 8, 322, 29));
        EXPECT_EQ (probe (window).presetSelector().getBounds(), R (501 + dx, 9, 202, 25));
        EXPECT_EQ (probe (window).previousPresetButton().getBounds(), R (480 + dx, 9, 21, 12));
        EXPECT_EQ (probe (window).nextPresetButton().getBounds(), R (480 + dx, 23, 21, 12));
        EXPECT_EQ (probe (window).savePresetButton().getBounds(), R (704 + dx, 9, 31, 25));
        EXPECT_EQ (probe (window).deletePresetButton().getX(), 736 + dx);
        EXPECT_EQ (probe (window).randomizeButton().getX(), 768 + dx);
        // From here on the places are the same in both editions, so no dx: these controls hang on
        // the right edge of the window.
        EXPECT_EQ (probe (window).voicesButton().getBounds(), R (1038, 8, 108, 29));
        EXPECT_EQ (probe (window).undoButton().getBounds(), R (1159, 10, 24, 24));
        EXPECT_EQ (probe (window).redoButton().getBounds(), R (1189, 10, 24, 24));
        EXPECT_EQ (probe (window).newsButton().getBounds(), R (1219, 12, 20, 20));
        // The badge overlaps the news button on purpose of the layout: the button ends at 1239 and
        // the badge starts at 1231, which is 72 px right of the undo button.
        EXPECT_EQ (probe (window).newsCountBadge().getBounds(), R (1231, 9, 11, 16));
        EXPECT_EQ (probe (window).settingsButton().getBounds(), R (1249, 12, 20, 20));
        EXPECT_EQ (probe (window).bypassButton().getBounds(), R (1279, 12, 20, 20));
        EXPECT_EQ (probe (window).settingsButton().getName(), "moreButton");
        if (edition == Edition::standalone)
        {
            // The transport ends at 908, the tempo control runs from 916 to 1030, and the voices
            // button starts at 1038, so the gaps are 8 px. In the effect, which has no tempo
            // control, the transport itself ends at 1030.
            EXPECT_EQ (probe (window).transportButton().getBounds(), R (848, 8, 60, 29));
            ASSERT_NE (probe (window).tempoControl(), nullptr);
            EXPECT_EQ (probe (window).tempoControl()->getBounds(), R (916, 8, 114, 29));
            EXPECT_FALSE (probe (window).productSuffixLabel().isVisible());
        }
        else
        {
            EXPECT_EQ (probe (window).transportButton().getBounds(), R (970, 8, 60, 29));
            EXPECT_EQ (probe (window).tempoControl(), nullptr);
            EXPECT_EQ (probe (window).productSuffixLabel().getText(), "FX");
            EXPECT_TRUE (probe (window).productSuffixLabel().isVisible());
        }

        // A wider window moves the right-hand group by the difference and keeps the preset group centred;
        // the standalone's stays 330 px left of its transport when that is further left than centred.
        struct Width
        {
            int width, undoX, effectPresetX, standalonePresetX;
        };
        // At 1520 the window is 200 px wider: undo moves by 200 to 1359 and the centred preset
        // group by 100 to 578. At 1000 the standalone's transport is at 528, and 528 - 330 = 198
        // is further left than the centred 257, so 198 wins. The last entry returns to the design
        // width to show that earlier sizes leave no trace.
        for (const auto& [width, undoX, effectPresetX, standalonePresetX] :
             {Width{1520, 1359, 578, 517}, Width{1000, 839, 318, 198}, Width{1320, 1159, 478, 417}})
        {
            SCOPED_TRACE (width);
            window.setSize (width, 800);
            EXPECT_EQ (probe (window).undoButton().getX(), undoX);
            EXPECT_EQ (probe (window).newsCountBadge().getX(), undoX + 72);
            const int presetX = edition == Edition::standalone ? standalonePresetX : effectPresetX;
            EXPECT_EQ (probe (window).presetGroupBox().getX(), presetX);
            EXPECT_EQ (probe (window).savePresetButton().getX(), presetX + 226);
            if (probe (window).tempoControl() != nullptr)
            {
                // Height, width and y come from the tempo group box; only x is worked out here, 8
                // px after the transport, so the check holds at each of the widths.
                EXPECT_EQ (
                    probe (window).tempoControl()->getBounds(),
                    probe (window).tempoGroupBox().getBounds().withX (probe (window).transportButton().getRight() + 8));
            }
        }
    }
}

TEST (TopBar, EveryIconButtonNamesItsActionInItsTooltip)
{
    test::EditorFixture fixture;
    auto& window = windowAt1320 (fixture);
    // An assertion and not an expectation, because the loop below dereferences the tooltip window.
    ASSERT_NE (probe (window).tooltips(), nullptr);
    const std::pair<velmor::VelmorButton*, const char*> buttons[] = {
        {&probe (window).previousPresetButton(), "Prev Preset"},
        {&probe (window).nextPresetButton(), "Next Preset"},
        {&probe (window).savePresetButton(), "Save Preset"},
        {&probe (window).deletePresetButton(), "Delete Preset"},
        {&probe (window).randomizeButton(), "Randomize Patch"},
        {&probe (window).undoButton(), "Undo"},
        {&probe (window).redoButton(), "Redo"},
        {&probe (window).newsButton(), "Notifications"},
        {&probe (window).settingsButton(), "Settings"},
    };
    for (const auto& [button, tip] : buttons)
    {
        // Three separate things have to agree: the window's tooltip object accepts the button, the
        // button's tip has the text, and so does its title, which the glyph tests below also use
        // to tell buttons apart.
        EXPECT_TRUE (probe (window).tooltips()->showsTipOf (*button));
        EXPECT_EQ (button->getTooltip(), tip);
        EXPECT_EQ (button->getTitle(), tip);
    }
    // The workspace toolbar's tips show through the same window; the canvas and the module browser
    // show their own.
    EXPECT_TRUE (probe (window).tooltips()->showsTipOf (probe (window).fitButton()));
    EXPECT_FALSE (probe (window).tooltips()->showsTipOf (window.getCanvas()));
    EXPECT_FALSE (probe (window).tooltips()->showsTipOf (probe (window).moduleBrowser().getSearchField()));
    // Its tooltip window sits in the window while the pointer is over such a control
    // (EditorWindow.TooltipWindowsExistOnlyWhileThePointerIsOverTheirArea).
}

namespace
{
// The scale is a transform on the graphics context, so the button draws its shapes at the target
// resolution instead of having a finished picture enlarged. The image starts transparent, which
// lets measureEdges() tell the plate from what lies outside it.
juce::Image paintAtScale (juce::Component& button, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float)button.getWidth() * scale),
                       juce::roundToInt ((float)button.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    button.paintEntireComponent (g, false);
    return image;
}

// How a glyph's edges look: the brightness range inside the plate and the steepest step between two
// neighbouring pixels.
struct Edges
{
    // Both are differences of perceived brightness, which runs from 0 to 1.
    float range = 0.0f, steepest = 0.0f;
};

// Takes two passes over the fully opaque pixels, first for the range and then for the steepest
// step. An image without such a pixel keeps the starting values and gives a range of -1, which the
// caller's lower bound rejects.
Edges measureEdges (const juce::Image& image)
{
    float darkest = 1.0f, brightest = 0.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto here = image.getPixelAt (x, y); here.getAlpha() == 0xff)
            {
                darkest = std::min (darkest, here.getPerceivedBrightness());
                brightest = std::max (brightest, here.getPerceivedBrightness());
            }
    Edges edges;
    edges.range = brightest - darkest;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto here = image.getPixelAt (x, y);
            if (here.getAlpha() < 0xff)
                continue; // the plate's rounded edge
            // Only the right-hand neighbour is compared, so a glyph needs an upright or slanting
            // edge to score; a step between two rows does not count. Both pixels must be opaque,
            // or the plate's own border would pass for a sharp edge.
            if (x + 1 < image.getWidth())
                if (const auto next = image.getPixelAt (x + 1, y); next.getAlpha() == 0xff)
                    edges.steepest = std::max (
                        edges.steepest, std::abs (here.getPerceivedBrightness() - next.getPerceivedBrightness()));
        }
    return edges;
}

// The shared list for the glyph tests: a button added here is checked for sharpness and for being
// distinct from the rest. The pointers are valid as long as the window is.
std::vector<velmor::VelmorButton*> glyphButtons (TessivanePluginWindow& window)
{
    return {&probe (window).previousPresetButton(), &probe (window).nextPresetButton(),
            &probe (window).savePresetButton(),     &probe (window).deletePresetButton(),
            &probe (window).randomizeButton(),      &probe (window).undoButton(),
            &probe (window).redoButton(),           &probe (window).newsButton(),
            &probe (window).settingsButton(),       &probe (window).bypassButton()};
}
} // namespace

// At every scale of the window the icons keep sharp edges: somewhere across each glyph's strokes a
// single pixel step spans most of the way from the plate to the glyph, where a picture made for another
// scale blurs every edge over several pixels.
TEST (TopBar, IconsStaySharpAtEveryWindowScale)
{
    test::EditorFixture fixture;
    auto& window = windowAt1320 (fixture);
    // The scale 1.25 is the one that does not map whole pixels to whole pixels; a 21 px wide
    // button becomes 26 px after rounding.
    for (const float scale : {1.0f, 1.25f, 2.0f, 3.0f, 4.0f})
        for (auto* button : glyphButtons (window))
        {
            SCOPED_TRACE (button->getTitle().toStdString() + " at " + juce::String (scale).toStdString());
            // A disabled button (undo with nothing to undo) fades its glyph; its edges are measured lit.
            const bool wasEnabled = button->isEnabled();
            button->setEnabled (true);
            const auto edges = measureEdges (paintAtScale (*button, scale));
            // Restored before the assertions, since a failing ASSERT leaves the test at once.
            button->setEnabled (wasEnabled);
            // Guards the next check as well: with a range of -1 the bound there would be -0.6, and
            // a steepest step of 0 would pass it. With a range of 0.7, a single step has to exceed
            // 0.42.
            ASSERT_GT (edges.range, 0.2f);
            EXPECT_GT (edges.steepest, 0.6f * edges.range) << "steepest step " << edges.steepest;
        }
}

// Each glyph is its own picture: painted to one size, any two differ in at least a quarter of the ink of the
// lighter one.
TEST (TopBar, EveryIconShowsItsOwnGlyph)
{
    test::EditorFixture fixture;
    auto& window = windowAt1320 (fixture);
    constexpr int side = 64;
    struct Ink
    {
        // One glyph reduced to lit and unlit pixels, stored row by row, with the number of lit
        // ones kept for the comparison.
        juce::String title;
        std::vector<bool> pixels;
        int count = 0;
    };
    std::vector<Ink> inks;
    for (auto* button : glyphButtons (window))
    {
        SCOPED_TRACE (button->getTitle().toStdString());
        juce::Image image (juce::Image::ARGB, side, side, true);
        {
            juce::Graphics g (image);
            // Scales by the longer side so that the whole button fits the square: a 21 by 12
            // button is enlarged about 3.05 times and leaves the lower part of the image empty. A
            // common image size lets pixels be compared by index.
            const float scale = (float)side / (float)std::max (button->getWidth(), button->getHeight());
            g.addTransform (juce::AffineTransform::scale (scale));
            button->paintEntireComponent (g, false);
        }
        std::vector<bool> ink ((size_t)(side * side));
        int inked = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                // Pixels the button does not cover stay transparent black and count as unlit, so
                // the empty part of the square adds no ink.
                const bool bright = image.getPixelAt (x, y).getPerceivedBrightness() > 0.45f;
                ink[(size_t)(y * side + x)] = bright;
                inked += bright ? 1 : 0;
            }
        // More than 102 of the 4096 pixels must be lit. Without this, a blank glyph would make the
        // limit in the comparison below 0.
        EXPECT_GT (inked, side * side / 40);
        for (const auto& other : inks)
        {
            int differing = 0;
            // Counts pixels lit in one glyph only, whichever of the two it is. If the lighter
            // glyph has 400 lit pixels, more than 100 must differ.
            for (size_t i = 0; i < ink.size(); ++i)
                differing += ink[i] != other.pixels[i] ? 1 : 0;
            EXPECT_GT (differing, std::min (inked, other.count) / 4) << "like " << other.title;
        }
        inks.push_back ({button->getTitle(), std::move (ink), inked});
    }
}

namespace
{
// The glyph's ink at the size the window shows it (lit, as in the other glyph tests): the pixels
// brighter than halfway between the plate and the ink colour.
struct InkAtSize
{
    // Unlike the 64 px squares above, these images keep the size of their button, so width and
    // height have to be stored to know which glyphs may be compared by index. inkAtSize() fills
    // the fields by position, so their order matters.
    juce::String title;
    int width = 0, height = 0;
    std::vector<bool> pixels;
    int count = 0;
    juce::Rectangle<int> bounds; // the ink's bounding box
};

// The button is enabled just for painting and put back right after, because a disabled one fades
// its glyph and its strokes could drop below the brightness limit.
InkAtSize inkAtSize (velmor::VelmorButton& button, float scale)
{
    const bool wasEnabled = button.isEnabled();
    button.setEnabled (true);
    const auto image = paintAtScale (button, scale);
    button.setEnabled (wasEnabled);
    InkAtSize ink{button.getTitle(), image.getWidth(), image.getHeight(), {}, 0, {}};
    ink.pixels.resize ((size_t)(ink.width * ink.height));
    // The box starts inside out, so the first lit pixel sets all four sides. If no pixel is lit,
    // right stays at -1 and the bounds stay empty, which the caller checks before dividing by
    // their area.
    int left = ink.width, top = ink.height, right = -1, bottom = -1;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() > 0.45f)
            {
                ink.pixels[(size_t)(y * ink.width + x)] = true;
                ++ink.count;
                left = std::min (left, x), right = std::max (right, x);
                top = std::min (top, y), bottom = std::max (bottom, y);
            }
    // Right and bottom are the last lit pixels themselves, hence the + 1: lit columns 3 to 9 give
    // a width of 7.
    if (right >= left)
        ink.bounds = {left, top, right - left + 1, bottom - top + 1};
    return ink;
}
} // namespace

// At the size the window shows them (and a little larger), the icons read as drawings: no glyph's
// strokes run together into a lit block, the glyphs of one size (the two preset steps; save, delete and
// randomise; undo and redo; settings, bypass and news) differ from each other in at least a third of the
// lighter one's ink, and the two pairs that are mirror images (the preset steps, undo and redo) in at
// least two thirds: an arch with a small head at one end reads the same either way round.
TEST (TopBar, IconsReadApartAtTheirOwnSize)
{
    test::EditorFixture fixture;
    auto& window = windowAt1320 (fixture);
    // Tells by title whether two glyphs are the two halves of a mirrored pair, in either order,
    // since the caller's order depends on the list of buttons. This relies on the titles being
    // different from each other.
    const auto mirrors = [&window] (const juce::String& a, const juce::String& b)
    {
        const auto pair = [&] (const velmor::VelmorButton& one, const velmor::VelmorButton& other)
        { return (a == one.getTitle() && b == other.getTitle()) || (b == one.getTitle() && a == other.getTitle()); };
        return pair (probe (window).previousPresetButton(), probe (window).nextPresetButton()) ||
               pair (probe (window).undoButton(), probe (window).redoButton());
    };
    for (const float scale : {1.0f, 1.25f})
    {
        // Starts empty for each scale, so glyphs are compared only with others painted at the same
        // scale.
        std::vector<InkAtSize> inks;
        for (auto* button : glyphButtons (window))
        {
            SCOPED_TRACE (button->getTitle().toStdString() + " at " + juce::String (scale).toStdString());
            auto ink = inkAtSize (*button, scale);
            ASSERT_FALSE (ink.bounds.isEmpty());
            // The share is taken of the ink's own box and not of the button, so a small solid
            // block is caught too. In a 12 by 12 box at most 115 of the 144 pixels may be lit.
            const auto share = (float)ink.count / (float)(ink.bounds.getWidth() * ink.bounds.getHeight());
            EXPECT_LT (share, 0.8f) << ink.count << " lit pixels in " << ink.bounds.toString();
            for (const auto& other : inks)
            {
                // Pixel indexes match only between images of equal width and height. This is what
                // sorts the glyphs into the size groups; the 21 by 12 preset steps are never
                // compared with the 24 by 24 undo button.
                if (other.width != ink.width || other.height != ink.height)
                    continue;
                int differing = 0;
                for (size_t i = 0; i < ink.pixels.size(); ++i)
                    differing += ink.pixels[i] != other.pixels[i] ? 1 : 0;
                const int lighter = std::min (ink.count, other.count);
                // With 60 lit pixels in the lighter glyph, a mirrored pair must differ in more
                // than 40 pixels and other glyphs in more than 20.
                EXPECT_GT (differing, mirrors (ink.title, other.title) ? lighter * 2 / 3 : lighter / 3)
                    << "like " << other.title;
            }
            inks.push_back (std::move (ink));
        }
    }
}

TEST (TopBar, ButtonsActWhenPressed)
{
    test::EditorFixture fixture;
    auto& window = windowAt1320 (fixture);
    auto& document = fixture.processor->getDocument();
    // Calls mouseDown() directly, so what the button does on the press is finished when the call
    // returns; no mouse release follows.
    const auto press = [] (velmor::VelmorButton& button) { button.mouseDown (test::mouseEventAt (button)); };

    // Compared as a difference, so the test does not depend on how many undo steps a fresh
    // document starts with. Randomizing must add exactly one, whatever number of values it
    // changes.
    const auto undoBefore = document.undoDepth();
    press (probe (window).randomizeButton());
    EXPECT_EQ (document.undoDepth(), undoBefore + 1);
    pump(); // the buttons follow the document's change message
    press (probe (window).undoButton());
    EXPECT_EQ (document.undoDepth(), undoBefore);

    // The steps are summed: two presses of next and one of previous give 1 + 1 - 1 = 1, which
    // checks the direction of both buttons at once.
    int steps = 0, saves = 0, settings = 0;
    // The window's own handlers are replaced, so no preset is loaded and no form or panel opens.
    // The replacements refer to locals and are only meant to be called within this test.
    probe (window).presetSelector().onStep = [&] (int step) { steps += step; };
    probe (window).openPresetSaveForm() = [&] { ++saves; };
    probe (window).toggleSettingsPanel() = [&] { ++settings; };
    press (probe (window).nextPresetButton());
    press (probe (window).nextPresetButton());
    press (probe (window).previousPresetButton());
    press (probe (window).savePresetButton());
    press (probe (window).settingsButton());
    EXPECT_EQ (steps, 1);
    EXPECT_EQ (saves, 1);
    EXPECT_EQ (settings, 1);

    // The news: the placeholder row when nothing was fetched, and the badge goes to 0.
    probe (window).newsCountBadge().count = 3;
    press (probe (window).newsButton());
    EXPECT_EQ (probe (window).newsCountBadge().count, 0);
    // The list is not empty without news: the placeholder takes one entry.
    ASSERT_EQ (probe (window).notificationWindow().list.entries.size(), 1);
    EXPECT_TRUE (probe (window).notificationWindow().isVisible());
    juce::Array<velmor::NotificationItem> news;
    for (int i = 0; i < 4; ++i)
        news.add ({"Title", "Text", "", "news"});
    // There is no pump between publishing and the press, so the press itself has to fetch the new
    // items. They replace the placeholder, giving 4 entries and not 5.
    fixture.processor->getNews().publishItems (std::move (news));
    press (probe (window).newsButton());
    EXPECT_EQ (probe (window).notificationWindow().list.entries.size(), 4);
    EXPECT_EQ (probe (window).notificationWindow().panelHeight, 130);

    // Bypass writes the button's new state to the parameter.
    auto& bypass = fixture.processor->getBypassParameter();
    // The state is read first and its opposite expected, so the test holds whichever way the
    // parameter starts. The parameter and the button are checked separately because either could
    // change without the other.
    const bool wasOn = bypass.getValue() > 0.5f;
    press (probe (window).bypassButton());
    EXPECT_EQ (bypass.getValue() > 0.5f, !wasOn);
    EXPECT_EQ (probe (window).bypassButton().getToggleState(), !wasOn);

    // The logo's menu opens the maker's pages through the window's seam.
    juce::StringArray opened;
    // Records the address instead of opening a browser on the machine that runs the test.
    probe (window).openWebPage() = [&] (const juce::URL& url) { opened.add (url.toString (false)); };
    int items = 0;
    // Entries without an action, such as separators, are passed over. Counting the items and the
    // recorded pages separately shows an action that opens nothing.
    for (juce::PopupMenu::MenuItemIterator it (probe (window).linksMenu()); it.next();)
        if (auto action = it.getItem().action)
        {
            EXPECT_NE (it.getItem().image, nullptr) << it.getItem().text;
            action();
            ++items;
        }
    EXPECT_EQ (items, 6);
    EXPECT_EQ (opened.size(), 6);
}

// Draws each icon into its own 48 by 48 image and checks the colour, the amount of ink and the
// difference from the icons before it.
TEST (TopBar, LinkIconsAreDistinctPicturesInTheMenuTextColour)
{
    std::vector<juce::Image> pictures;
    for (int index = 0; index < 6; ++index)
    {
        SCOPED_TRACE (index);
        auto icon = makeLinkIcon (index);
        ASSERT_NE (icon, nullptr);
        juce::Image image (juce::Image::ARGB, 48, 48, true);
        {
            juce::Graphics g (image);
            icon->drawWithin (g, {0.0f, 0.0f, 48.0f, 48.0f}, juce::RectanglePlacement::centred, 1.0f);
        }
        int opaque = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() == 0xff)
                {
                    ++opaque;
                    // Only fully opaque pixels are held to the exact colour. The soft pixels at
                    // the edges have partial alpha and their colour can be off by rounding.
                    EXPECT_EQ (pixel.getARGB(), linkIconColour);
                }
        EXPECT_GT (opaque, 150);
        EXPECT_LT (opaque, 48 * 48 * 3 / 4); // a glyph with holes, not a filled square
        for (const auto& other : pictures)
        {
            int differing = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    differing += other.getPixelAt (x, y) != image.getPixelAt (x, y) ? 1 : 0;
            // The images have the same size and are compared by full colour, so pixels that differ
            // only in alpha count as well. More than 100 of 2304 must differ.
            EXPECT_GT (differing, 100);
        }
        // Copying an image shares its pixels. That does no harm to the comparison, since each turn
        // of the loop draws into a new image.
        pictures.push_back (image);
    }
    // The first index past the six icons gives no drawable and must not wrap round to an earlier
    // icon.
    EXPECT_EQ (makeLinkIcon (6), nullptr);
}

TEST (TempoField, TypedAndSteppedTemposAreClampedAndKept)
{
    // Stands in for the owner of the tempo: the callback limits the value to 20 to 300 and returns
    // what it kept, and the control has to show that returned value and not the typed one.
    std::vector<double> stored;
    ui::TopBarTempoControl tempo (120.0,
                                  [&] (double bpm)
                                  {
                                      stored.push_back (std::clamp (bpm, 20.0, 300.0));
                                      return stored.back();
                                  });
    tempo.setSize (114, 29);
    // The parts fill the 114 px with a margin of 2: the minus button ends at 22, the field at 64,
    // the label runs from 68 to 92 and the plus button ends at 112.
    EXPECT_EQ (tempo.decreaseButton.getBounds(), juce::Rectangle<int> (2, 2, 20, 25));
    EXPECT_EQ (tempo.field.getBounds(), juce::Rectangle<int> (22, 2, 42, 25));
    EXPECT_EQ (tempo.labelArea, juce::Rectangle<int> (68, 2, 24, 25));
    EXPECT_EQ (tempo.increaseButton.getBounds(), juce::Rectangle<int> (92, 2, 20, 25));

    struct Case
    {
        const char* typed;
        const char* shown;
    };
    // The cases share one control, so their order matters. The third leaves 120.5 as the tempo,
    // and the last two, which are not numbers, must bring that value back. The third also shows
    // that a trailing zero is dropped.
    const Case cases[] = {{"400", "300"}, {"12.5", "20"}, {"120.50", "120.5"}, {"1.2.3", "120.5"}, {".", "120.5"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Passing false sets the text without a change message, so nothing but the explicit commit
        // below acts on it.
        tempo.field.setText (c.typed, false);
        tempo.commitTypedTempo();
        EXPECT_EQ (tempo.field.getText(), c.shown);
    }

    // Stepping commits what was typed first, then steps from it; at the limit nothing changes.
    tempo.field.setText ("299", false);
    // The typed 299 is committed first and then raised by 1 to 300. Stepping from the old tempo
    // would have shown 121.5 instead.
    tempo.stepTempo (1.0);
    EXPECT_EQ (tempo.field.getText(), "300");
    // The click is posted to the message queue and not carried out here, so the pump must come
    // before the tempo is read.
    tempo.increaseButton.triggerClick();
    pump();
    EXPECT_EQ (tempo.getTempo(), 300.0);
    tempo.decreaseButton.triggerClick();
    pump();
    EXPECT_EQ (tempo.field.getText(), "299");
}

TEST (TempoField, TheStandaloneWindowStoresItsTempo)
{
    test::EditorFixture fixture (Edition::standalone);
    auto& window = windowAt1320 (fixture);
    ASSERT_NE (probe (window).tempoControl(), nullptr);
    // The text 500 goes through the real window this time, so the limit of 300 comes from the
    // callback the window gave the control. Both the processor and the field must end up with it.
    probe (window).tempoControl()->field.setText ("500", false);
    probe (window).tempoControl()->commitTypedTempo();
    EXPECT_EQ (fixture.processor->getStandaloneTempo(), 300.0);
    EXPECT_EQ (probe (window).tempoControl()->field.getText(), "300");
}

TEST (PresetSave, DefaultsComeFromWhereTheCurrentPresetLies)
{
    // The test creates none of these files, so the defaults have to come from the paths alone.
    const juce::File root ("/presets");
    struct Case
    {
        juce::String path;
        const char *bank, *category, *name;
    };
    // The first folder below the root is the bank and the second the category. A file right in the
    // root falls back to User, and so does one in Factory, which keeps its category. A file
    // outside the root gives only its name, and no file at all gives the placeholder name.
    const Case cases[] = {
        {"/presets/Bass/Plucks/A.ovp", "Bass", "Plucks", "A"},
        {"/presets/Bass/A.ovp", "Bass", "", "A"},
        {"/presets/A.ovp", "User", "", "A"},
        {"/presets/Factory/Leads/B.ovp", "User", "Leads", "B"},
        {"/home/me/Desktop/C.ovp", "User", "", "C"},
        {"", "User", "", "Custom Preset"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        // An empty path becomes a default File, which stands for having no preset.
        const auto defaults = presetSaveDefaults (c.path.isEmpty() ? juce::File() : juce::File (c.path), root);
        EXPECT_EQ (defaults.bank, c.bank);
        EXPECT_EQ (defaults.category, c.category);
        EXPECT_EQ (defaults.name, c.name);
    }

    // The reserved name is refused both as bank and as category, and in any of the two spellings
    // tried, so the comparison ignores case.
    for (const auto& [bank, category] : {std::pair{"saved groups", ""}, std::pair{"User", "SAVED GROUPS"}})
        EXPECT_EQ (checkPresetSaveFolders (bank, category).getErrorMessage(),
                   "Saved Groups is reserved for module selections.");
    for (const auto& [bank, category] : {std::pair{".velmor-Mine", ""}, std::pair{"User", ".velmor-x"}})
        EXPECT_EQ (checkPresetSaveFolders (bank, category).getErrorMessage(),
                   "Names starting with \".velmor-\" are reserved for the library's own files.");
    // Only the whole reserved name is refused; a category that merely contains one of its words is
    // fine.
    EXPECT_TRUE (checkPresetSaveFolders ("Bass", "Groups").wasOk());

    test::ScopedUserFolders user ("banks");
    const auto folder = user.root.getChildFile ("presets");
    for (const auto* name : {"Pads", "Saved Groups", "saved groups", "factory", "Bass"})
        folder.getChildFile (name).createDirectory();
    // User comes first although no such folder was made, and the lower-case factory folder does
    // not appear as a second entry beside Factory. Both spellings of Saved Groups are left out and
    // the rest is sorted.
    EXPECT_EQ (presetSaveBanks (folder).joinIntoString (","), "User,Factory,Bass,Pads");
}

namespace
{
// The order of the members matters: the window is opened from the fixture and the root is read
// from the window, so each needs the one declared before it.
struct PresetDelete : ::testing::Test
{
    test::EditorFixture fixture;
    TessivanePluginWindow& window = windowAt1320 (fixture);
    juce::File root = probe (window).presetsFolder();
    juce::StringArray errors;
    // Holds the answer to the confirmation question. A test calls it to press OK at a moment of
    // its choosing, which lets it change the file in between; while it is empty, no question has
    // been asked.
    std::function<void()> pendingOk;
    juce::String question;

    void SetUp() override
    {
        // Message boxes and questions are replaced before the test body runs, so nothing waits for
        // a user. Only the text of a message is kept, not its title.
        probe (window).showMessage() = [this] (const juce::String&, const juce::String& text) { errors.add (text); };
        probe (window).askToConfirm() =
            [this] (const juce::String&, const juce::String& text, std::function<void()> onOk)
        {
            question = text;
            pendingOk = std::move (onOk);
        };
    }

    // Makes a real file with its parent folders, as deletion looks at the disk. The content is a
    // bare element, enough for tests that never load the preset.
    juce::File preset (const juce::String& relative)
    {
        auto file = root.getChildFile (relative);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<Patch/>");
        return file;
    }

    // The preset the browser (and so the preset box) holds as current.
    void select (const juce::String& path) { probe (window).presetBrowser().setCurrentPreset (path); }

    // Looks by file name only, so it cannot tell two files of the same name from different folders
    // apart.
    bool inTrash (const juce::File& file) const
    {
        return userTrashFolder().getChildFile ("files").getChildFile (file.getFileName()).existsAsFile();
    }
};
} // namespace

TEST_F (PresetDelete, RefusesAnythingOutsideTheEditableLibrary)
{
    const auto outside = fixture.user.root.getChildFile ("elsewhere/X.ovp");
    outside.getParentDirectory().createDirectory();
    outside.replaceWithText ("<Patch/>");
    const auto wrongExtension = preset ("Bank/notes.txt");
    root.getChildFile ("Bank/Folder.ovp").createDirectory();
    const auto linkedFolder = root.getChildFile ("Linked");
    // The linked folder lies inside the library by its path but leads out of it. Deleting through
    // it would reach the file outside, so the path has to be resolved before it is judged.
    ASSERT_EQ (::symlink (outside.getParentDirectory().getFullPathName().toRawUTF8(),
                          linkedFolder.getFullPathName().toRawUTF8()),
               0);
    // In order: a file outside the library, a wrong extension, a folder with the right extension,
    // a file reached through the link, no path, and a relative path. Each breaks a different
    // condition, so none of them can stand for another.
    const juce::String paths[] = {outside.getFullPathName(),
                                  wrongExtension.getFullPathName(),
                                  root.getChildFile ("Bank/Folder.ovp").getFullPathName(),
                                  linkedFolder.getChildFile ("X.ovp").getFullPathName(),
                                  "",
                                  "Bank/A.ovp"};
    for (const auto& path : paths)
    {
        SCOPED_TRACE (path);
        // Cleared for each path, so the comparison below also proves that exactly one message was
        // shown for it.
        errors.clear();
        select (path);
        probe (window).deleteSelectedPreset();
        EXPECT_EQ (errors, juce::StringArray ("Choose a preset file in the editable preset library."));
        // The refusal has to come before the question, so that the user is never asked to confirm
        // something that would then fail.
        EXPECT_EQ (pendingOk, nullptr);
    }
    EXPECT_TRUE (outside.existsAsFile());
}

TEST_F (PresetDelete, MovesTheAskedFileToTheTrashUnlessItChanged)
{
    const auto file = preset ("Bass/Plucks/A.ovp");
    select (file.getFullPathName());
    probe (window).deleteSelectedPreset();
    // The literal is split after \x9c because a hex escape takes in as many hex digits as follow,
    // and the A of the file name is one.
    EXPECT_EQ (question, juce::String::fromUTF8 ("Move \xe2\x80\x9c"
                                                 "A.ovp\xe2\x80\x9d to the Trash?"));
    // Calling an empty std::function throws, so the test stops here if no question came.
    ASSERT_NE (pendingOk, nullptr);
    // Changed while the question was open: a new modification time.
    file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::hours (1));
    pendingOk();
    // The OK applies to the file as it was when the question was asked. The changed time makes it
    // a different file, so it stays where it is and the user is told.
    EXPECT_EQ (errors, juce::StringArray ("The preset changed or could not be moved to the Trash."));
    EXPECT_TRUE (file.existsAsFile());

    errors.clear();
    juce::String current = file.getFullPathName();
    // Makes the processor name the same preset as the browser, so that the checks below can show
    // that deleting clears it in both places.
    fixture.processor->swapCurrentPresetName (current);
    // Asks again and so replaces the stored answer. The new question starts from the changed
    // modification time, which is why the same file can now be moved.
    probe (window).deleteSelectedPreset();
    pendingOk();
    EXPECT_TRUE (errors.isEmpty());
    EXPECT_FALSE (file.existsAsFile());
    EXPECT_TRUE (inTrash (file));
    EXPECT_TRUE (fixture.processor->getCurrentPresetName().isEmpty());
    EXPECT_TRUE (probe (window).presetBrowser().getCurrentPresetPath().isEmpty());
}

namespace
{
// Takes over the fixture, the recorders and the helpers of PresetDelete. The tests written for
// that fixture are not run again for this one.
struct PresetSaveAction : PresetDelete
{
    void SetUp() override
    {
        // The override hides the base version, so it is called explicitly; without it the window
        // would keep its real message boxes.
        PresetDelete::SetUp();
        // Warnings of the form join the window's messages in one list, so an empty list means that
        // neither of them complained.
        probe (window).presetSaveWindow().showWarningBox = [this] (const juce::String&, const juce::String& text)
        { errors.add (text); };
    }

    velmor::PresetSaveWindow& form() { return probe (window).presetSaveWindow(); }
};
} // namespace

TEST_F (PresetSaveAction, SaveButtonOpensTheFormOnTheCurrentPreset)
{
    const auto current = preset ("Bass/Plucks/A.ovp");
    juce::String path = current.getFullPathName();
    fixture.processor->swapCurrentPresetName (path);
    // Calls the handler directly, so the real path from the save button to the form is used;
    // ButtonsActWhenPressed replaces that step with a counter.
    probe (window).savePresetButton().onClick();
    EXPECT_TRUE (form().isVisible());
    EXPECT_EQ (form().getBounds(), window.getLocalBounds());
    EXPECT_EQ (form().bankBox.getText(), "Bass");
    EXPECT_EQ (form().categoryBox.getText(), "Plucks");
    EXPECT_EQ (form().nameField.getText(), "A");

    // The initial patch has no preset file: the form offers the defaults.
    form().close();
    juce::String none = "Init";
    fixture.processor->swapCurrentPresetName (none);
    probe (window).savePresetButton().onClick();
    EXPECT_EQ (form().bankBox.getText(), "User");
    EXPECT_EQ (form().nameField.getText(), "Custom Preset");
}

TEST_F (PresetSaveAction, SavingWritesThePatchAndMakesItTheCurrentPreset)
{
    // Set beforehand so that the check at the end can show that saving clears it.
    probe (window).presetSelector().setModifiedMarker (true);
    probe (window).openPresetSaveWindow();
    // Bank and category are left at their defaults, which is why the file is expected right in the
    // User folder.
    form().nameField.setText ("Deep Sub", false);
    form().ratingSelector.setRating (4);
    form().tagsField.setText ("low", false);
    form().save();

    const auto file = root.getChildFile ("User/Deep Sub.ovp");
    // Prints the recorded messages on failure, and stops because the checks that follow read this
    // file.
    ASSERT_TRUE (file.existsAsFile()) << errors.joinIntoString ("\n");
    EXPECT_TRUE (errors.isEmpty());
    EXPECT_FALSE (form().isVisible());
    DocumentState state;
    // Loads the file back through the processor's own loader, which shows that it holds a usable
    // patch and not just some text.
    EXPECT_TRUE (TessivaneAudioProcessor::loadPatchFile (file, state).wasOk());
    EXPECT_EQ (state.patch.modules.size(), fixture.processor->getDocument().currentState().patch.modules.size());
    const auto metadata = presets::readPresetMetadata (file);
    EXPECT_EQ (metadata.rating, 4);
    EXPECT_EQ (metadata.tags, "low");
    // The processor, the browser and the preset box each hold or show the current preset, so each
    // is checked on its own.
    EXPECT_EQ (fixture.processor->getCurrentPresetName(), file.getFullPathName());
    EXPECT_EQ (probe (window).presetBrowser().getCurrentPresetPath(), file.getFullPathName());
    EXPECT_FALSE (probe (window).presetSelector().isModifiedMarked());
    EXPECT_EQ (probe (window).presetSelector().getShownText(), "Deep Sub");
}

// Names are cut by bytes, not characters: 100 CJK characters (300 bytes) once failed as an unwritable
// folder.
TEST_F (PresetSaveAction, ALongNameInAnyScriptIsSavedCutToWhatTheFileSystemTakes)
{
    // This character takes 3 bytes in UTF-8, the emoji 4 and the combining accent 2. The typed
    // names come to 300, 280 and 401 bytes, all above the limit of 255.
    const auto cjk = juce::String::fromUTF8 ("\xe9\x9f\xb3");
    const auto emoji = juce::String::fromUTF8 ("\xf0\x9f\x8e\xb9");
    for (const auto& typed : {juce::String::repeatedString (cjk, 100), juce::String::repeatedString (emoji, 70),
                              "e" + juce::String::repeatedString (juce::String::fromUTF8 ("\xcc\x81"), 200)})
    {
        errors.clear();
        probe (window).openPresetSaveWindow();
        form().nameField.setText (typed, false);
        form().save();
        EXPECT_TRUE (errors.isEmpty()) << errors.joinIntoString ("\n");
        const juce::File saved (fixture.processor->getCurrentPresetName());
        EXPECT_TRUE (saved.existsAsFile());
        // The limit covers the extension too: .ovp takes 4 bytes and leaves 251 for the name, room
        // for at most 83 of the 3-byte characters.
        EXPECT_LE (saved.getFileName().getNumBytesAsUTF8(), 255u);
        // The saved name must be a true beginning of the typed one, so the cut may not fall inside
        // a character or put anything in its place.
        EXPECT_TRUE (typed.startsWith (saved.getFileNameWithoutExtension()));
    }
}

TEST_F (PresetSaveAction, TheSaverRefusesReservedAndUnwritablePlaces)
{
    const auto kept = preset ("User/Kept.ovp");
    const auto before = kept.loadFileAsString();
    // Filled in by hand and passed straight to the saver, so that its own checks are tested
    // without those of the form.
    velmor::PresetSaveWindow::SaveDetails details;
    details.bank = "User";
    details.category = "saved GROUPS";
    details.folder = root.getChildFile ("User/saved GROUPS");
    details.file = details.folder.getChildFile ("X.ovp");
    EXPECT_EQ (probe (window).savePreset (details).getErrorMessage(),
               "Saved Groups is reserved for module selections.");
    // The refusal has to come before anything is written, so no folder may be left behind.
    EXPECT_FALSE (details.folder.exists());

    const juce::String unwritable = "The patch could not be saved. Check that the folder is writable.";
    details.category = {};
    // This folder is never created, and the saver reports the failure instead of making it.
    details.folder = root.getChildFile ("Missing");
    details.file = details.folder.getChildFile ("X.ovp");
    EXPECT_EQ (probe (window).savePreset (details).getErrorMessage(), unwritable);
    // The parent of this path is a file, so writing fails whatever rights the user running the
    // test has. The existing preset must come through unchanged.
    details.file = root.getChildFile ("User/Kept.ovp/Inside.ovp");
    EXPECT_EQ (probe (window).savePreset (details).getErrorMessage(), unwritable);
    EXPECT_EQ (kept.loadFileAsString(), before);
    // A failed save must not become the current preset.
    EXPECT_NE (fixture.processor->getCurrentPresetName(), details.file.getFullPathName());
}
} // namespace top_bar_test
