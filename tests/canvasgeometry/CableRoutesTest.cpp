/*
 * Pins down how cables turn into repaint areas and into the stretches along which signal-flow dots
 * travel. Lines and stroked paths go into a RepaintBands, which is then reduced to a list of
 * whole-pixel rectangles. A cable record becomes a route through buildCableRoute, and
 * layOutRouteForView then writes spacing, inset, dot size and runs into that route and adds its
 * area to the bands, so building has to come before layout. Panels drawn above a cable enter as
 * occluders, which are also tested by themselves. The last test checks the sag of the path itself
 * by the lowest edge of its bounds.
 */
#include "PlacedModule.h"

#include "canvasgeometry/CablePath.h"
#include "canvasgeometry/CableRoutes.h"
#include "catalogue/Kinds.h"
#include "model/ModuleGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane::test::cable_routes
{
namespace
{
using Rect = juce::Rectangle<float>;
using IntRect = juce::Rectangle<int>;

// One line segment and nothing else set, so distance along the cable equals distance between the
// points and the expected runs can be worked out by hand. Tests that need occluders or a covered
// end add them to the returned record before building the route.
CableGeometry straightCable (juce::Point<float> a, juce::Point<float> b)
{
    CableGeometry record;
    record.path.startNewSubPath (a);
    record.path.lineTo (b);
    return record;
}

// Copies the reduced region into a vector so that tests can index the rectangles and compare them
// in list order.
std::vector<IntRect> reduced (const RepaintBands& bands)
{
    juce::RectangleList<int> list;
    bands.reduce (list);
    return {list.begin(), list.end()};
}

// An untouched band stays in the list as an empty rectangle, so the size of bands() says nothing
// about how much was painted; only the non-empty ones count.
int occupiedBands (const RepaintBands& bands)
{
    int count = 0;
    for (const auto& band : bands.bands())
        count += band.isEmpty() ? 0 : 1;
    return count;
}
} // namespace

//==============================================================================
// The banded repaint region

TEST (RepaintBands, BandHeightIsASixteenthOfTheHeightButNeverBelow48Rows)
{
    // The sixteenth is rounded up: 769 / 16 is 48.06 and gives 49, whereas 768 gives exactly 48. A
    // height of 0 still yields 48, so the band height can't become zero.
    const std::vector<std::pair<int, int>> cases{{100, 48}, {768, 48}, {769, 49}, {800, 50}, {1600, 100}, {0, 48}};
    for (const auto& [height, expected] : cases)
        EXPECT_EQ (RepaintBands::bandHeightFor (height), expected) << height;
}

// Bands are half-open in y: with a height of 48, band 1 holds rows 48 to 95 and row 96 belongs to
// band 2.
TEST (RepaintBands, ALineEndingOnABandBoundaryRowDoesNotTouchTheNextBand)
{
    RepaintBands bands ({0, 0, 400, 768}, 48);
    bands.addThickLine ({10.0f, 60.0f}, {10.0f, 94.0f}, 2.0f); // its rows end at 96, the next band's first
    EXPECT_EQ (occupiedBands (bands), 1);
    EXPECT_EQ (bands.bands()[1], IntRect (8, 58, 4, 38));

    // Half a unit more puts the lower edge at 96.5. The partly covered row 96 counts as a whole
    // row, so band 2 gets a rectangle one row high.
    RepaintBands longer ({0, 0, 400, 768}, 48);
    longer.addThickLine ({10.0f, 60.0f}, {10.0f, 94.5f}, 2.0f);
    EXPECT_EQ (occupiedBands (longer), 2);
    EXPECT_EQ (longer.bands()[2], IntRect (8, 96, 4, 1));
}

// The last argument is the half width, not the full thickness: 4 around y 46 gives rows 42 to 50,
// split at 48 into 6 and 2 rows. The line runs from right to left, so the x range 16 to 304 must
// not depend on the order of the ends.
TEST (RepaintBands, AHorizontalLineCoversBothEndsPlusTheHalfWidthInEveryBandItTouches)
{
    RepaintBands bands ({0, 0, 400, 768}, 48);
    bands.addThickLine ({300.0f, 46.0f}, {20.0f, 46.0f}, 4.0f);
    EXPECT_EQ (bands.bands()[0], IntRect (16, 42, 288, 6));
    EXPECT_EQ (bands.bands()[1], IntRect (16, 48, 288, 2));
}

// Were the line's full bounds put into the bands it touches, each rectangle would be about 480
// wide. The line ends at 480, the first row of band 10, and the half width carries it in there,
// hence 11 bands and not 10.
TEST (RepaintBands, ADiagonalLineTakesOnlyItsOwnStretchInEachBand)
{
    RepaintBands bands ({0, 0, 768, 768}, 48);
    bands.addThickLine ({0.0f, 0.0f}, {480.0f, 480.0f}, 1.0f);
    EXPECT_EQ (occupiedBands (bands), 11);
    // The first and last bands hold the ends of the line, so only the nine between them are held
    // to the regular 48-column step.
    for (int n = 1; n < 10; ++n)
    {
        const auto& band = bands.bands()[(std::size_t)n];
        EXPECT_LE (band.getWidth(), 53) << n; // 48 columns plus the half width on either side
        EXPECT_NEAR (band.getX(), 48 * n, 2) << n;
    }
}

TEST (RepaintBands, LinesOutsideTheBoundsAddNothing)
{
    RepaintBands bands ({0, 0, 400, 300}, 48);
    bands.addThickLine ({500.0f, 10.0f}, {600.0f, 200.0f}, 3.0f);
    bands.addThickLine ({10.0f, -50.0f}, {100.0f, -20.0f}, 3.0f);
    // These coordinates are far beyond the range of int, so the line has to be discarded while it
    // is still in floating point.
    bands.addThickLine ({-1.0e12f, 10.0f}, {-1.0e11f, 10.0f}, 3.0f);
    EXPECT_EQ (occupiedBands (bands), 0);
    EXPECT_TRUE (reduced (bands).empty());
}

TEST (RepaintBands, ReducePicksTheExactRectanglesWhenTheyCostLess)
{
    // Two short strokes far apart in the same rows: one merged band would span the gap between them.
    RepaintBands bands ({0, 0, 800, 768}, 48);
    // Two separate paths, because the exact rectangles are counted per stroked path. Each is 16 x
    // 16 with its half width of 3, together 512 pixels, while one merged rectangle from x 7 to 713
    // would cover 706 x 16 = 11296.
    juce::Path left, right;
    left.startNewSubPath (10.0f, 20.0f);
    left.lineTo (20.0f, 30.0f);
    right.startNewSubPath (700.0f, 20.0f);
    right.lineTo (710.0f, 30.0f);
    bands.addStrokedPath (left, 3.0f, {});
    bands.addStrokedPath (right, 3.0f, {});
    EXPECT_EQ (bands.exactCount(), 2);
    const auto list = reduced (bands);
    ASSERT_EQ (list.size(), 2u);
    EXPECT_EQ (list[0], IntRect (7, 17, 16, 16));
    EXPECT_EQ (list[1], IntRect (697, 17, 16, 16));
}

// The opposite choice: a single exact rectangle around the diagonal would cover roughly 700 x 700
// pixels, nearly all of them untouched, while the bands follow the line in small steps.
TEST (RepaintBands, ReduceKeepsTheBandsWhenTheExactRectangleCostsMore)
{
    RepaintBands bands ({0, 0, 768, 768}, 48);
    juce::Path diagonal;
    diagonal.startNewSubPath (0.0f, 0.0f);
    diagonal.lineTo (700.0f, 700.0f);
    bands.addStrokedPath (diagonal, 2.0f, {});
    const auto list = reduced (bands);
    EXPECT_GT (list.size(), 1u);
    std::int64_t area = 0;
    for (const auto& r : list)
        area += (std::int64_t)r.getWidth() * r.getHeight();
    // Only a quarter of the square is allowed, 122500 pixels, which the exact rectangle would
    // exceed about four times. The bound is loose on purpose of the check: it tells the two
    // strategies apart without fixing the band rectangles.
    EXPECT_LT (area, 700 * 700 / 4);
}

TEST (RepaintBands, MoreThanSixteenRoutesFallBackToTheBands)
{
    RepaintBands bands ({0, 0, 800, 768}, 48);
    for (int i = 0; i < 18; ++i)
    {
        juce::Path stroke;
        stroke.startNewSubPath (10.0f + 40.0f * (float)i, 20.0f);
        stroke.lineTo (12.0f + 40.0f * (float)i, 22.0f);
        bands.addStrokedPath (stroke, 1.0f, {});
    }
    // Eighteen paths went in but the count stops at 17, one past the limit of sixteen. That value
    // therefore means too many, not a true number of paths.
    EXPECT_EQ (bands.exactCount(), 17);
    const auto list = reduced (bands);
    ASSERT_EQ (list.size(), 1u);
    // The strokes share the first band and merge there: x from 10 - 1 = 9 to 12 + 40 * 17 + 1 =
    // 693, which is 684 wide, and rows 19 to 23.
    EXPECT_EQ (list[0], IntRect (9, 19, 684, 4));
}

// The transform applies to the points but not to the half width. The ends land on (120, 120) and
// (140, 120), and a half width of 1 gives x 119 to 141 and two rows; scaled along with the path it
// would give four rows.
TEST (RepaintBands, AStrokedPathIsFlattenedThroughItsTransform)
{
    RepaintBands bands ({0, 0, 800, 768}, 48);
    juce::Path stroke;
    stroke.startNewSubPath (10.0f, 10.0f);
    stroke.lineTo (20.0f, 10.0f);
    bands.addStrokedPath (stroke, 1.0f, juce::AffineTransform::scale (2.0f).translated (100.0f, 100.0f));
    EXPECT_EQ (bands.bands()[2], IntRect (119, 119, 22, 2));
}

//==============================================================================
// Whether a cable meets a rectangle

TEST (CablePathMeetsRect, AnswersByPointsInsideEdgeCrossingsAndTheGrownMargin)
{
    // The path has just two points, at x 0 and x 100. An area from x 40 to 50 holds neither of
    // them, so a check of points alone would miss that crossing, and the segments must be tested
    // against the edges too.
    const auto cable = straightCable ({0.0f, 50.0f}, {100.0f, 50.0f});
    struct Case
    {
        const char* name;
        Rect area;
        float margin;
        bool meets;
    };
    const std::vector<Case> cases{
        {"the whole path inside", {-10.0f, 40.0f, 200.0f, 20.0f}, 0.0f, true},
        {"crossed without a point inside", {40.0f, 40.0f, 10.0f, 20.0f}, 0.0f, true},
        {"only the grown bounds touched", {10.0f, 50.5f, 5.0f, 0.4f}, 0.0f, false},
        {"reached through the margin", {10.0f, 52.0f, 5.0f, 5.0f}, 1.0f, true},
        {"far away", {10.0f, 200.0f, 5.0f, 5.0f}, 1.0f, false},
        {"a negative margin shrinks it to nothing", {40.0f, 40.0f, 10.0f, 20.0f}, -2.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ (cablePathMeetsRect (cable, c.area, c.margin), c.meets) << c.name;
}

//==============================================================================
// Occluders

TEST (CableOccluder, AnEmptyOutlineGivesThePanelsRoundedBoxAtItsFaceScale)
{
    // The radius shows the face scale: 8 is scale 1, 7.36 is 0.92 and 8.64 is 1.08. The box takes
    // the same factor, hence the width times radius / 8 below, and it grows from its top left
    // corner, so its position stays that of the module.
    const std::vector<std::pair<Kind, float>> cases{
        {kinds::oscillator, 8.0f}, {kinds::euclideanSequencer, 7.36f}, {kinds::trioGenerator203, 8.64f}};
    for (const auto& [kind, radius] : cases)
    {
        const std::vector<Module> modules{placed (1, kind, 100.0f, 50.0f)};
        const auto occluder = makeCableOccluder (modules, {}, 0, false, {});
        EXPECT_NEAR (occluder.cornerRadius, radius, 1.0e-4f) << kind;
        const auto size = moduleBoxSize (modules[0]);
        EXPECT_NEAR (occluder.box.getWidth(), size.width * radius / 8.0f, 1.0e-3f) << kind;
        EXPECT_EQ (occluder.box.getPosition(), juce::Point<float> (100.0f, 50.0f));
        EXPECT_TRUE (occluder.clipOutline.contains (occluder.box.getCentre()));
        // Half a unit in from the corner is inside the box but outside the rounding, which proves
        // that the clip outline is not the plain rectangle.
        EXPECT_FALSE (occluder.clipOutline.contains (occluder.box.getTopLeft() + juce::Point<float> (0.5f, 0.5f)));
    }
}

// A path can be non-empty and still draw nothing. Taken at face value, the two moves would put the
// occluder near (500, 500) and the panel would no longer hide the cable, so the module's own box
// is used instead.
TEST (CableOccluder, AnOutlineOfMovesAloneCountsAsEmpty)
{
    const std::vector<Module> modules{placed (1, kinds::oscillator, 0.0f, 0.0f)};
    juce::Path moves;
    moves.startNewSubPath (500.0f, 500.0f);
    moves.startNewSubPath (600.0f, 600.0f);
    EXPECT_FALSE (hasDrawingContent (moves));
    const auto occluder = makeCableOccluder (modules, {}, 0, false, moves);
    EXPECT_EQ (occluder.box.getPosition(), juce::Point<float> (0.0f, 0.0f));

    // An outline that does draw something replaces the module's box altogether, even though it is
    // much smaller than the panel.
    juce::Path part;
    part.addRectangle (10.0f, 20.0f, 30.0f, 40.0f);
    EXPECT_EQ (makeCableOccluder (modules, {}, 0, false, part).box, Rect (10.0f, 20.0f, 30.0f, 40.0f));
}

// The clip outline is a surrounding area with the panel as a hole in it. That works only with
// even-odd winding; under the non-zero rule the panel could count as filled, and the cable would
// be drawn across it.
TEST (CableOccluder, WithClippingItKeepsWhatLiesAroundThePanel)
{
    const std::vector<Module> modules{placed (1, kinds::oscillator, 100.0f, 100.0f)};
    const Rect query (0.0f, 0.0f, 50.0f, 50.0f);
    const auto occluder = makeCableOccluder (modules, query, 0, true, {});
    EXPECT_FALSE (occluder.clipOutline.isUsingNonZeroWinding());
    EXPECT_TRUE (occluder.clipOutline.contains (10.0f, 10.0f));
    EXPECT_FALSE (occluder.clipOutline.contains (occluder.box.getCentre()));

    // Without a module box, the area is the query grown by 1.
    const auto missing = makeCableOccluder (modules, query, 7, true, {});
    // Index 7 is past the end of the one-module list, which must be tolerated. Nothing is cut out
    // then, and the outline spans (-1, -1) to (51, 51).
    EXPECT_EQ (missing.clipOutline.getBounds(), query.expanded (1.0f));
}

//==============================================================================
// Signal-flow routes

TEST (CableRoute, SpacingInsetAndDotSizeKeepTheirScreenSizeBelowZoomOne)
{
    // Below zoom 1 the canvas sizes are divided by the zoom: 21 / 0.5 = 42 units, which is 21
    // pixels on screen again. Above zoom 1 they stay at 21, so dots spread out with the cable.
    // Thickness affects only the dot size.
    struct Case
    {
        float zoom, thickness, spacing, inset, dotSize;
    };
    const std::vector<Case> cases{{0.5f, 1.0f, 42.0f, 6.0f, 12.2f},
                                  {0.5f, 2.0f, 42.0f, 6.0f, 24.4f},
                                  {1.0f, 1.0f, 21.0f, 3.0f, 6.1f},
                                  {2.0f, 1.0f, 21.0f, 3.0f, 6.1f}};
    for (const auto& c : cases)
    {
        // Layout changes the route, so a fresh one is built per case. At 1000 units the cable is
        // long enough for the regular spacing and inset to apply.
        auto route = buildCableRoute (straightCable ({0.0f, 0.0f}, {1000.0f, 0.0f}), {}, c.thickness);
        RepaintBands bands ({0, 0, 4000, 4000}, 250);
        layOutRouteForView (route, {-100.0f, -100.0f, 2000.0f, 200.0f}, {{}, c.zoom}, c.thickness, bands);
        EXPECT_FLOAT_EQ (route.spacing, c.spacing) << c.zoom;
        EXPECT_FLOAT_EQ (route.inset, c.inset) << c.zoom;
        EXPECT_NEAR (route.dotSize, c.dotSize, 1.0e-4f) << c.zoom;
    }
}

// On a cable of 30 both inset and spacing become a third of the length, 10, in place of the usual
// 3 and 21. The run from 10 to 20 divided by the spacing gives the one dot that is returned.
TEST (CableRoute, AShortCableCarriesOneDotBetweenItsThirds)
{
    auto route = buildCableRoute (straightCable ({0.0f, 0.0f}, {30.0f, 0.0f}), {}, 1.0f);
    RepaintBands bands ({0, 0, 400, 300}, 48);
    const auto dots = layOutRouteForView (route, {-50.0f, -50.0f, 200.0f, 200.0f}, {{}, 1.0f}, 1.0f, bands);
    EXPECT_FLOAT_EQ (route.inset, 10.0f);
    EXPECT_FLOAT_EQ (route.spacing, 10.0f);
    ASSERT_EQ (route.runs.size(), 1u);
    EXPECT_FLOAT_EQ (route.runs[0].from, 10.0f);
    EXPECT_FLOAT_EQ (route.runs[0].to, 20.0f);
    EXPECT_FLOAT_EQ (dots, 1.0f);
}

// A segment without length has no direction, so it must not become a line of the route. Here the
// doubled point at (5, 5) is dropped and only the piece of 100 remains.
TEST (CableRoute, ZeroLengthPiecesAreSkippedAndAnEmptyRouteHasNoRuns)
{
    CableGeometry record;
    record.path.startNewSubPath (5.0f, 5.0f);
    record.path.lineTo (5.0f, 5.0f);
    record.path.lineTo (105.0f, 5.0f);
    auto route = buildCableRoute (record, {}, 1.0f);
    ASSERT_EQ (route.lines.size(), 1u);
    EXPECT_FLOAT_EQ (route.totalLength, 100.0f);

    CableRoute empty;
    RepaintBands bands ({0, 0, 400, 300}, 48);
    EXPECT_EQ (layOutRouteForView (empty, {0.0f, 0.0f, 400.0f, 300.0f}, {{}, 1.0f}, 1.0f, bands), 0.0f);
    EXPECT_TRUE (empty.runs.empty());
    EXPECT_EQ (bands.exactCount(), 0);
}

TEST (CableRoute, APanelAboveTheCableHidesItsMiddleAndClipsTheRunsNearItsEdges)
{
    // A cable straight through an oscillator panel drawn above it.
    std::vector<Module> modules{placed (1, kinds::oscillator, 0.0f, 0.0f), placed (2, kinds::oscillator, 800.0f, 0.0f),
                                placed (3, kinds::oscillator, 300.0f, 0.0f)};
    const auto box = moduleBoxSize (modules[2]);
    auto record = straightCable ({100.0f, 100.0f}, {900.0f, 100.0f});
    // The first value is an index into the module list, so 2 means the module with id 3. An empty
    // shape stands for the whole panel.
    record.occluders.push_back ({2, {}});
    auto route = buildCableRoute (record, modules, 1.0f);
    ASSERT_EQ (route.occluders.size(), 1u);

    RepaintBands bands ({0, 0, 1200, 800}, 50);
    layOutRouteForView (route, {-10.0f, -10.0f, 1220.0f, 820.0f}, {{}, 1.0f}, 1.0f, bands);
    ASSERT_EQ (route.runs.size(), 2u);
    // Runs reach this far under the panel, 2 plus the dot size of 6.1, so that a dot slides out of
    // sight at the edge and doesn't vanish in front of it. Since that stretch overlaps the panel,
    // both runs need the clip. Runs are measured along the cable, which starts at x 100, so the
    // first ends at 300 + 8.1 - 100 = 208.1.
    const auto m = 2.0f + 6.1f;
    EXPECT_NEAR (100.0f + route.runs[0].to, 300.0f + m, 1.0e-3f);
    EXPECT_NEAR (100.0f + route.runs[1].from, 300.0f + box.width - m, 1.0e-3f);
    EXPECT_TRUE (route.runs[0].clip);
    EXPECT_TRUE (route.runs[1].clip);
    // Two runs, but one rectangle: the route adds its area once.
    EXPECT_EQ (bands.exactCount(), 1);
}

// With a covered end the roles are reversed: the covering panel is where the dots may show, and
// they stop at its edge plus the same 8.1. The cable itself goes on 400 further, so without the
// limit the runs would pass far beyond the panel.
TEST (CableRoute, ACoveredSocketKeepsTheRunsInsideTheCoveringPanel)
{
    std::vector<Module> modules{placed (1, kinds::oscillator, 0.0f, 0.0f), placed (2, kinds::oscillator, 100.0f, 0.0f)};
    const auto box = moduleBoxSize (modules[1]);
    auto record = straightCable ({50.0f, 100.0f}, {100.0f + box.width + 400.0f, 100.0f});
    record.endUnderModule = true;
    record.coveringModule = 1;
    auto route = buildCableRoute (record, modules, 1.0f);
    ASSERT_TRUE (route.coveringOccluder.has_value());
    RepaintBands bands ({0, 0, 1200, 800}, 50);
    layOutRouteForView (route, {-10.0f, -10.0f, 1220.0f, 820.0f}, {{}, 1.0f}, 1.0f, bands);
    ASSERT_FALSE (route.runs.empty());
    for (const auto& run : route.runs)
    {
        EXPECT_TRUE (run.clip);
        EXPECT_LE (50.0f + run.to, 100.0f + box.width + 8.1f + 1.0e-3f);
    }
}

// The view starts at y 1000 while the cable lies at y 0. A route out of view must cost no
// repainting, so its bounds stay empty as well.
TEST (CableRoute, ACableOutsideTheViewGetsNoRunsAndAddsNoRectangle)
{
    auto route = buildCableRoute (straightCable ({0.0f, 0.0f}, {500.0f, 0.0f}), {}, 1.0f);
    RepaintBands bands ({0, 0, 400, 300}, 48);
    layOutRouteForView (route, {0.0f, 1000.0f, 400.0f, 300.0f}, {{}, 1.0f}, 1.0f, bands);
    EXPECT_TRUE (route.runs.empty());
    EXPECT_TRUE (route.bounds.isEmpty());
    EXPECT_EQ (bands.exactCount(), 0);
}
} // namespace tessivane::test::cable_routes

namespace tessivane::test::cable_routes
{
TEST (SaggingCablePath, SlackZeroIsStraightAndDeepSagIsCappedByTheHorizontalShare)
{
    // A path's bounds hold its control points, which hang by the sag below the chord's thirds.
    struct Case
    {
        const char* name;
        juce::Point<float> end;
        float slack;
        float bottom;
    };
    // For the slanted case the length is about 605.3, so a fifth of it is over the cap of 64 and
    // the sag is 64 * 3.5 = 224. It is scaled by 600 / 605.3 to about 222, and the lower control
    // point, at two thirds of the drop, ends at 53.3 + 222 = 275.4. The cable of 200 stays under
    // the cap: 40 * 3.5 = 140.
    const auto d = std::hypot (600.0f, 80.0f);
    const std::vector<Case> cases{
        {"straight", {1000.0f, 0.0f}, 0.0f, 0.0f},
        {"deep sag, capped at 224", {1000.0f, 0.0f}, 3.5f, 224.0f},
        {"deep sag, short cable", {200.0f, 0.0f}, 3.5f, 140.0f},
        {"deep sag, slanted", {600.0f, 80.0f}, 3.5f, 80.0f * 2.0f / 3.0f + 224.0f * 600.0f / d},
        {"vertical: no sag", {0.0f, 500.0f}, 3.5f, 500.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR (makeSaggingCablePath ({0.0f, 0.0f}, c.end, c.slack).getBounds().getBottom(), c.bottom, 0.01f)
            << c.name;
}
} // namespace tessivane::test::cable_routes
