/*
 * Renders a close button and a text field off screen and compares pixels, which pins down colours,
 * opacities and shapes. The button tests force a button state and then paint; the field tests
 * change the text or placeholder and paint or query again. Sizes are fixed because the sampled
 * coordinates make sense only for them.
 */
#include "ui/velmor/PresetBrowserCloseButton.h"
#include "ui/velmor/PresetBrowserMetadataEditor.h"
#include "ui/velmor/VelmorLookAndFeel.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::close_button_and_field
{
namespace
{
// Sets the state by hand in place of a real mouse; this has to happen before painting, and the
// state stays with the button afterwards.
juce::Image renderInState (juce::Button& button, juce::Button::ButtonState state)
{
    button.setState (state);
    return renderComponent (button);
}

TEST (CloseButton, IsNamedAfterItsRole)
{
    velmor::PresetBrowserCloseButton button;
    EXPECT_EQ (button.getName(), "Close preset browser");
    EXPECT_EQ (button.getButtonText(), "Close preset browser");
    EXPECT_EQ (button.getTooltip(), "Close preset browser");
}

TEST (CloseButton, HoverAndPressShowTheFillAndDarkenTheCross)
{
    velmor::PresetBrowserCloseButton button;
    button.setVisible (true);
    button.setSize (30, 30);
    // (3, 15) is inside the fill but away from the cross; (15, 15) is where the strokes cross.
    const auto down = renderInState (button, juce::Button::buttonDown);
    // The cast picks the 8-bit overload of withAlpha; a plain int would be ambiguous between that
    // and the float one.
    EXPECT_TRUE (closeColours (down.getPixelAt (3, 15), juce::Colour{0xffd8ded8}.withAlpha ((juce::uint8)0xf2)));
    EXPECT_TRUE (closeColours (down.getPixelAt (15, 15), juce::Colour{0xff202020}, 12));

    const auto over = renderInState (button, juce::Button::buttonOver);
    EXPECT_TRUE (closeColours (over.getPixelAt (3, 15), juce::Colour{0xffd8ded8}.withAlpha ((juce::uint8)0xbf)));

    const auto idle = renderInState (button, juce::Button::buttonNormal);
    EXPECT_EQ (idle.getPixelAt (3, 15).getAlpha(), 0);
    EXPECT_TRUE (closeColours (idle.getPixelAt (15, 15), juce::Colour{0xff74746f}, 12));
}

TEST (CloseButton, ANarrowButtonCollapsesTheCrossOntoItsMargin)
{
    velmor::PresetBrowserCloseButton button;
    button.setVisible (true);
    // At 12 px the cross has no width left, so both strokes fall on one vertical line halfway
    // across, 12 / 2 = 6, and 3 px to either side the image must be empty.
    button.setSize (12, 30);
    const auto image = renderInState (button, juce::Button::buttonNormal);
    EXPECT_GT (image.getPixelAt (6, 15).getAlpha(), 0x80); // a vertical stroke at x 6
    EXPECT_EQ (image.getPixelAt (3, 15).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (9, 15).getAlpha(), 0);
}

TEST (CloseButton, ATwoPixelButtonDrawsNoFill)
{
    velmor::PresetBrowserCloseButton button;
    button.setVisible (true);
    button.setSize (2, 2);
    // Hover paints the fill at larger sizes, so a blank image shows that neither fill nor cross is
    // drawn here.
    EXPECT_TRUE (isBlank (renderInState (button, juce::Button::buttonOver)));
}

struct MetadataEditorTest : ::testing::Test
{
    MetadataEditorTest()
    {
        field.setLookAndFeel (&lookAndFeel);
        field.setSize (120, 24);
    }
    ~MetadataEditorTest() override { field.setLookAndFeel (nullptr); }

    velmor::VelmorLookAndFeel lookAndFeel;
    velmor::PresetBrowserMetadataEditor field;
};

TEST_F (MetadataEditorTest, DefaultFieldIsWhiteWithAGreyOutline)
{
    const auto image = renderComponent (field);
    EXPECT_EQ (image.getPixelAt (60, 12), juce::Colours::white);
    EXPECT_TRUE (closeColours (image.getPixelAt (60, 0), juce::Colour{0xffa8aca8}));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha() < 0xff, true); // rounded corner
}

TEST_F (MetadataEditorTest, PlaceholderShowsOnlyWhileEmpty)
{
    field.placeholderText = "Search";
    EXPECT_TRUE (field.showsPlaceholder());
    field.setText ("a");
    EXPECT_FALSE (field.showsPlaceholder());
    // The text is empty again, but the placeholder goes too: an empty field alone is not enough to
    // show one.
    field.setText ({});
    field.placeholderText = {};
    EXPECT_FALSE (field.showsPlaceholder());
}

TEST_F (MetadataEditorTest, PlaceholderIsInvisibleUntilItGetsAColour)
{
    field.placeholderText = "WWWWWWWW";
    const auto blankField = [&]
    {
        field.placeholderText = {};
        return renderComponent (field);
    }();
    // The lambda above ran at once and cleared the placeholder for the reference image, so it must
    // be set again before comparing.
    field.placeholderText = "WWWWWWWW";
    EXPECT_TRUE (sameImages (renderComponent (field), blankField));

    field.placeholderColour = juce::Colours::red;
    const auto image = renderComponent (field);
    bool red = false;
    // One matching pixel is enough. The field's white has full green, so high red with low green
    // can come only from the placeholder text.
    for (int x = 5; x < 60 && !red; ++x)
        for (int y = 4; y < 20 && !red; ++y)
            red = image.getPixelAt (x, y).getRed() > 0xc0 && image.getPixelAt (x, y).getGreen() < 0x80;
    EXPECT_TRUE (red);
}
} // namespace
} // namespace tessivane::test::close_button_and_field
