#include "velmor/VelmorButton.h"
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

    juce::Colour shown() { return renderComponent (button).getPixelAt (button.getWidth() / 2, button.getHeight() / 2); }
    void press() { button.mouseDown (mouseEventAt (button)); }
    void release() { button.mouseUp (mouseEventAt (button)); }

    velmor::VelmorButton button;
    int clicks = 0;
};

TEST_F (VelmorButtonTest, SizeIsTheImageSizeOverTheDivisor)
{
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
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (shown(), juce::Colours::blue);
    EXPECT_FALSE (button.isFlashPending());
    release();
    EXPECT_EQ (shown(), juce::Colours::blue); // still down until the timer fires
    EXPECT_TRUE (button.isFlashPending());
    EXPECT_EQ (button.flashInterval(), 80);
    button.timerCallback();
    EXPECT_EQ (shown(), juce::Colours::red);
    EXPECT_FALSE (button.isFlashPending());
}

TEST_F (VelmorButtonTest, PopupMenuPressesDoNothing)
{
    for (auto mods : {juce::ModifierKeys::rightButtonModifier, juce::ModifierKeys::ctrlModifier})
    {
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
    EXPECT_FALSE (button.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (button.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (clicks, 0);
}

TEST_F (VelmorButtonTest, ANullNormalImageRecordsNoSize)
{
    button.setImages ({}, filled (4, 4, juce::Colours::blue));
    EXPECT_EQ (button.getImageWidth(), 0);
    EXPECT_EQ (button.getImageHeight(), 0);
}
} // namespace
} // namespace tessivane::test::velmor_button
