/*
 * Checks an image button's size, press feedback, toggling, wheel input and glyph drawing by
 * calling its handlers directly and sampling the rendered result. Normal and down images are plain
 * red and blue, so the colour at the centre tells which one is drawn. The fixture triggers clicks
 * on mouse down; the toggle test switches that off. The flash timer is fired by hand, which keeps
 * the tests free of waiting.
 */
#include "ui/velmor/VelmorButton.h"
#include "velmor/Mouse.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::velmor_button
{
namespace
{
juce::Image filled (int w, int h, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds(), colour);
    return image;
}

struct VelmorButtonTest : ::testing::Test
{
    VelmorButtonTest()
    {
        button.setImages (filled (62, 50, juce::Colours::red), filled (62, 50, juce::Colours::blue));
        button.setVisible (true);
        button.setTriggeredOnMouseDown (true);
        button.onClick = [this] { ++clicks; };
    }

    // Needs bounds set first, since it samples the centre of the button's current size.
    juce::Colour shown() { return renderComponent (button).getPixelAt (button.getWidth() / 2, button.getHeight() / 2); }
    void press() { button.mouseDown (mouseEventAt (button)); }
    void release() { button.mouseUp (mouseEventAt (button)); }

    velmor::VelmorButton button;
    int clicks = 0;
};

TEST_F (VelmorButtonTest, SizeIsTheImageSizeOverTheDivisor)
{
    // Division truncates: 62 / 3 gives 20 and 50 / 3 gives 16. The divisors 5 and 0 are not
    // applied and leave the full image size.
    const struct
    {
        int divisor, width, height;
    } cases[] = {{2, 31, 25}, {1, 62, 50}, {3, 20, 16}, {5, 62, 50}, {0, 62, 50}};
    for (const auto& c : cases)
    {
        button.setImageScaleDivisor (c.divisor);
        EXPECT_EQ (button.scaledBounds (4, 6), juce::Rectangle<int> (4, 6, c.width, c.height)) << c.divisor;
    }
}

TEST_F (VelmorButtonTest, DownImageLastsFromThePressUntilTheFlashAfterRelease)
{
    button.setBounds (button.scaledBounds (0, 0));
    EXPECT_EQ (shown(), juce::Colours::red);
    press();
    // The click has already happened on the press, before any release.
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (shown(), juce::Colours::blue);
    EXPECT_FALSE (button.isFlashPending());
    release();
    EXPECT_EQ (shown(), juce::Colours::blue); // still down until the timer fires
    EXPECT_TRUE (button.isFlashPending());
    EXPECT_EQ (button.flashInterval(), 80);
    // No messages are pumped here, so the 80 ms timer cannot fire by itself; this call stands for
    // its expiry.
    button.timerCallback();
    EXPECT_EQ (shown(), juce::Colours::red);
    EXPECT_FALSE (button.isFlashPending());
}

TEST_F (VelmorButtonTest, PopupMenuPressesDoNothing)
{
    for (auto mods : {juce::ModifierKeys::rightButtonModifier, juce::ModifierKeys::ctrlModifier})
    {
        // Lives until the end of the iteration, so it covers both the press and the release.
        const HeldModifiers held (mods);
        press();
        release();
        EXPECT_EQ (clicks, 0);
        EXPECT_FALSE (button.getToggleState());
        EXPECT_FALSE (button.isFlashPending());
    }
}

TEST_F (VelmorButtonTest, ToggleButtonsKeepTheirStateAndNeverFlash)
{
    button.setClickingTogglesState (true);
    // With triggering on release, the state flips in mouseUp, and the down image appears only
    // then.
    button.setTriggeredOnMouseDown (false);
    button.setBounds (button.scaledBounds (0, 0));
    press();
    EXPECT_EQ (shown(), juce::Colours::red); // the image follows the toggle state alone
    release();
    EXPECT_TRUE (button.getToggleState());
    EXPECT_FALSE (button.isFlashPending());
    EXPECT_EQ (shown(), juce::Colours::blue);
    press();
    release();
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (clicks, 2);
}

TEST_F (VelmorButtonTest, WheelSetsTheToggleState)
{
    // The steps build on each other, as the button keeps its state. Direction sets the state
    // instead of flipping it: up or a negative dx turns it on, down or a positive dx turns it off.
    // The second step, a tiny upward move on a button already on, leaves it on.
    const struct
    {
        float dx, dy;
        bool expected;
    } steps[] = {
        {0.0f, 0.5f, true}, {0.0f, 0.005f, true}, {0.2f, 0.0f, false}, {-0.2f, 0.0f, true}, {0.0f, -0.3f, false}};
    for (const auto& step : steps)
    {
        juce::MouseWheelDetails wheel{step.dx, step.dy, false, false, false};
        button.mouseWheelMove (mouseEventAt (button), wheel);
        EXPECT_EQ (button.getToggleState(), step.expected) << step.dx << ", " << step.dy;
    }
    EXPECT_FALSE (button.isFlashPending());
}

TEST_F (VelmorButtonTest, KeysNeverTriggerIt)
{
    // Returning false leaves the key free for other components to handle.
    EXPECT_FALSE (button.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (clicks, 0);
}

TEST_F (VelmorButtonTest, ANullNormalImageRecordsNoSize)
{
    // The recorded size comes from the normal image alone; the 4 by 4 down image does not stand in
    // for it.
    button.setImages ({}, filled (4, 4, juce::Colours::blue));
    EXPECT_EQ (button.getImageWidth(), 0);
    EXPECT_EQ (button.getImageHeight(), 0);
}
// A glyph in place of the images: the button takes its size, its plate and ink follow the toggle state
// as the images do, and a button of another size shows it fitted and centred.
TEST_F (VelmorButtonTest, AGlyphTakesThePlaceOfTheImages)
{
    velmor::ButtonGlyph glyph;
    glyph.width = 20;
    glyph.height = 10;
    glyph.plate = {0.0f, 0.0f, 20.0f, 10.0f};
    // A vertical line at x = 10 with a stroke of 4 inks x = 8 to 12, so pixel 10 shows ink and
    // pixel 3 the plate.
    glyph.path.startNewSubPath (10.0f, 0.0f);
    glyph.path.lineTo (10.0f, 10.0f);
    glyph.strokeWidth = 4.0f;
    glyph.plateColour = juce::Colours::red;
    glyph.downPlateColour = juce::Colours::blue;
    glyph.inkColour = juce::Colours::white;
    glyph.downInkColour = juce::Colours::yellow;
    // The divisor applies to images only: the glyph still gives 20 by 10.
    button.setImageScaleDivisor (2);
    button.setGlyph (glyph);
    EXPECT_EQ (button.scaledBounds (3, 4), juce::Rectangle<int> (3, 4, 20, 10));
    button.setBounds (button.scaledBounds (0, 0));
    auto image = renderComponent (button);
    EXPECT_EQ (image.getPixelAt (3, 5), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (10, 5), juce::Colours::white);
    button.setToggleState (true, juce::dontSendNotification);
    image = renderComponent (button);
    EXPECT_EQ (image.getPixelAt (3, 5), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (10, 5), juce::Colours::yellow);

    // The scale is the smaller of 40 / 20 and 40 / 10, so 2. The glyph becomes 40 by 20 and covers
    // rows 10 to 29, which leaves row 5 clear.
    button.setBounds (0, 0, 40, 40); // twice the glyph's width, centred vertically
    image = renderComponent (button);
    EXPECT_EQ (image.getPixelAt (20, 20), juce::Colours::yellow);
    EXPECT_EQ (image.getPixelAt (6, 20), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (6, 5).getAlpha(), 0);

    // Disabled, it fades as a disabled image does.
    button.setEnabled (false);
    image = renderComponent (button);
    EXPECT_NEAR (image.getPixelAt (6, 20).getAlpha(), 0.3f * 255.0f, 2.0f);
    // Alpha is forced to full so that the comparison covers the colour alone: disabling fades the
    // plate without tinting it.
    EXPECT_EQ (image.getPixelAt (6, 20).withAlpha ((juce::uint8)0xff), juce::Colours::blue);
    button.setEnabled (true);

    // Setting images drops the glyph, and the recorded size is the image's again.
    button.setImages (filled (62, 50, juce::Colours::red), filled (62, 50, juce::Colours::green));
    EXPECT_EQ (button.getGlyph(), nullptr);
    EXPECT_EQ (button.getImageWidth(), 62);
}

} // namespace
} // namespace tessivane::test::velmor_button
