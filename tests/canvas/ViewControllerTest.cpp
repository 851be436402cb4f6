// The view controller on its own: a zoom about a point, a fit below the toolbox band and the module
// focus toggle, worked out from a view and a room.
#include "ui/canvas/ViewController.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace tessivane::test::view_controller
{
namespace
{
// The third number is the band at the top: it leaves a height of 800 - 50 = 750 to fit into,
// starting at y 50.
const ViewRoom room{1200.0f, 800.0f, 50};

// The mapping the checks rely on: a patch point is scaled by the zoom first and then moved by the
// view's offset, which is in screen pixels.
juce::Point<float> onScreen (const View& view, juce::Point<float> patchPoint)
{
    return patchPoint * view.zoom + juce::Point<float> (view.x, view.y);
}

TEST (ViewController, AZoomKeepsItsAnchorInPlaceWithinTheZoomRange)
{
    const View current{30.0f, -20.0f, 0.5f};
    const juce::Point<float> anchor (400.0f, 300.0f);
    // The same mapping backwards gives the patch point under the anchor: ((400 - 30) / 0.5, (300 +
    // 20) / 0.5) = (740, 640). It has to land on the anchor again after each zoom.
    const auto patchPoint = (anchor - juce::Point<float> (current.x, current.y)) / current.zoom;
    // Pairs of the zoom asked for and the zoom given: 9 is held to 2 and 0.01 to 0.1. The anchor
    // must stay put even when the zoom was held.
    for (const auto& [asked, zoom] : std::vector<std::pair<float, float>>{{1.5f, 1.5f}, {9.0f, 2.0f}, {0.01f, 0.1f}})
    {
        SCOPED_TRACE (asked);
        const auto zoomed = ViewController::zoomedAbout (current, asked, anchor);
        ASSERT_TRUE (zoomed.has_value());
        EXPECT_FLOAT_EQ (zoomed->zoom, zoom);
        EXPECT_NEAR (onScreen (*zoomed, patchPoint).x, anchor.x, 1.0e-3f);
        EXPECT_NEAR (onScreen (*zoomed, patchPoint).y, anchor.y, 1.0e-3f);
    }
    // A zoom that is not a number, or a current zoom of 0 that cannot be divided by, gives no view
    // at all.
    EXPECT_FALSE (ViewController::zoomedAbout (current, std::numeric_limits<float>::quiet_NaN(), anchor));
    EXPECT_FALSE (ViewController::zoomedAbout ({0.0f, 0.0f, 0.0f}, 1.0f, anchor));
}

TEST (ViewController, AFitCentresTheBoundsBelowTheBandWithAMarginAndItsZoomLimit)
{
    const juce::Rectangle<float> bounds (100.0f, 200.0f, 568.0f, 490.0f);
    const auto fitted = ViewController::fitting (bounds, 2.0f, room);
    // The margin takes 64 from each dimension: the height allows 686 / 490 = 1.4, the width 1136 /
    // 568 = 2, and the smaller one wins.
    EXPECT_FLOAT_EQ (fitted.zoom, (750.0f - 64.0f) / 490.0f) << "the taller side decides";
    const auto centre = onScreen (fitted, bounds.getCentre());
    EXPECT_NEAR (centre.x, 600.0f, 1.0e-3f);
    EXPECT_NEAR (centre.y, 50.0f + 375.0f, 1.0e-3f);
    // The limit of 1.25 lies below the 1.4 that would fit, so the limit decides.
    EXPECT_FLOAT_EQ (ViewController::fitting (bounds, 1.25f, room).zoom, 1.25f);
}

TEST (ViewController, AFocusFillsTheRoomAndASecondToggleGivesTheViewBackUnlessItMoved)
{
    ViewController views;
    const View start{17.0f, 23.0f, 0.7f};
    const juce::Rectangle<float> panel (40.0f, 60.0f, 300.0f, 400.0f);
    const auto focused = views.toggleFocus (1, panel, start, room);
    ASSERT_TRUE (focused.has_value());
    // A focus takes off 48 instead of 64: 702 / 400 = 1.755 by height, against 3.84 by width.
    EXPECT_FLOAT_EQ (focused->zoom, (750.0f - 48.0f) / 400.0f);
    EXPECT_NEAR (onScreen (*focused, panel.getCentre()).y, 50.0f + 24.0f + (750.0f - 48.0f) / 2.0f, 1.0e-3f);
    EXPECT_EQ (views.viewBeforeFocus(), start);

    // The view panned since: a toggle focuses again and remembers the panned view.
    const View panned{focused->x + 50.0f, focused->y, focused->zoom};
    EXPECT_EQ (views.toggleFocus (1, panel, panned, room), focused);
    EXPECT_EQ (views.viewBeforeFocus(), panned);

    // The view passed in equals the focused one, so this toggle goes back, and the remembered view
    // is used up.
    EXPECT_EQ (views.toggleFocus (1, panel, *focused, room), panned);
    EXPECT_FALSE (views.viewBeforeFocus().has_value());

    EXPECT_FALSE (views.toggleFocus (1, panel, start, {40.0f, 800.0f, 0}).has_value()) << "no room";
    EXPECT_FALSE (views.viewBeforeFocus().has_value());
}
} // namespace
} // namespace tessivane::test::view_controller
