/*
 * Paints icon buttons off screen at small fixed sizes and probes pixels to pin down glyph shapes,
 * background opacity and fading. Each test builds a button from a name and an icon number, sizes
 * it, and has the helper set a state and render it. The idle state paints no background, so any
 * visible pixel there belongs to the glyph; hover and press add the fill.
 */
#include "ui/velmor/PresetBrowserIconButton.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::icon_button
{
namespace
{
using Icon = velmor::PresetBrowserIconButton::Icon;

juce::Image render (velmor::PresetBrowserIconButton& button,
                    juce::Button::ButtonState state = juce::Button::buttonNormal)
{
    button.setState (state);
    return renderComponent (button);
}

TEST (IconButton, PlusHasTenPixelArmsAboutTheCentre)
{
    velmor::PresetBrowserIconButton button ("Add bank", Icon::plus);
    button.setVisible (true);
    button.setSize (24, 24);
    const auto image = render (button);
    // The arms run from 7 to 17 through (12, 12), 1.8 px thick: pixel rows/columns 11 and 12.
    for (int along : {7, 12, 16})
    {
        // A stroke from 11.1 to 12.9 covers nine tenths of pixel 11, an alpha near 230, well above
        // 0xc0 (192).
        EXPECT_GT (image.getPixelAt (along, 11).getAlpha(), 0xc0) << along;
        EXPECT_GT (image.getPixelAt (11, along).getAlpha(), 0xc0) << along;
    }
    // These leave one pixel unchecked beyond each end of the 7 to 17 span, so slight spill at the
    // tips does not matter.
    for (int outside : {5, 18})
    {
        EXPECT_EQ (image.getPixelAt (outside, 11).getAlpha(), 0) << outside;
        EXPECT_EQ (image.getPixelAt (11, outside).getAlpha(), 0) << outside;
    }
}

TEST (IconButton, HighlightFillCoversTheButtonLessOnePixel)
{
    velmor::PresetBrowserIconButton button ("Add bank", Icon::plus);
    button.setVisible (true);
    button.setSize (24, 24);
    const auto image = render (button, juce::Button::buttonOver);
    // Row 5 lies above the plus, whose arms start at 7, so the sample is pure fill. Columns 1 and
    // 22 are the outermost filled ones of 24.
    EXPECT_TRUE (closeColours (image.getPixelAt (1, 5), juce::Colour{0xffd8ded8}.withAlpha ((juce::uint8)0xb8)));
    EXPECT_TRUE (closeColours (image.getPixelAt (22, 5), juce::Colour{0xffd8ded8}.withAlpha ((juce::uint8)0xb8)));
    EXPECT_EQ (image.getPixelAt (0, 5).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (23, 5).getAlpha(), 0);
    EXPECT_TRUE (closeColours (render (button, juce::Button::buttonDown).getPixelAt (1, 5),
                               juce::Colour{0xffd8ded8}.withAlpha ((juce::uint8)0xf2)));
}

TEST (IconButton, DisabledGlyphsFadeTo35Percent)
{
    juce::Component parent;
    velmor::PresetBrowserIconButton button ("Add bank", Icon::plus);
    parent.addAndMakeVisible (button);
    button.setSize (24, 24);
    // Only the parent is disabled. A component counts as disabled when an ancestor is, so the
    // glyph must fade without a call on the button itself.
    parent.setEnabled (false);
    EXPECT_EQ (button.glyphColourFor (false).getAlpha(), 0x59);
    const auto pixel = render (button).getPixelAt (9, 11);
    // 35 percent of 255 is 89, or 0x59. At (9, 11) the stroke covers nine tenths of the pixel, so
    // about 80 arrives, between the limits 64 and 89.
    EXPECT_LE (pixel.getAlpha(), 0x59);
    EXPECT_GT (pixel.getAlpha(), 0x40);
}

TEST (IconButton, NarrowButtonsDrawOnlyTheLineGlyphs)
{
    const struct
    {
        int icon;
        bool draws;
    } cases[] = {{Icon::plus, true},        {Icon::minus, true},          {Icon::assignTray, false},
                 {Icon::importTray, false}, {Icon::exportTray, false},    {Icon::wasteBin, false},
                 {Icon::folder, false},     {Icon::darkModeToggle, false}};
    for (const auto& c : cases)
    {
        velmor::PresetBrowserIconButton button ("icon", c.icon);
        button.setVisible (true);
        button.setSize (6, 24);
        EXPECT_EQ (!isBlank (render (button)), c.draws) << c.icon;
    }
}

TEST (IconButton, DarkModeShowsTheSunExactlyWhileOn)
{
    velmor::PresetBrowserIconButton button ("Toggle preset browser dark mode", Icon::darkModeToggle);
    button.setVisible (true);
    button.setSize (24, 24);
    // (18, 12) lies on the sun's ray pointing along +x, outside the moon.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_GT (render (button).getPixelAt (18, 12).getAlpha(), 0x80);
    button.setToggleState (false, juce::dontSendNotification);
    const auto moon = render (button);
    EXPECT_EQ (moon.getPixelAt (18, 12).getAlpha(), 0);
    // Without this check a glyph that draws nothing would also pass the one before it.
    EXPECT_FALSE (isBlank (moon));
}

TEST (IconButton, ImportAndExportArrowsPointOppositeWays)
{
    // In a 40 px button the glyph box is 37 px: row 10 crosses the export arrow's head near its base
    // (about 13 px wide) but only the import arrow's shaft (about 6 px).
    const auto rowWidth = [] (int icon)
    {
        velmor::PresetBrowserIconButton button ("tray", icon);
        button.setVisible (true);
        button.setSize (40, 40);
        const auto image = render (button);
        int width = 0;
        for (int x = 0; x < 40; ++x)
            width += image.getPixelAt (x, 10).getAlpha() > 0x80 ? 1 : 0;
        return width;
    };
    EXPECT_GT (rowWidth (Icon::exportTray), 10);
    EXPECT_LT (rowWidth (Icon::importTray), 8);
    // The lower limit rules out an empty row, which would pass the check for less than 8.
    EXPECT_GT (rowWidth (Icon::importTray), 3);
}

TEST (IconButton, UnknownIconsDrawOnlyTheBackground)
{
    // The icon is a plain int, so a number without a glyph is accepted and must leave just the
    // fill, even at the centre where a plus would cross.
    velmor::PresetBrowserIconButton button ("unknown", 9);
    button.setVisible (true);
    button.setSize (24, 24);
    EXPECT_TRUE (isBlank (render (button)));
    const auto over = render (button, juce::Button::buttonOver);
    EXPECT_TRUE (closeColours (over.getPixelAt (12, 12), juce::Colour{0xffd8ded8}.withAlpha ((juce::uint8)0xb8)));
}
} // namespace
} // namespace tessivane::test::icon_button
