/*
 * Checks the geometry used for painting the canvas: which modules can be skipped, how large a
 * module's cached image is and when it stays valid, and where overlays and embedded editors go.
 * Positions pass from panel to canvas coordinates through the face scale and on to the screen
 * through zoom and offset. Tolerances given in screen pixels are divided by the zoom before they
 * meet canvas rectangles. The functions are called with plain rectangles, sizes and modules, so
 * the cases need no window and share no state.
 */
#include "canvasgeometry/RenderGeometry.h"
#include "canvasgeometry/EmbeddedEditorPlacement.h"
#include "canvasgeometry/LiveDisplayGeometry.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"

#include "PlacedModule.h"
#include "model/ModuleGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tessivane::render_geometry_test
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;
using test::placed;

TEST (PaintCulling, ModulesUnderALaterCoverWithRoomToSpareAreBuried)
{
    const Rect cover{100, 100, 200, 200};
    const Rect covers[] = {cover};
    for (const float zoom : {0.5f, 1.0f, 2.0f})
    {
        // Two screen pixels in canvas units: 4 at zoom 0.5, 1 at zoom 2. The margin has to hold on
        // every side, so shifting the area left until its edges meet the cover's is enough to make
        // it visible.
        const auto spare = 2.0f / zoom;
        EXPECT_TRUE (isBuriedUnderCovers (cover.reduced (spare), covers, zoom));
        EXPECT_FALSE (isBuriedUnderCovers (cover.reduced (spare * 0.9f), covers, zoom));
        EXPECT_FALSE (isBuriedUnderCovers (cover.reduced (spare).translated (-spare, 0), covers, zoom));
    }
    EXPECT_FALSE (isBuriedUnderCovers ({110, 110, 10, 10}, {}, 1.0f));
}

TEST (PaintCulling, AnAreaInsideAPanelClearOfItsCornersIsHiddenUnderItsBody)
{
    // A test-equipment panel (face scale 1.08): its corners of radius 8.64 are cut off.
    const auto scope = placed (1, kinds::scope2, 100, 50);
    const auto box = moduleBoxSize (scope);
    // The panel is compared as it appears on the canvas, with the box grown by 1.08 from the
    // module's unscaled origin.
    const Rect panel (100.0f, 50.0f, box.width * 1.08f, box.height * 1.08f);
    const std::vector<Module> modules{placed (2, kinds::oscillator, 2000, 2000), scope};
    struct Case
    {
        const char* name;
        Rect area;
        bool hidden;
    };
    const Case cases[] = {
        {"the middle", panel.reduced (40.0f), true},
        {"along the top edge, clear of the corners", {panel.getX() + 20.0f, panel.getY() + 2.0f, 50.0f, 10.0f}, true},
        {"in a rounded corner", {panel.getX() + 1.0f, panel.getY() + 1.0f, 6.0f, 6.0f}, false},
        {"within two pixels of an edge", {panel.getX() + 20.0f, panel.getY() + 1.0f, 50.0f, 10.0f}, false},
        {"reaching past the panel", {panel.getRight() - 20.0f, panel.getY() + 40.0f, 30.0f, 10.0f}, false},
        {"beside it", {panel.getRight() + 10.0f, panel.getY() + 40.0f, 30.0f, 10.0f}, false},
    };
    // At zoom 1 a pixel is one canvas unit, so the strip starting 2 below the top edge is hidden
    // and the one starting 1 below it is not. Starting 20 from the left keeps both clear of the
    // 8.64 corner.
    for (const auto& c : cases)
        EXPECT_EQ (isHiddenUnderPanels (c.area, modules, 1.0f), c.hidden) << c.name;
    EXPECT_FALSE (isHiddenUnderPanels (panel.reduced (40.0f), {}, 1.0f));
}

TEST (PaintCulling, CullBoundsUseTheFaceScaledBoxAndThreeScreenPixels)
{
    const auto euclidean = placed (1, kinds::euclideanSequencer, 10, 20);
    const auto box = moduleBoxSize (euclidean);
    const auto bounds = moduleCullBounds (euclidean, 0.5f);
    // Three screen pixels are 6 canvas units at zoom 0.5. The left edge moves out by 6, and the
    // width gains 12 for both sides on top of 4 of its own.
    EXPECT_FLOAT_EQ (bounds.getX(), 10.0f - 6.0f);
    EXPECT_FLOAT_EQ (bounds.getWidth(), box.width * 0.92f + 4.0f + 12.0f);
    const auto scope = placed (2, kinds::scope2, 0, 0);
    EXPECT_FLOAT_EQ (moduleCullBounds (scope, 1.0f).getHeight(), moduleBoxSize (scope).height * 1.08f + 6.0f + 6.0f);
}

TEST (ModuleImage, SizeFollowsTheBoxFaceScaleAndDensity)
{
    const BoxSize size{300.0f, 200.0f};
    for (const float scale : {0.37f, 1.0f, 2.0f, 4.0f})
    {
        const auto image = moduleImageGeometry ({0, 0}, size, 1.08f, scale, {});
        // At scale 1 the width is 300 x 1.08 + 4 = 328, plus 5 spare pixels = 333. Rounding up
        // comes before the spare pixels are added, so a fractional scale such as 0.37 does not cut
        // off the last column.
        EXPECT_EQ (image.width, (int)std::ceil ((300.0f * 1.08f + 4.0f) * scale) + 5);
        EXPECT_EQ (image.height, (int)std::ceil ((200.0f * 1.08f + 6.0f) * scale) + 5);
        // Four bytes are counted per pixel. The cast makes the product 64-bit, as a large image
        // could overflow an int.
        EXPECT_EQ (image.bytes(), 4 * (std::int64_t)image.width * image.height);
    }
}

TEST (ModuleImage, OriginKeepsAcrossWholeDevicePixelMovesOnly)
{
    const BoxSize size{300.0f, 200.0f};
    const CanvasView view{{13.25f, -7.5f}, 1.0f};
    const auto scale = 2.0f; // zoom 1 on a display of density 2
    const auto at = [&] (Point position) { return moduleImageGeometry (position, size, 1.0f, scale, view).origin; };

    const auto first = at ({40.0f, 60.0f});
    // The image's top-left pixel sits on the device grid, at most 3 pixels up and left of the panel.
    const auto corner = (Point (40.0f, 60.0f) + first + view.offset) * scale;
    EXPECT_NEAR (corner.x, std::round (corner.x), 1.0e-3f);
    // The panel's left edge is at device pixel (40 + 13.25) x 2 = 106.5. A whole pixel between 3
    // and 4 to its left can only be 103, which makes the origin -1.75.
    EXPECT_LE (first.x, -3.0f / scale);
    EXPECT_GT (first.x, -4.0f / scale - 1.0e-4f);

    // A move by a whole device pixel keeps the origin, so the image stays valid.
    const auto moved = at ({40.5f, 61.0f});
    // At scale 2 the move of (0.5, 1) is 1 and 2 device pixels. The panel keeps its position
    // within the pixel grid, so the painted image can be reused.
    EXPECT_NEAR ((moved.x - first.x) * scale, 0.0f, 1.0e-3f);
    EXPECT_NEAR ((moved.y - first.y) * scale, 0.0f, 1.0e-3f);
    // A sub-pixel move changes it by more than the tolerance.
    const auto nudged = at ({40.3f, 60.0f});
    // 0.3 canvas units are 0.6 device pixels, which changes how the panel falls on the grid.
    EXPECT_GT (std::abs ((nudged.x - first.x) * scale), 0.001f);
}

TEST (Background, DotSpacingDoublesUntilAtLeastEightPixels)
{
    EXPECT_FLOAT_EQ (backgroundDotSpacing (1.0f), 16.0f);
    // The spacing is 16 x zoom in screen pixels, doubled while it is below 8. Here 4 becomes 8,
    // and at zoom 0.1 it goes 1.6, 3.2, 6.4, 12.8.
    EXPECT_FLOAT_EQ (backgroundDotSpacing (0.25f), 8.0f);
    EXPECT_FLOAT_EQ (backgroundDotSpacing (0.4f), 12.8f);
    EXPECT_FLOAT_EQ (backgroundDotSpacing (0.1f), 12.8f);
    EXPECT_FLOAT_EQ (backgroundDotSpacing (2.0f), 32.0f);
}

TEST (StarterPreview, FitsTheContentIntoTheFreeAreaWithoutEnlargingIt)
{
    // A free area 800 wide (828 - 28) between the top inset 40 and the card at 668 (600 - 28 high).
    const auto fit = [] (Rect content) { return previewFitTransform (std::span (&content, 1), 828.0f, 40.0f, 668.0f); };
    EXPECT_FLOAT_EQ (fit ({0, 0, 1600, 100}).zoom, 0.5f);
    // 800 / 400 and 600 / 300 would both allow 2, but content is not enlarged. The next case needs
    // 0.008 and is held at 0.1.
    EXPECT_FLOAT_EQ (fit ({0, 0, 400, 300}).zoom, 1.0f);
    EXPECT_FLOAT_EQ (fit ({0, 0, 100000, 100}).zoom, 0.1f);

    // The content's centre lands on the free area's centre.
    const auto view = fit ({100, 100, 400, 300});
    const auto centre = Point (300, 250) * view.zoom + view.offset;
    EXPECT_FLOAT_EQ (centre.x, 14.0f + 400.0f);
    EXPECT_FLOAT_EQ (centre.y, 40.0f + 14.0f + 300.0f);
}

TEST (PathReach, CountsPointsInsideAndEdgeCrossingsOnly)
{
    juce::Path line;
    line.startNewSubPath (0, 50);
    line.lineTo (200, 50);
    // Both end points lie outside the area, so the hit comes from the line crossing its edges.
    EXPECT_TRUE (pathReachesArea (line, {80, 40, 20, 20}));
    EXPECT_FALSE (pathReachesArea (line, {80, 60, 20, 20}));

    // An arc passing around the corner of a rectangle it overlaps in bounds never enters it.
    juce::Path arc;
    arc.startNewSubPath (0, 100);
    arc.quadraticTo (0, 0, 100, 0);
    EXPECT_TRUE (arc.getBounds().intersects (Rect{60, 60, 40, 40}));
    // The curve's middle is at (25, 25), and by the time x reaches 60 its y is already below 5.
    EXPECT_FALSE (pathReachesArea (arc, {60, 60, 40, 40}));
}

TEST (ExpansionHint, LabelMovesAboveNearTheBottomAndStaysInside)
{
    const auto below = expansionHintLabelBounds ({100, 100, 200, 150}, 100, 800, 600);
    // The label is 100 + 16 wide, ends at the frame's right edge (300 - 116 = 184) and starts 4
    // below it. For the lower frame it would reach 590 + 4 + 21 = 615, past 600, so it goes above
    // at 400 - 4 - 21 = 375.
    EXPECT_EQ (below, (Rect{184, 254, 116, 21}));
    const auto above = expansionHintLabelBounds ({100, 400, 200, 190}, 100, 800, 600);
    EXPECT_EQ (above.getY(), 375.0f);
    const auto left = expansionHintLabelBounds ({-300, 100, 200, 150}, 100, 800, 600);
    EXPECT_EQ (left.getX(), 0.0f);
}

TEST (LiveDisplays, CvShaperMarkerFollowsThePolarityOfItsMode)
{
    const Point size{400, 522}; // curve area 322 x 230 from (48, 66)
    EXPECT_EQ (cvShaperMarkerBounds (1.0f, size, 0.0f, 0.0f), Point (48.0f + 161.0f - 8.0f, 66.0f + 115.0f - 8.0f));
    EXPECT_EQ (cvShaperMarkerBounds (0.0f, size, 0.0f, 0.0f), Point (48.0f - 8.0f, 66.0f + 230.0f - 8.0f));
    // The NaN counts as 0 and lands at the bottom, and the 2 is clamped to 1 at the right edge.
    // The 8 taken off both coordinates turns the marker's centre into its top-left corner.
    EXPECT_EQ (cvShaperMarkerBounds (0.0f, size, NAN, 2.0f), Point (48.0f + 322.0f - 8.0f, 66.0f + 230.0f - 8.0f));
}

TEST (LiveDisplays, CassetteWindowAndSpoolsShrinkFromTheFirstVariant)
{
    // Fitted into a rectangle of the design's own size the design rectangles come back unchanged.
    EXPECT_EQ (fitFace240x151 (1, {0, 0}, {240, 151}), (Rect{88, 55, 64, 28}));
    EXPECT_EQ (fitFace240x151 (0, {0, 0}, {240, 151}), (Rect{7, 19, 226, 97}));
    Rect spools[2];
    layoutFace240x151 (spools, 0, {0, 0}, {240, 151});
    EXPECT_EQ (spools[0], (Rect{49, 46, 46, 46}));
    layoutFace240x151 (spools, 2, {0, 0}, {480, 302});
    // Twice the design size doubles positions and sizes alike, so this spool is (154, 55, 28, 28)
    // in the design.
    EXPECT_EQ (spools[1], (Rect{308, 110, 56, 56}));

    const auto dial = layoutDialFace312x186 ({12, 48}, {440, 216}, {78, 76});
    // Height is the tighter limit: 216 / 186 = 1.16 against 440 / 312 = 1.41. The smaller factor
    // scales both directions and keeps the dial's proportions.
    EXPECT_NEAR (dial.getWidth(), 145.32f * 216.0f / 186.0f, 1.0e-3f);
}
TEST (EmbeddedEditors, AHostEditorLeavesTheHeaderAndTheFooterOfItsPanel)
{
    const auto host = makeCatalogueModule (1, kinds::host, 100.0f, 51.0f);
    const BoxSize box{600.0f, 501.0f};
    // The panel area (16, 47) to (584, 351), moved to the module and the view (zoom 1, offset (10, 20)).
    EXPECT_EQ (hostEditorBounds (host, box, {10.0f, 20.0f}, 1.0f), juce::Rectangle<int> (126, 118, 568, 304));
    // At half zoom every edge halves and rounds to the nearest pixel.
    EXPECT_EQ (hostEditorBounds (host, box, {0.0f, 0.0f}, 0.5f), juce::Rectangle<int> (58, 49, 284, 152));
}
} // namespace
} // namespace tessivane::render_geometry_test
