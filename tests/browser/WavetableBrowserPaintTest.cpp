// What the browser draws: the preview landscape and its cache, the glyph, the search hint, the
// panel, the list rows with their thumbnails and the bank rows with their counts.

#include "wavetables/ui/WavetableBrowserFixture.h"

#include "ui/wavetables/WavetableBrowserLook.h"
#include "wavetables/FactoryWavetables.h"

#include "../velmor/Rendering.h"
#include "support/WavetableBrowserProbe.h"

namespace tessivane::test::wavetable_browser_paint
{
namespace
{
using namespace ui;
// Paints the preview, the glyph, list rows and the whole browser into images, then judges them by
// counting pixels in small rectangles or by comparing single pixels and whole pictures. Counts are
// tested against loose limits and colours against tolerances, because antialiased edges blend. The
// three counting helpers share one pixel walk that is clipped to the image. The cache tests paint
// several times with one cache and read its state in between, so the order of their paints
// matters. The browser tests call open() first, which creates the browser they draw.
const juce::Colour accent{0xff40c0a0};

// Visits every pixel of the image inside a rectangle.
template <typename Visit>
void forEachPixel (const juce::Image& image, juce::Rectangle<int> area, Visit&& visit)
{
    // Clipping keeps every read inside the image. A rectangle that lies wholly outside visits
    // nothing, so the helpers below return 0 for it.
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            visit (image.getPixelAt (x, y));
}

// Pixels whose colour is within a tolerance of the given one, inside a rectangle.
int pixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
{
    int count = 0;
    // Takes pixels by closeness, not equality, so the softened edge of a stroke can still count.
    forEachPixel (image, area, [&] (juce::Colour pixel) { count += closeColours (pixel, colour, tolerance) ? 1 : 0; });
    return count;
}

// Counts any pixel that is not fully transparent, however faint, so an expected 0 means that
// nothing at all was drawn there.
int paintedPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    forEachPixel (image, area, [&] (juce::Colour pixel) { count += pixel.getAlpha() != 0 ? 1 : 0; });
    return count;
}

// The strongest alpha finds a stroke's full strength even though its edges are softened. An empty
// area gives 0.
int maximumAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    int alpha = 0;
    forEachPixel (image, area, [&] (juce::Colour pixel) { alpha = std::max (alpha, (int)pixel.getAlpha()); });
    return alpha;
}

TEST (WavetablePreviewDrawing, CachesTheStaticPictureOncePerTableSizeAccentAndScale)
{
    // One cache serves all the paints below, and each expected count builds on the paints before
    // it.
    WavetablePreviewCache cache;
    const auto table = sineTable ("Rising", 20);
    const juce::Rectangle<float> area (10, 10, 394, 246);

    // The rectangle has height but no width, so no picture is made and no entry is stored.
    paintImage (420, 270,
                [&] (juce::Graphics& g) {
                    drawWavetablePreview (cache, g, table, accent, {10, 10, 0, 246}, 0.5f);
                });
    EXPECT_EQ (cache.entryCount(), 0u) << "an empty rectangle draws nothing";

    const auto first =
        paintImage (420, 270, [&] (juce::Graphics& g) { drawWavetablePreview (cache, g, table, accent, area, 0.0f); });
    ASSERT_EQ (cache.entryCount(), 1u);
    EXPECT_EQ (cache.front()->scaleKey, 1.0f);
    // Kept for comparison with the entry made for another accent colour.
    const auto gain = cache.front()->gain;
    // Only the position differs from the paint before, 0.9 instead of 0, and the position is not
    // part of the cache key.
    paintImage (420, 270, [&] (juce::Graphics& g) { drawWavetablePreview (cache, g, table, accent, area, 0.9f); });
    EXPECT_EQ (cache.entryCount(), 1u) << "a new position reuses the picture";

    paintImage (420, 270,
                [&] (juce::Graphics& g) { drawWavetablePreview (cache, g, table, juce::Colours::orange, area, 0.0f); });
    EXPECT_EQ (cache.entryCount(), 2u);
    // The gain belongs to the table and not to the colour, so the new entry has the same value.
    EXPECT_EQ (cache.front()->gain, gain);
    // Scaling the 420 by 270 scene by 1.5 needs 630 by 405 pixels, which fits this larger image.
    paintImage (640, 420,
                [&] (juce::Graphics& g)
                {
                    g.addTransform (juce::AffineTransform::scale (1.5f));
                    drawWavetablePreview (cache, g, table, accent, area, 0.0f);
                });
    EXPECT_EQ (cache.entryCount(), 3u);
    // front() is the entry just painted. Its key is the scale rounded up, so 1.5 becomes 2.
    EXPECT_EQ (cache.front()->scaleKey, 2.0f) << "1.5 shares the key of 2";

    // The live frame at position 0 runs along the box's front: its bright stroke lies low on the left.
    const auto live = accent.interpolatedWith (juce::Colour (0xffece8df), 0.38f);
    // Covers the lower left of the preview, x 10 to 210 and y 120 to 256, where the front edge of
    // the box begins.
    EXPECT_GT (pixelsNear (first, {10, 120, 200, 136}, live, 30), 20);
    EXPECT_GT (paintedPixels (first, {10, 10, 394, 246}), 5000);
    // The preview starts at y 10. The strip ends a row earlier, which leaves room for a softened
    // edge.
    EXPECT_EQ (paintedPixels (first, {0, 0, 420, 9}), 0) << "nothing outside the rectangle";
}

TEST (WavetablePreviewDrawing, ASingleFrameIsFlatAndUncached)
{
    WavetablePreviewCache cache;
    // Position 0.7 has no frame to select here, as the table has only one.
    const auto flat =
        paintImage (200, 100,
                    [&] (juce::Graphics& g) {
                        drawWavetablePreview (cache, g, sineTable ("Cycle", 1), accent, {0, 0, 200, 100}, 0.7f);
                    });
    EXPECT_EQ (cache.entryCount(), 0u);
    // The marker runs through the middle from 0.035 to 0.965 of the width; nothing left of it.
    EXPECT_GT (paintedPixels (flat, {8, 49, 184, 2}), 150);
    // Looks at columns 0 to 3 only, clear of the marker's start at 7 and of its rounded or
    // softened end.
    EXPECT_EQ (paintedPixels (flat, {0, 0, 4, 100}), 0);
}

TEST (WavetablePreviewDrawing, ManyTablesStayWithinThePixelBudget)
{
    WavetablePreviewCache cache;
    // Keeps every table alive for the whole loop, so a new table cannot take the address of an
    // earlier one.
    std::vector<WavetablePtr> tables;
    for (int k = 0; k < 8; ++k)
    {
        tables.push_back (sineTable ("T" + juce::String (k), 2));
        paintImage (900, 700,
                    [&] (juce::Graphics& g) {
                        drawWavetablePreview (cache, g, tables.back(), accent, {0, 0, 900, 700}, 0.0f);
                    });
        // Checked after each paint, so the cache may not go over its limit even for a moment
        // between two pictures.
        EXPECT_LE (cache.totalPixels(), previewCachePixelLimit);
    }
    // Eight different tables were painted, so fewer than eight entries means that not every
    // picture was kept.
    EXPECT_LT (cache.entryCount(), tables.size()) << "old pictures made room";
}

TEST (WavetableGlyph, IsCentredInItsSquareWithThreeAlphas)
{
    const auto glyph =
        paintImage (48, 24,
                    [] (juce::Graphics& g) {
                        // Half-transparent white makes it visible that the glyph scales the alpha
                        // it is given instead of setting its own.
                        drawWavetableGlyph (g, juce::Colours::white.withAlpha ((juce::uint8)0x80), {0, 0, 48, 24});
                    });
    // The centred square is 24 wide and spans x 12 to 36. Columns 0 to 12 and 36 to 47 must stay
    // empty.
    EXPECT_EQ (paintedPixels (glyph, {0, 0, 13, 24}), 0);
    EXPECT_EQ (paintedPixels (glyph, {36, 0, 12, 24}), 0);
    // From the given alpha of 128 the three waves get 67, 96 and 128, which is about 52, 75 and
    // 100 percent. The tolerance of 2 allows for rounding.
    EXPECT_NEAR (maximumAlpha (glyph, {12, 1, 24, 6}), 0x43, 2);  // the smooth wave on top
    EXPECT_NEAR (maximumAlpha (glyph, {12, 10, 24, 4}), 0x60, 2); // the triangle
    EXPECT_NEAR (maximumAlpha (glyph, {12, 17, 24, 1}), 0x80, 2); // the square wave's upper steps
}

TEST (WavetableSearchField, ShowsItsHintOnlyWhileEmpty)
{
    SearchEditor field;
    field.setSize (130, 32);
    field.setFont (wavetableBrowserFont (false, 15.0f));
    field.backgroundColour = wavetableBrowserColours::fieldBackground;
    const juce::Rectangle<int> hint (10, 6, 50, 20);
    // Renders the field anew on each call, so every count reflects the text at that moment.
    const auto hintPixels = [&]
    { return pixelsNear (renderComponent (field), hint, wavetableBrowserColours::secondaryText, 40); };
    EXPECT_GT (hintPixels(), 10);
    // The typed letter may fall inside the hint rectangle, so the check looks for the hint's
    // colour and not for painted pixels in general.
    field.setText ("s", false);
    field.moveCaretToEnd();
    EXPECT_EQ (hintPixels(), 0) << "the first character hides the hint, with or without focus";
    field.clear();
    EXPECT_GT (hintPixels(), 10);
}

TEST_F (WavetableBrowserTest, PaintsTheDimmedBackdropPanelBadgeAndPreview)
{
    open (root);
    // A module has to be shown first, as the live frame and the percentage checked below come from
    // it.
    browser->showModuleWavetable (wavetableModule (0.3f, WavetableBank::harmonics));
    const auto image = renderComponent (*browser);
    const auto& layout = probe (*browser).layoutBounds();

    // The point lies outside the panel. The image keeps the backdrop's own alpha, 0xb8 or 184 of
    // 255, because nothing is painted beneath it.
    EXPECT_TRUE (closeColours (image.getPixelAt (4, 4), juce::Colours::black.withAlpha ((juce::uint8)0xb8)));
    // A spot near the panel's lower left corner that no child component covers, so it shows the
    // bare panel colour.
    EXPECT_TRUE (closeColours (image.getPixelAt (layout.panel.getX() + 20, layout.panel.getBottom() - 8),
                               juce::Colour (0xff1b2028)));
    // The footer's first pixel row is its dividing line.
    EXPECT_TRUE (closeColours (image.getPixelAt (layout.footer.getX() + 40, layout.footer.getY()),
                               wavetableBrowserColours::outline));

    const auto accentColour = wavetableBrowserAccent();
    // The layout has no rectangle for the badge, so its place is worked out from the title: 48
    // pixels to the left and 2 down.
    const juce::Rectangle<int> badge (layout.title.getX() - 48, layout.title.getY() + 2, 37, 34);
    EXPECT_GT (pixelsNear (image, badge, accentColour, 60), 20) << "the glyph in the badge";
    EXPECT_GT (pixelsNear (image, layout.preview, accentColour.interpolatedWith (juce::Colour (0xffece8df), 0.38f), 30),
               30)
        << "the live frame";
    // Trimming all but 59 pixels from the left leaves the right end of the row, where the
    // percentage stands.
    EXPECT_GT (
        pixelsNear (image, layout.positionRow.withTrimmedLeft (layout.positionRow.getWidth() - 59), accentColour, 60),
        5)
        << "the percentage in the accent";
}

TEST_F (WavetableBrowserTest, ThePreviewShowsTheLivePositionInPlaceOfTheStoredOne)
{
    open (root);
    const auto preview = probe (*browser).layoutBounds().preview;
    // Changes the stored position as well as taking the picture, so the browser stays at the last
    // value passed.
    const auto previewAt = [&] (float stored)
    {
        browser->showModuleWavetable (wavetableModule (stored, WavetableBank::harmonics));
        return renderComponent (*browser).getClippedImage (preview);
    };
    const auto atLivePosition = previewAt (0.9f);
    // This call has to come second. It leaves 0.1 stored, and the live position below must then
    // override that value.
    const auto atStoredPosition = previewAt (0.1f);
    // If the two pictures were equal, the comparisons that follow would prove nothing.
    ASSERT_FALSE (sameImages (atLivePosition, atStoredPosition));

    browser->showLivePosition (0.9f, true);
    EXPECT_EQ (browser->shownLivePosition(), std::optional<float> (0.9f));
    EXPECT_TRUE (sameImages (renderComponent (*browser).getClippedImage (preview), atLivePosition));
    // The false flag ends the live display whatever the value. 0.9 is passed, but the picture goes
    // back to the stored 0.1.
    browser->showLivePosition (0.9f, false);
    EXPECT_TRUE (sameImages (renderComponent (*browser).getClippedImage (preview), atStoredPosition));
}

TEST_F (WavetableBrowserTest, AnEmptyBankShowsItsHint)
{
    open (root);
    bankList().selectRow (WavetableLibrary::importedBank);
    // Nothing was added to the library, so the imported bank has no rows and the panel is free for
    // the hint.
    ASSERT_TRUE (probe (*browser).listedItems().empty());
    const auto& panel = probe (*browser).layoutBounds().wavetablesPanel;
    const auto image = renderComponent (*browser);
    // The margin of 9 leaves the panel's border out of the count.
    EXPECT_GT (pixelsNear (image, panel.reduced (9), wavetableBrowserColours::secondaryText, 50), 30);

    bankList().selectRow (WavetableLibrary::allBank);
    const auto listed = renderComponent (*browser);
    // Looks only at the strip in the panel's centre where the hint would stand, with a tight
    // tolerance so that softened row text is not taken for it.
    EXPECT_EQ (pixelsNear (listed, panel.withSizeKeepingCentre (200, 20), wavetableBrowserColours::secondaryText, 10),
               0);
}

TEST_F (WavetableBrowserTest, RowsDrawTheirThumbnailOnlyWhenWideEnough)
{
    // Stored before open(), so that the browser's first scan finds it.
    const auto file = addToLibrary (root, *sineTable ("Stored", 2));
    open (root);
    browser->showModuleWavetable (wavetableModule (0.0f, WavetableBank::pulse));
    const auto row = rowOf ((int)WavetableBank::pulse);
    // Paints a single row directly through the list model, without the list box, so the width can
    // be set to the pixel.
    const auto paintRow = [&] (int width, bool selected, int atRow)
    {
        return paintImage (width, 44,
                           [&] (juce::Graphics& g) { browser->paintListBoxItem (atRow, g, width, 44, selected); });
    };
    const auto paintRowOf = [&] (int width, bool selected) { return paintRow (width, selected, row); };
    const auto stroke = wavetableBrowserAccent();
    // With a thumbnail the name starts at 68, so whatever is drawn left of it is the cycle.
    EXPECT_GT (pixelsNear (paintRowOf (156, false), {14, 8, 44, 28}, stroke, 90), 20);

    // A library row reads its file only when it is wide enough to draw the thumbnail.
    const auto libraryItem = probe (*browser).findLibraryItem (file);
    // The narrow paint has to come first, because thumbnailLoaded stays set once a wide paint has
    // read the file. 155 and 156 are the two sides of the limit.
    paintRow (155, false, rowOf (libraryItem));
    EXPECT_FALSE (browser->libraryState().entryOf (libraryItem)->thumbnailLoaded);
    paintRow (156, false, rowOf (libraryItem));
    EXPECT_TRUE (browser->libraryState().entryOf (libraryItem)->thumbnailLoaded);

    // A selected row is filled with the button colour moved 16 percent towards the accent.
    const auto selectedFace = wavetableBrowserColours::buttonFace.interpolatedWith (stroke, 0.16f);
    EXPECT_TRUE (closeColours (paintRowOf (300, true).getPixelAt (200, 6), selectedFace));
    // Unselected rows are striped: an even row has a fill of alpha 0x82, an odd one none. The
    // expected value follows wherever the row falls in the list.
    EXPECT_EQ (paintRowOf (300, false).getPixelAt (200, 6).getAlpha(), (row % 2 == 0) ? 0x82 : 0);

    // Bank rows show their count only from 90 pixels.
    auto* banks = bankList().getModel();
    const auto paintBank = [&] (int width)
    { return paintImage (width, 30, [&] (juce::Graphics& g) { banks->paintListBoxItem (0, g, width, 30, false); }); };
    // The count sits at the right end, from 35 to 7 pixels before the edge. At a width of 90 that
    // is x 55 to 83.
    const auto count = [] (const juce::Image& image) {
        return paintedPixels (image, {image.getWidth() - 35, 4, 28, 22});
    };
    EXPECT_GT (count (paintBank (90)), 3);
    EXPECT_EQ (count (paintBank (89)), 0);
    // A list box may ask for a row past the last one, so the model has to answer with a blank
    // picture and an empty name, even for a selected row.
    EXPECT_TRUE (
        isBlank (paintImage (90, 30, [&] (juce::Graphics& g) { banks->paintListBoxItem (99, g, 90, 30, true); })));
    EXPECT_EQ (banks->getNameForRow (99), juce::String());
}
} // namespace
} // namespace tessivane::test::wavetable_browser_paint
