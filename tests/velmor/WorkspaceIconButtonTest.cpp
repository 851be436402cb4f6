#include "ui/velmor/WorkspaceIconButton.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::workspace_icon_button
{
namespace
{
using Icon = ui::WorkspaceIconButton;

// The smallest ratio of alpha between two pictures over the clearly drawn pixels of the first: where
// shapes overlap, a faded drawing covers more than its fade, so the smallest ratio is the fade itself.
double smallestAlphaRatio (const juce::Image& full, const juce::Image& faded)
{
    double smallest = 1.0;
    for (int y = 0; y < full.getHeight(); ++y)
        for (int x = 0; x < full.getWidth(); ++x)
            if (const int a = full.getPixelAt (x, y).getAlpha(); a >= 96)
                smallest = std::min (smallest, faded.getPixelAt (x, y).getAlpha() / (double)a);
    return smallest;
}

juce::Image render (Icon& button, juce::Button::ButtonState state = juce::Button::buttonNormal)
{
    button.setState (state);
    return renderComponent (button);
}

TEST (WorkspaceIconButton, ADisabledToolbarDrawsEveryIconAtAThirdOfItsAlpha)
{
    for (const int id : {0, 1, 2, 6, 7, 8, 10, 11, 12})
    {
        juce::Component toolbar;
        Icon button ("Icon", id, false);
        toolbar.addAndMakeVisible (button);
        button.setSize (28, 28);
        const auto enabled = render (button);
        toolbar.setEnabled (false);
        EXPECT_NEAR (smallestAlphaRatio (enabled, render (button)), 0.35, 0.02) << id;
    }
}

TEST (WorkspaceIconButton, ASelectedToolShowsTheAccentWithoutThePointer)
{
    Icon tool ("Selection tool (Shift to add)", Icon::selectionTool, true);
    tool.setSize (28, 28);
    EXPECT_EQ (render (tool).getPixelAt (4, 4).getAlpha(), 0);
    tool.setToggleState (true, juce::dontSendNotification);
    const auto image = render (tool);
    EXPECT_NEAR (image.getPixelAt (4, 4).getAlpha(), 0x24, 1);
    EXPECT_GT (image.getPixelAt (4, 4).getGreen(), image.getPixelAt (4, 4).getBlue());
    // The corner stroke at (-7, -7) of the icon box: pixel (6.5, 6.5) of a 28 px button.
    EXPECT_TRUE (closeColours (image.getPixelAt (7, 10).withAlpha ((juce::uint8)255), juce::Colour (0xff9ed39a), 40));
}

TEST (WorkspaceIconButton, HoverAndPressShowTheirBackgrounds)
{
    Icon button ("Zoom in", Icon::zoomIn, true);
    button.setSize (28, 28);
    EXPECT_TRUE (closeColours (render (button, juce::Button::buttonOver).getPixelAt (4, 4), juce::Colour (0xff1e1f23)));
    EXPECT_TRUE (closeColours (render (button, juce::Button::buttonDown).getPixelAt (4, 4), juce::Colour (0xff26272b)));
    // A compact button leaves its 2 px inset clear.
    EXPECT_EQ (render (button, juce::Button::buttonOver).getPixelAt (1, 14).getAlpha(), 0);
}

TEST (WorkspaceIconButton, ThePadlockClosesWhileCablesAreLocked)
{
    Icon lock ("Lock cables", Icon::cableLock, false);
    lock.setSize (28, 28);
    const auto open = render (lock);
    lock.setToggleState (true, juce::dontSendNotification);
    const auto locked = render (lock);
    // The shackle's right leg runs from (7.5, -5.5) down to (7.5, -2) only when closed: pixel (21.5, 10.5).
    EXPECT_GT (locked.getPixelAt (21, 10).getAlpha(), open.getPixelAt (21, 10).getAlpha() + 0x40);
}

TEST (WorkspaceIconButton, PanelButtonsShowTheirPanelAsABarNotAsAnAccent)
{
    Icon browser ("Hide module browser", Icon::moduleBrowser, false);
    browser.setSize (28, 28);
    const auto hidden = render (browser);
    browser.setToggleState (true, juce::dontSendNotification);
    const auto shown = render (browser);
    // No accent background at a corner of the button, either way.
    EXPECT_EQ (shown.getPixelAt (2, 2).getAlpha(), 0);
    // The wide bar (x -5.8 ... -2.6 about the centre 13.5) covers pixel 9 only when shown.
    EXPECT_GT (shown.getPixelAt (9, 14).getAlpha(), hidden.getPixelAt (9, 14).getAlpha() + 0x40);
    EXPECT_FALSE (closeColours (shown.getPixelAt (9, 14).withAlpha ((juce::uint8)255), juce::Colour (0xff9ed39a), 20));
}

TEST (WorkspaceIconButton, NeverTakesTheKeyboardFocus)
{
    Icon button ("Fit patch", Icon::fitPatch, true);
    EXPECT_FALSE (button.getWantsKeyboardFocus());
    EXPECT_FALSE (button.getMouseClickGrabsKeyboardFocus());
}
} // namespace
} // namespace tessivane::test::workspace_icon_button
