/*
 * Exercises a text bubble that fades in, hides on a click and tells its change listeners. The
 * fixture puts it in a visible parent, from which it inherits the look-and-feel, and counts
 * notifications. Visibility and alpha are separate states here: a click counts only once the
 * bubble is opaque enough to be seen.
 */
#include "ui/velmor/VelmorBubble.h"
#include "ui/velmor/VelmorLookAndFeel.h"
#include "velmor/Mouse.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::velmor_bubble
{
namespace
{
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
    int changes = 0;
};

struct VelmorBubbleTest : ::testing::Test
{
    VelmorBubbleTest()
    {
        parent.setLookAndFeel (&lookAndFeel);
        parent.setSize (300, 100);
        parent.setVisible (true);
        // addChildComponent leaves visibility alone, so the first test sees the bubble's own
        // initial state.
        parent.addChildComponent (bubble);
        bubble.setBounds (10, 10, 210, 38);
        bubble.addChangeListener (&counter);
    }
    ~VelmorBubbleTest() override { parent.setLookAndFeel (nullptr); }

    velmor::VelmorLookAndFeel lookAndFeel;
    juce::Component parent;
    velmor::VelmorBubble bubble;
    ChangeCounter counter;
};

TEST_F (VelmorBubbleTest, StartsHiddenAndTransparent)
{
    EXPECT_FALSE (bubble.isVisible());
    EXPECT_EQ (bubble.getAlpha(), 0.0f);
    EXPECT_TRUE (bubble.isAlwaysOnTop());
}

TEST_F (VelmorBubbleTest, AClickOnATransparentBubbleChangesNothing)
{
    bubble.setVisible (true);
    bubble.mouseDown (mouseEventAt (bubble));
    pumpMessages();
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_EQ (counter.changes, 0);
}

TEST_F (VelmorBubbleTest, AClickHidesAVisibleBubbleAtOnceAndReportsItOnce)
{
    bubble.fadeIn (35);
    // Leaves ample time for the 35 ms fade to reach full alpha.
    pumpMessages (150);
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_EQ (bubble.getAlpha(), 1.0f);
    bubble.mouseDown (mouseEventAt (bubble));
    // Checked before pumping, because hiding is immediate while the notification is only read
    // after the pump.
    EXPECT_FALSE (bubble.isVisible());
    pumpMessages();
    EXPECT_EQ (counter.changes, 1);
}

TEST_F (VelmorBubbleTest, PaintsTheLookAndFeelColoursAndItsText)
{
    bubble.setVisible (true);
    bubble.setAlpha (1.0f);
    bubble.text = "Hello";
    const auto image = renderComponent (bubble);
    EXPECT_TRUE (closeColours (image.getPixelAt (5, 5), juce::Colour (0xf2d2d2d2)));
    bool dark = false;
    for (int x = 80; x < 130; ++x)
        dark = dark || image.getPixelAt (x, 19).getRed() < 0x80;
    EXPECT_TRUE (dark);

    bubble.text = "first\nsecond";
    const auto twoLines = renderComponent (bubble);
    // Counts rows holding at least one dark pixel; the break stops a row from counting twice. A
    // single 14 px line could not darken more than 16 rows.
    int darkRows = 0;
    for (int y = 0; y < 38; ++y)
        for (int x = 60; x < 150; ++x)
            if (twoLines.getPixelAt (x, y).getRed() < 0x80)
            {
                ++darkRows;
                break;
            }
    EXPECT_GT (darkRows, 16); // two lines of 14 px text
}
} // namespace
} // namespace tessivane::test::velmor_bubble
