/*
 * Renders the top bar's small parts into images and probes single pixels, and feeds the zoom
 * readout made-up mouse events. Sampled positions are tied to the component sizes set just before,
 * so changing a size means working the coordinates out again. Components that borrow a
 * look-and-feel drop it before it is destroyed, because setLookAndFeel takes no ownership. The
 * readout and tab tests also check that the state they display belongs to their owner: they report
 * through callbacks and do not change it themselves.
 */
#include "ui/velmor/TopBarBoxes.h"
#include "ui/velmor/TopBarButtons.h"
#include "ui/velmor/VelmorLookAndFeel.h"
#include "ui/velmor/WorkspaceZoomReadout.h"
#include "velmor/Mouse.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test::top_bar_chrome
{
namespace
{
const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

TEST (TopBarBadge, DrawsNothingWithoutUnreadNewsAndTheCountOtherwise)
{
    velmor::VelmorLookAndFeel lookAndFeel;
    velmor::VelmorTopNotificationAmount badge;
    badge.setLookAndFeel (&lookAndFeel);
    badge.setSize (11, 16);
    // Zero and negative counts must both leave the image blank.
    for (const int count : {0, -3})
    {
        badge.count = count;
        EXPECT_TRUE (isBlank (renderComponent (badge))) << count;
    }
    badge.count = 12;
    const auto image = renderComponent (badge);
    EXPECT_TRUE (closeColours (image.getPixelAt (1, 8), badge.badgeColour));
    // One bright pixel in the middle of the badge is enough, so the test does not depend on the
    // exact shapes of the digits.
    bool textShown = false;
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 9; ++x)
            textShown = textShown || image.getPixelAt (x, y).getGreen() > 0x80;
    EXPECT_TRUE (textShown);
    badge.setLookAndFeel (nullptr);
}

TEST (TopBarBox, DrawsItsLineUnderTheBody)
{
    velmor::VelmorTopBox box;
    box.setSize (40, 20);
    const auto image = renderComponent (box);
    EXPECT_TRUE (closeColours (image.getPixelAt (20, 8), box.fillColour));
    EXPECT_GT (image.getPixelAt (20, 18).getAlpha(), 0); // the bottom line, one pixel below the outline
    // Both start as true so that the false values can only come from the box.
    bool self = true, children = true;
    box.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
}

struct ZoomReadoutTest : ::testing::Test
{
    ZoomReadoutTest()
    {
        readout.setSize (60, 20);
        readout.currentZoom = 2.0f;
        // Records the zoom without writing it to currentZoom, so a new gesture starts from 2.0
        // again.
        readout.onZoomChange = [this] (float zoom) { zooms.push_back (zoom); };
        readout.onZoomGestureEnd = [this] { ++gestureEnds; };
    }

    // Sends one press and one drag event but no release. The gesture stays open until the caller
    // ends it, and a second call continues it.
    void drag (float distanceDown, juce::ModifierKeys mods = leftButton)
    {
        const juce::Point<float> press (30.0f, 10.0f);
        readout.mouseDown (mouseEventAt (readout, press, mods));
        readout.mouseDrag (mouseEventAt (readout, press.translated (0.0f, distanceDown), mods, press));
    }

    ui::WorkspaceZoomReadout readout;
    std::vector<float> zooms;
    int gestureEnds = 0;
};

TEST_F (ZoomReadoutTest, DraggingScalesTheZoomExponentiallyWithinBounds)
{
    // The factor is exp (-down / 100) with the exponent held within -5 and 5. Moving down 50 gives
    // 2 * exp (-0.5), about 1.21; moving up 600 would give an exponent of 6 and is held at 5,
    // about 297.
    const struct
    {
        float down, factor;
    } cases[] = {
        {600.0f, std::exp (-5.0f)}, {-600.0f, std::exp (5.0f)}, {-100.0f, std::exp (1.0f)}, {50.0f, std::exp (-0.5f)}};
    for (const auto& c : cases)
    {
        zooms.clear();
        drag (c.down);
        ASSERT_EQ (zooms.size(), 1u);
        // The tolerance scales with the result, since the expected zooms run from about 0.013 to
        // 297.
        EXPECT_NEAR (zooms[0], 2.0f * c.factor, 1e-4f * zooms[0]) << c.down;
        // Ends the gesture so that the next case's press starts a fresh one; the four releases
        // give the count checked below.
        readout.mouseUp (mouseEventAt (readout, {30.0f, 10.0f}));
    }
    EXPECT_EQ (gestureEnds, 4);
}

TEST_F (ZoomReadoutTest, RightOrControlPressesStartNoDrag)
{
    drag (-100.0f, juce::ModifierKeys::rightButtonModifier);
    drag (-100.0f, leftButton.withFlags (juce::ModifierKeys::ctrlModifier));
    EXPECT_TRUE (zooms.empty());
}

TEST_F (ZoomReadoutTest, AnUnmovedEventChangesNothingAndHidingEndsTheGesture)
{
    // Opens the gesture without reporting a zoom, and leaves it open for the next call.
    drag (0.0f);
    EXPECT_TRUE (zooms.empty());
    drag (-30.0f); // the press of a drag in progress does not restart it
    ASSERT_EQ (zooms.size(), 1u);
    EXPECT_NEAR (zooms[0], 2.0f * std::exp (0.3f), 1e-4f);
    // The readout was never put on screen, so calling the hook directly is enough for it to find
    // itself not showing.
    readout.parentHierarchyChanged(); // no longer showing, as when the editor closes
    EXPECT_EQ (gestureEnds, 1);
    // The gesture is already over, so the late release must not report a second end.
    readout.mouseUp (mouseEventAt (readout, {30.0f, 10.0f}));
    EXPECT_EQ (gestureEnds, 1);
}

struct TopBarButtonTest : ::testing::Test
{
    TopBarButtonTest()
    {
        transport.setLookAndFeel (&lookAndFeel);
        transport.setButtonText ("Play");
        transport.setSize (80, 24);
    }
    ~TopBarButtonTest() override { transport.setLookAndFeel (nullptr); }

    // Declared before the button so that it is destroyed after it.
    velmor::VelmorLookAndFeel lookAndFeel;
    ui::TopBarTransportButton transport;
};

TEST_F (TopBarButtonTest, ARunningTransportShowsAGoldStopSquare)
{
    transport.setToggleState (true, juce::dontSendNotification);
    const auto image = renderComponent (transport);
    // Icon centre (14, 11.5): the stop square covers (8, 5.5) ... (20, 17.5).
    EXPECT_TRUE (closeColours (image.getPixelAt (10, 7), juce::Colour (0xfff2ce7c), 3));
    EXPECT_NEAR (image.getPixelAt (50, 3).getAlpha(), 0x0f, 1); // the running fill behind the text
    // At so low an alpha the stored colour is coarse, so only its warm cast is checked: more red
    // than blue.
    EXPECT_GT (image.getPixelAt (50, 3).getRed(), image.getPixelAt (50, 3).getBlue());
}

TEST_F (TopBarButtonTest, ADisabledTransportFadesItsIconAndDrawsNoBackground)
{
    transport.setToggleState (true, juce::dontSendNotification);
    // The toggle state stays on, so the grey icon and the missing fill come from disabling alone.
    // The icon's alpha 0x59 is 89 of 255, about 0.35.
    transport.setEnabled (false);
    const auto image = renderComponent (transport);
    EXPECT_EQ (image.getPixelAt (50, 3).getAlpha(), 0);
    EXPECT_TRUE (closeColours (image.getPixelAt (10, 7), juce::Colour (0x59d2d2d2), 3));
}

TEST_F (TopBarButtonTest, ANarrowMenuButtonStillDrawsItsCaret)
{
    ui::TopBarMenuButton menu ("Voices");
    menu.setLookAndFeel (&lookAndFeel);
    menu.setSize (36, 24);
    const auto image = renderComponent (menu);
    EXPECT_GT (image.getPixelAt (24, 11).getAlpha(), 0x80); // caret, from (21.5, 10.5) to (24, 14)
    // At this width the label is left out: the middle row stays empty up to the caret's side.
    for (int x = 0; x < 18; ++x)
        EXPECT_EQ (image.getPixelAt (x, 12).getAlpha(), 0) << x;
    menu.setLookAndFeel (nullptr);
}

TEST_F (TopBarButtonTest, SidebarTabsSitTowardsTheirSide)
{
    // Returns the clear margins left and right of the fill along row 20. A fill from x = 14 to 95
    // gives (14, 99 - 95) = (14, 4). With no fill the result is (-1, 100), which matches neither
    // expectation.
    const auto fillExtent = [this] (int side)
    {
        ui::SidebarTab tab (side == ui::SidebarTab::left ? "Macros" : "Snapshots", side);
        tab.setLookAndFeel (&lookAndFeel);
        tab.setSize (100, 40);
        tab.setToggleState (true, juce::dontSendNotification);
        const auto image = renderComponent (tab);
        tab.setLookAndFeel (nullptr);
        int first = -1, last = -1;
        for (int x = 0; x < 100; ++x)
            if (image.getPixelAt (x, 20).getAlpha() > 0x80)
            {
                first = first < 0 ? x : first;
                last = x;
            }
        return std::pair (first, 99 - last);
    };
    EXPECT_EQ (fillExtent (ui::SidebarTab::left), std::pair (14, 4));
    EXPECT_EQ (fillExtent (ui::SidebarTab::right), std::pair (4, 14));
}

TEST_F (TopBarButtonTest, AnIdleSidebarTabHasNoFillAndAClickLeavesItsStateToItsOwner)
{
    ui::SidebarTab tab ("Macros", ui::SidebarTab::left);
    tab.setLookAndFeel (&lookAndFeel);
    tab.setSize (100, 40);
    // x = 16 lies within the span a selected left tab fills, 14 to 95.
    EXPECT_EQ (renderComponent (tab).getPixelAt (16, 30).getAlpha(), 0);
    int clicks = 0;
    tab.onClick = [&clicks] { ++clicks; };
    tab.setToggleState (true, juce::dontSendNotification);
    // triggerClick posts a message, so onClick runs only once messages are pumped.
    tab.triggerClick();
    pumpMessages();
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (tab.getToggleState());
    EXPECT_EQ (tab.getTitle(), "Macros");
    tab.setLookAndFeel (nullptr);
}
} // namespace
} // namespace tessivane::test::top_bar_chrome
