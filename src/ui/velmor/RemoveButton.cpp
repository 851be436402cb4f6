/*
 * Draws the cross button through a static function, so another button can be given the same look
 * with its own focus state and cross size.
 */
#include "ui/velmor/RemoveButton.h"

#include "ui/velmor/Palette.h"

namespace tessivane::ui
{
RemoveButton::RemoveButton (const juce::String& name)
    : juce::Button (name)
{
}

void RemoveButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    paintRemoveButton (g, *this, highlighted, down, hasKeyboardFocus (true), crossHalfSize);
}

void RemoveButton::paintRemoveButton (juce::Graphics& g, juce::Button& button, bool highlighted, bool down,
                                      bool focused, float s)
{
    const bool enabled = button.isEnabled(); // false too while a parent is disabled
    const float w = (float)button.getWidth(), h = (float)button.getHeight();
    auto cross = colours::textMuted;
    // A disabled button skips this branch even while hovered or focused, so it gets no body.
    if (enabled && (highlighted || down || focused))
    {
        g.setColour (colours::text.withAlpha ((juce::uint8) (down ? 0x29 : 0x17)));
        g.fillRoundedRectangle (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f), 4.0f);
        cross = colours::text;
    }
    else if (enabled)
        cross = colours::textSecondary;
    g.setColour (cross);
    const float cx = w / 2.0f, cy = h / 2.0f;
    // s is half the cross's side: 4 in a 20 px square draws from 6 to 14 both ways.
    g.drawLine (cx - s, cy - s, cx + s, cy + s, 1.2f);
    g.drawLine (cx + s, cy - s, cx - s, cy + s, 1.2f);
}
} // namespace tessivane::ui
