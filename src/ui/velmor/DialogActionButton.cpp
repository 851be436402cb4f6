/*
 * Colours and paints the dialogs' text button. The constructor fixes the two style flags, and a
 * paint combines them with the enabled, focus, hover and pressed state to choose fill, outline and
 * text colours before drawing body, outline and text in that order.
 */
#include "ui/velmor/DraggableDialog.h"

#include "ui/velmor/MakeFont.h"
#include "ui/velmor/Palette.h"

namespace tessivane::ui
{
DraggableDialog::ActionButton::ActionButton (const juce::String& text, bool isPrimary, bool dark)
    : juce::Button (text)
    , primary (isPrimary)
    , darkStyle (dark)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void DraggableDialog::ActionButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const bool enabled = isEnabled();
    const bool focused = hasKeyboardFocus (false);
    juce::Colour fill, outline, text;
    // In the dark style the primary flag changes no colour, only the font weight chosen further
    // down. A disabled button still shows its focus outline in both styles.
    if (darkStyle)
    {
        fill = enabled ? colours::surface.brighter (highlighted || down ? 0.14f : 0.065f) : colours::surface;
        outline = focused ? colours::accent : colours::outline;
        text = enabled ? colours::text : colours::textMuted;
    }
    else if (!enabled)
    {
        fill = juce::Colour (0xffe5e7e9);
        outline = focused ? juce::Colour (0xff646e78) : juce::Colour (0xffc8ccd0);
        text = juce::Colour (0xff646e78);
    }
    else
    {
        fill = primary ? juce::Colour (0xfff5f5f2) : juce::Colour (0xfffcfcfb);
        // A press wins over hover: 12 % of the dark tint against 6 %.
        if (down || highlighted)
            fill = fill.interpolatedWith (juce::Colour (0xff343e48), down ? 0.12f : 0.06f);
        outline =
            focused ? juce::Colour (0xff646e78) : (primary ? juce::Colour (0xffa8aca8) : juce::Colour (0xffc8ccd0));
        text = juce::Colour (0xff343e48);
    }
    // The half-pixel inset puts the one-pixel outline on whole pixels; jmax keeps a zero-sized
    // button from getting a negative body.
    const juce::Rectangle<float> body (0.5f, 0.5f, juce::jmax (getWidth() - 1.0f, 0.0f),
                                       juce::jmax (getHeight() - 1.0f, 0.0f));
    g.setColour (fill);
    g.fillRoundedRectangle (body, 6.0f);
    g.setColour (outline);
    g.drawRoundedRectangle (body, 6.0f, 1.0f);
    g.setColour (text);
    // The text is half the button's height up to 14: a height of 24 gives 12, and 28 or more gives
    // 14.
    g.setFont (makeFont (getLookAndFeel(), primary ? juce::Font::bold : juce::Font::plain,
                         juce::jmin (getHeight() * 0.5f, 14.0f)));
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}
} // namespace tessivane::ui
