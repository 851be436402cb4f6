/*
 * Paints buttons and a slider through the look-and-feel into off-screen images and reads single
 * pixels back. The state of a button is passed in as plain flags, so hover and press need no
 * mouse. The images start out transparent, which lets the tests measure the alpha that was drawn
 * as well as the colour.
 */
#include "ui/wavetables/WavetableBrowserLook.h"

#include <gtest/gtest.h>

namespace tessivane::ui::wavetable_browser_look_test
{
namespace
{
// The whole picture and the two pixels the tests compare: one from the middle of the face and one
// on the outline.
struct PaintedButton
{
    juce::Image image;
    juce::Colour centre, leftEdge;
};

// Calls the drawing method directly, so only the background is painted and the button's text
// cannot cover the sampled centre. The button itself supplies the size, the enabled state and the
// toggle state.
PaintedButton paintButton (juce::Colour background, bool enabled, bool toggled, bool highlighted, bool down)
{
    WavetableBrowserLookAndFeel look;
    juce::TextButton button ("Import WAV / WT...");
    button.setBounds (0, 0, 132, 34);
    button.setEnabled (enabled);
    button.setToggleState (toggled, juce::dontSendNotification);
    PaintedButton painted{juce::Image (juce::Image::ARGB, 132, 34, true), {}, {}};
    {
        juce::Graphics g (painted.image);
        look.drawButtonBackground (g, button, background, highlighted, down);
    }
    painted.centre = painted.image.getPixelAt (66, 17);
    painted.leftEdge = painted.image.getPixelAt (0, 17);
    return painted;
}

TEST (WavetableBrowserLook, DisabledAccentButtonsAreDimmedButKeepTheirOutline)
{
    const auto accent = wavetableBrowserAccent();
    // The alpha checks below measure the dimming alone only if the accent is opaque to begin with.
    ASSERT_EQ (accent.getAlpha(), 255);

    const auto disabled = paintButton (accent, false, false, false, false);
    // The face drops to about 38 percent of 255, while the outline at the left edge stays opaque.
    EXPECT_EQ (disabled.centre.getAlpha(), 97);
    EXPECT_EQ (disabled.leftEdge.getAlpha(), 255);

    const auto enabled = paintButton (accent, true, false, false, false);
    EXPECT_EQ (enabled.centre.getARGB(), accent.getARGB());
}

TEST (WavetableBrowserLook, HoverAndPressMixTheFaceTowardTheAccent)
{
    const auto face = wavetableBrowserColours::buttonFace;
    const auto accent = wavetableBrowserAccent();
    const struct
    {
        bool highlighted, down;
        float mix;
    } cases[]{{false, false, 0.0f}, {true, false, 0.13f}, {true, true, 0.22f}, {false, true, 0.22f}};
    // Pressing outranks hovering: the mix is 0.22 whenever the button is down, highlighted or not,
    // and 0.13 for hovering alone. One step of tolerance for each channel allows for rounding.
    for (const auto& item : cases)
    {
        const auto painted = paintButton (face, true, false, item.highlighted, item.down);
        const auto expected = face.interpolatedWith (accent, item.mix);
        EXPECT_NEAR (painted.centre.getRed(), expected.getRed(), 1) << item.mix;
        EXPECT_NEAR (painted.centre.getGreen(), expected.getGreen(), 1) << item.mix;
        EXPECT_NEAR (painted.centre.getBlue(), expected.getBlue(), 1) << item.mix;
    }

    const auto toggled = paintButton (face, true, true, false, false);
    const auto plain = paintButton (face, true, false, false, false);
    EXPECT_NE (toggled.leftEdge.getARGB(), plain.leftEdge.getARGB()) << "a toggled-on button shows the accent outline";
}

TEST (WavetableBrowserLook, SliderThumbAndBarAlphas)
{
    const auto accent = juce::Colour (0xff40c0a0);
    // 0.28 of 255 is 71.4 and becomes 71. Scaling that result again by 0.55 gives 39. A factor
    // above 1 stops at 255 instead of wrapping round.
    EXPECT_EQ (withScaledAlpha (accent, 0.28f).getAlpha(), 71);
    EXPECT_EQ (withScaledAlpha (withScaledAlpha (accent, 0.28f), 0.55f).getAlpha(), 39);
    EXPECT_EQ (withScaledAlpha (accent, 0.55f).getAlpha(), 140);
    EXPECT_EQ (withScaledAlpha (accent, 1.5f).getAlpha(), 255);

    WavetableBrowserLookAndFeel look;
    juce::Slider slider;
    slider.setBounds (0, 0, 200, 28);
    juce::Image image (juce::Image::ARGB, 200, 28, true);
    {
        juce::Graphics g (image);
        // The position is in pixels: 100 in a track from 0 to 200 puts the thumb in the middle, so
        // x = 180 lies on the unfilled part.
        look.drawLinearSlider (g, 0, 0, 200, 28, 100.0f, 0.0f, 200.0f, juce::Slider::LinearHorizontal, slider);
    }
    EXPECT_EQ (image.getPixelAt (100, 14).getARGB(), wavetableBrowserAccent().getARGB()) << "thumb";
    EXPECT_EQ (image.getPixelAt (180, 14).getARGB(), wavetableBrowserColours::outline.getARGB())
        << "track past the thumb";
    // Still transparent at y = 4, so neither the thumb nor a background has been painted there.
    EXPECT_EQ (image.getPixelAt (100, 4).getAlpha(), 0) << "nothing above the thumb";
}
} // namespace
} // namespace tessivane::ui::wavetable_browser_look_test
