/*
 * Paints a compact button whose caption is shown in capitals, optionally with an icon before it
 * and a drop-down arrow at the right. lookFor turns the button's state into a set of colours, and
 * textAreaWidth gives the room left for the content. "+" and "-" are drawn as lines instead of
 * text.
 */
#include "ui/velmor/KelvaneButton.h"

#include "ui/velmor/MakeFont.h"

namespace tessivane::ui
{
KelvaneButton::Look KelvaneButton::lookFor (bool enabled, bool highlighted, bool down)
{
    const juce::uint32 fill =
        down ? (highlighted ? 0xd1191a1du : 0xd10f1014u) : (highlighted ? 0xd11c1d21u : 0xd1111216u);
    // The outline follows hover alone, while the fill depends on both hover and press. When
    // disabled, the outline's alpha is halved, 0x3d becoming 0x1e, and the fill's alpha is
    // replaced by 0x5e.
    const int outlineAlpha = highlighted ? 0x94 : 0x3d;
    const auto white = [] (int alpha) { return juce::Colours::white.withAlpha ((juce::uint8)alpha); };
    if (enabled)
        return {juce::Colour (fill), white (outlineAlpha), white (0xe0), white (0x7a)};
    return {juce::Colour (fill).withAlpha ((juce::uint8)0x5e), white (outlineAlpha / 2), white (0x4c), white (0x3d)};
}

KelvaneButton::KelvaneButton (const juce::String& text)
    : juce::TextButton (text)
{
}

KelvaneButton::~KelvaneButton()
{
    icon.reset();
}

int KelvaneButton::textAreaWidth() const noexcept
{
    // Takes off 14 for the arrow and 5 at either end: a button 80 wide leaves 56 with the arrow
    // and 70 without.
    return juce::jmax (0, juce::jmax (0, getWidth() - (showsDropDownArrow ? 14 : 0)) - 10);
}

void KelvaneButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto look = lookFor (isEnabled(), highlighted, down);
    const juce::Rectangle<float> r (0.5f, 0.5f, (float)juce::jmax (0, getWidth() - 1),
                                    (float)juce::jmax (0, getHeight() - 1));
    g.setColour (look.fill);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (look.outline);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);

    const auto font = makeFont (getLookAndFeel(), juce::Font::plain, 11.5f);
    g.setFont (font);
    g.setColour (look.text);

    const auto text = getButtonText();
    if (text == "+" || text == "-")
    {
        const float cx = r.getWidth() * 0.5f + 0.5f, cy = r.getHeight() * 0.5f;
        g.drawLine (cx - 3.0f, cy + 0.5f, cx + 3.0f, cy + 0.5f, 1.3f);
        // The upright runs from 2.5 above cy to 3.5 below it, so its middle meets the bar at cy +
        // 0.5.
        if (text == "+")
            g.drawLine (cx, cy - 2.5f, cx, cy + 3.5f, 1.3f);
    }
    else
    {
        const auto caption = text.toUpperCase();
        const int aw = textAreaWidth(), h = juce::jmax (0, getHeight());
        // The icon and its gap need 14 + 6 = 20, so at that width or less the caption is drawn
        // alone.
        if (icon == nullptr || aw <= 20)
        {
            g.drawText (caption, 5, 0, aw, h, juce::Justification::centred, false);
        }
        else
        {
            // Icon, gap and caption are centred as one block, cut to the room available. A caption
            // 40.3 wide makes 41 + 1 + 20 = 62; in a room of 90 the block starts at 19 and the
            // caption at 39.
            const float cw = juce::jmin (std::ceil (font.getStringWidthFloat (caption)) + 1.0f + 20.0f, (float)aw);
            const float contentX = 5.0f + ((float)aw - cw) / 2.0f;
            const float ib = juce::jmin (cw, 14.0f);
            const auto bounds = icon->getDrawableBounds();
            // An icon with empty bounds is skipped, as the scale below would divide by zero; its
            // space stays reserved.
            if (bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f)
            {
                // The smaller ratio keeps the icon's proportions: a 28 x 14 drawing is halved to
                // 14 x 7. Moving its centre to the origin first makes the scaling leave that
                // centre in place.
                const float scale = juce::jmin (14.0f / bounds.getWidth(), 14.0f / bounds.getHeight());
                const juce::Rectangle<float> box (contentX + (ib - 14.0f) / 2.0f, ((float)getHeight() - 14.0f) / 2.0f,
                                                  14.0f, 14.0f);
                icon->draw (g, 1.0f,
                            juce::AffineTransform::translation (-bounds.getCentreX(), -bounds.getCentreY())
                                .scaled (scale)
                                .translated (box.getCentreX(), box.getCentreY()));
            }
            const float gap = juce::jmin (cw - ib, 6.0f);
            g.setColour (look.text);
            g.drawText (caption, juce::Rectangle<float> (contentX + ib + gap, 0.0f, cw - ib - gap, (float)h),
                        juce::Justification::centred, false);
        }
    }

    if (showsDropDownArrow)
    {
        // Sits near the middle of the 14 pixels kept free by textAreaWidth: at a width of 80 the
        // arrow spans 70 to 75, clear of the caption's end at 61.
        const float x0 = r.getWidth() + 0.5f - 7.0f, cy = r.getHeight() * 0.5f + 0.5f;
        juce::Path arrow;
        arrow.addTriangle (x0 - 2.5f, cy - 1.5f, x0 + 2.5f, cy - 1.5f, x0, cy + 2.0f);
        g.setColour (look.arrow);
        g.fillPath (arrow);
    }
}
} // namespace tessivane::ui
