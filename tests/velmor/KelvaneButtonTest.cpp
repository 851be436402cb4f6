/*
 * Checks a button's caption, icon and fading, and the helper that makes fonts from a look and
 * feel. The fixture gives each button test a visible 40 by 20 button; tests set the caption or
 * size, render in a chosen state and read pixels or compare whole images. Opacities are also read
 * straight from lookFor, where they can be compared exactly.
 */
#include "ui/velmor/KelvaneButton.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/Typefaces.h"
#include "ui/velmor/VelmorLookAndFeel.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::kelvane_button
{
namespace
{
struct KelvaneButtonTest : ::testing::Test
{
    KelvaneButtonTest()
    {
        button.setLookAndFeel (&lookAndFeel);
        button.setVisible (true);
        button.setSize (40, 20);
    }
    ~KelvaneButtonTest() override { button.setLookAndFeel (nullptr); }

    juce::Image render (juce::Button::ButtonState state = juce::Button::buttonNormal)
    {
        button.setState (state);
        return renderComponent (button);
    }

    velmor::VelmorLookAndFeel lookAndFeel;
    ui::KelvaneButton button;
};

TEST_F (KelvaneButtonTest, MinusDrawsOnlyTheHorizontalStroke)
{
    // cx = 20, cy = 9.5: the horizontal stroke is centred on y 10, the vertical one reaches y 7.
    button.setButtonText ("-");
    const auto minus = render();
    button.setButtonText ("+");
    const auto plus = render();
    EXPECT_GT (minus.getPixelAt (18, 10).getRed(), 0xa0);
    // Here the pixel shows the dark body alone; the same spot turns bright with a plus, so it
    // isolates the vertical stroke.
    EXPECT_LT (minus.getPixelAt (20, 7).getRed(), 0x40);
    EXPECT_GT (plus.getPixelAt (20, 7).getRed(), 0x80);
}

TEST_F (KelvaneButtonTest, OtherCaptionsAreShownUpperCased)
{
    button.setSize (80, 20);
    button.setButtonText ("reset");
    const auto lower = render();
    button.setButtonText ("RESET");
    EXPECT_TRUE (sameImages (render(), lower));
}

TEST_F (KelvaneButtonTest, DisabledButtonsFadeOutlineAndCaption)
{
    const auto look = [] (bool enabled, bool highlighted)
    { return ui::KelvaneButton::lookFor (enabled, highlighted, false); };
    EXPECT_EQ (look (false, true).outline.getAlpha(), 0x4a);
    EXPECT_EQ (look (false, false).outline.getAlpha(), 0x1e);
    EXPECT_EQ (look (false, true).text.getAlpha(), 0x4c);
    EXPECT_EQ (look (false, true).fill.getAlpha(), 0x5e);
    // With alpha forced to 0xff on both sides only the colour is compared: disabling lowers the
    // fill's alpha to 0x5e but keeps its colour.
    EXPECT_EQ (look (false, true).fill.withAlpha ((juce::uint8)0xff),
               look (true, true).fill.withAlpha ((juce::uint8)0xff));

    // The body's centre shows the faded fill.
    button.setEnabled (false);
    EXPECT_NEAR (render (juce::Button::buttonOver).getPixelAt (3, 16).getAlpha(), 0x5e, 1);
}

TEST_F (KelvaneButtonTest, ANarrowButtonWithArrowNeverShowsItsIcon)
{
    auto icon = std::make_unique<juce::DrawableRectangle>();
    icon->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 14, 14)));
    icon->setFill (juce::Colours::red);
    button.icon = std::move (icon);
    button.showsDropDownArrow = true;
    button.setButtonText ("x");
    button.setSize (30, 20);
    // With 6 px left for the text area the 14 px icon has no room, and the scan below must find
    // none of its red.
    EXPECT_EQ (button.textAreaWidth(), 6);
    const auto image = render();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_FALSE (image.getPixelAt (x, y).getRed() > 0xc0 && image.getPixelAt (x, y).getGreen() < 0x40)
                << x << "," << y;

    // The same button with more room must show the icon; otherwise the scan above could pass with
    // an icon that is never drawn.
    button.setSize (120, 20);
    bool red = false;
    const auto wide = render();
    for (int x = 0; x < 120 && !red; ++x)
        red = wide.getPixelAt (x, 10).getRed() > 0xc0 && wide.getPixelAt (x, 10).getGreen() < 0x40;
    EXPECT_TRUE (red);
}

TEST (MakeFont, ClampsTheHeightAndUsesTheLookAndFeelsFace)
{
    velmor::VelmorLookAndFeel lookAndFeel;
    const struct
    {
        // Heights are held between 0.1 and 10000: 0 and -3 both become 0.1, 20000 becomes 10000,
        // and 11.5 passes unchanged.
        float asked, given;
    } cases[] = {{0.0f, 0.1f}, {-3.0f, 0.1f}, {20000.0f, 10000.0f}, {11.5f, 11.5f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (ui::makeFont (lookAndFeel, juce::Font::plain, c.asked).getHeight(), c.given) << c.asked;
    // Typeface pointers are compared, so makeFont has to give the very face that the look and feel
    // uses, not an equal copy.
    EXPECT_EQ (ui::makeFont (lookAndFeel, juce::Font::bold, 12.0f).getTypefacePtr(), velmor::boldTypeface());
    EXPECT_EQ (ui::makeFont (lookAndFeel, juce::Font::plain, 12.0f).getTypefacePtr(), velmor::regularTypeface());
}
} // namespace
} // namespace tessivane::test::kelvane_button
