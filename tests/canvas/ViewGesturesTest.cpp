// The view gestures on their own: a pan from the view at the press, a background press that stays a
// click, the zoom tool's drag and click, and a pinch about its fingers' middle, against a host that
// records the views it was asked to show.
#include "ui/canvas/ViewGestures.h"

#include "GesturePointerAt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tessivane::test::view_gestures
{
namespace
{
using Point = juce::Point<float>;

struct RecordingViewHost final : ViewGestureHost
{
    float zoom() const override { return currentZoom; }
    Point offset() const override { return currentOffset; }
    // A shown view becomes the host's current view, so a gesture that read the offset again in the
    // middle of a drag would see its own result. A zoom about a point is only recorded and leaves
    // the view as it is.
    void showView (Point offset, float zoom) override
    {
        currentOffset = offset;
        currentZoom = zoom;
        ++shown;
    }
    void zoomAbout (float zoom, Point anchor) override { zooms.push_back ({zoom, anchor}); }
    void clearSelection() override { ++cleared; }

    struct Zoom
    {
        float zoom;
        Point anchor;
    };
    float currentZoom = 1.0f;
    Point currentOffset{40.0f, -20.0f};
    int shown = 0, cleared = 0;
    std::vector<Zoom> zooms;
};

} // namespace

TEST (ViewGestures, APanFollowsThePointerFromTheViewAtThePressAndABackgroundClickClearsTheSelection)
{
    RecordingViewHost host;
    ViewPan pan (host);
    pan.drag (pointerAt ({130.0f, 90.0f}));
    // With the press at (100, 100), the first drag moved the offset to (70, -30). This one gives
    // (40 + 10, -20 + 25) = (50, 5); adding the distance from the press to the offset already
    // shown would give (80, -5).
    pan.drag (pointerAt ({110.0f, 125.0f}));
    EXPECT_EQ (host.currentOffset, Point (50.0f, 5.0f)) << "measured from the press, not from the last step";
    EXPECT_EQ (host.currentZoom, 1.0f);

    struct Case
    {
        const char* what;
        bool onBackground;
        std::vector<Point> drags;
        Point release;
        int cleared;
    };
    // A release about 2.2 pixels from the press is still a click, one 4 pixels away is not. A drag
    // beyond the slop rules the click out for good, even if the release is back on the press.
    const Case cases[] = {
        {"a click on the background", true, {}, {102.0f, 101.0f}, 1},
        {"a background press let go beyond the slop", true, {}, {104.0f, 100.0f}, 0},
        {"a background press that dragged away and came back", true, {{110.0f, 100.0f}}, {100.0f, 100.0f}, 0},
        {"a click that pans from a panel", false, {}, {100.0f, 100.0f}, 0},
    };
    for (const auto& c : cases)
    {
        RecordingViewHost clicked;
        ViewPan press (clicked);
        // Without this call the gesture never clears the selection, which is what keeps a click on
        // a panel from doing so.
        if (c.onBackground)
            press.pressedOnBackground();
        for (const auto& at : c.drags)
            press.drag (pointerAt (at));
        EXPECT_TRUE (press.release (pointerAt (c.release))) << c.what;
        EXPECT_EQ (clicked.cleared, c.cleared) << c.what;
    }
}

TEST (ViewGestures, TheZoomToolZoomsByItsDragAboutThePressAndStepsOnAClick)
{
    RecordingViewHost host;
    // The zoom to start from is passed in as 0.5, while the host's own zoom is 1, so the result
    // below shows which of the two is used.
    ZoomDrag in (host, 0.5f, false);
    in.drag (pointerAt ({100.0f, 97.0f}));
    EXPECT_TRUE (host.zooms.empty()) << "three pixels are still a click";
    // Fifty pixels up multiply the zoom by e to the power 50 / 100, about 1.65, giving about 0.82.
    // The anchor stays at the press, not at the pointer.
    in.drag (pointerAt ({100.0f, 50.0f}));
    ASSERT_EQ (host.zooms.size(), 1u);
    EXPECT_FLOAT_EQ (host.zooms[0].zoom, 0.5f * std::exp (0.5f)) << "up zooms in";
    EXPECT_EQ (host.zooms[0].anchor, Point (100.0f, 100.0f));
    in.release (pointerAt ({100.0f, 50.0f}));
    EXPECT_EQ (host.zooms.size(), 1u) << "a drag's release adds no step";

    // A click steps by a factor of 1.2, or divides by it when zooming out, so one step each way
    // cancels out.
    for (const bool out : {false, true})
    {
        RecordingViewHost clicked;
        ZoomDrag click (clicked, 1.0f, out);
        click.release (pointerAt ({102.0f, 101.0f}));
        ASSERT_EQ (clicked.zooms.size(), 1u);
        EXPECT_FLOAT_EQ (clicked.zooms[0].zoom, out ? 1.0f / 1.2f : 1.2f);
    }
}

TEST (ViewGestures, APinchZoomsAboutItsFingersMiddleOnceTheyAreFarEnoughApart)
{
    RecordingViewHost host;
    // With no offset and a zoom of 1, patch points and screen points coincide, which keeps the
    // expected offset easy to work out.
    host.currentOffset = {};
    // Fingers 4 px apart wait; the first spread far enough anchors the pinch there.
    Pinch pinch (host, 1, {100.0f, 100.0f}, 2, {104.0f, 100.0f});
    // This spread of 20 pixels becomes the reference for later ones. The call that sets it shows
    // nothing and returns false.
    EXPECT_FALSE (pinch.follow ({90.0f, 100.0f}, {110.0f, 100.0f}));
    EXPECT_EQ (host.shown, 0);

    // The spread is now 40 against 20, so the zoom doubles. The middle (100, 100) stays in place
    // when the offset is 100 - 2 * 100 = -100 on both axes.
    EXPECT_TRUE (pinch.follow ({80.0f, 100.0f}, {120.0f, 100.0f}));
    EXPECT_FLOAT_EQ (host.currentZoom, 2.0f);
    EXPECT_EQ (host.currentOffset, Point (-100.0f, -100.0f)) << "the point between the fingers stays put";

    // A spread of 400 against 20 asks for a zoom of 20, which is cut to 2.
    pinch.follow ({0.0f, 100.0f}, {400.0f, 100.0f});
    EXPECT_FLOAT_EQ (host.currentZoom, 2.0f) << "held to the zoom range";

    EXPECT_TRUE (pinch.zoomsWith (1));
    EXPECT_FALSE (pinch.zoomsWith (3));
    // Lifting either finger ends the zoom for the other as well, since a spread needs both.
    pinch.lift (2);
    EXPECT_FALSE (pinch.zoomsWith (1)) << "one finger left no longer zooms";
}
} // namespace tessivane::test::view_gestures
