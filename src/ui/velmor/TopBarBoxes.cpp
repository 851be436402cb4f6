/*
 * Paints two passive top-bar decorations, a rounded box and a count badge, that let mouse clicks
 * through to what lies behind them. Both read their public fields at paint time, so whoever
 * changes a field must also call repaint.
 */
#include "ui/velmor/TopBarBoxes.h"

#include "ui/velmor/MakeFont.h"

namespace velmor
{
VelmorTopBox::VelmorTopBox()
{
    setInterceptsMouseClicks (false, false);
}

void VelmorTopBox::paint (juce::Graphics& g)
{
    const float w = (float)juce::jmax (0, getWidth() - 2), corner = (float)cornerSize;
    // For a height of 30 the body is 27 high and ends at 28, while the line's box is 28 high and
    // ends at 29. The outline is drawn last and covers the line everywhere but at the bottom.
    const auto box = [w] (int heightLoss, int fullHeight)
    { return juce::Rectangle<float> (1.0f, 1.0f, w, (float)juce::jmax (0, fullHeight - heightLoss)); };
    g.setColour (fillColour);
    g.fillRoundedRectangle (box (3, getHeight()), corner);
    // One pixel taller than the body: shows as a line under the box.
    g.setColour (bottomLineColour);
    g.drawRoundedRectangle (box (2, getHeight()), corner, 1.0f);
    g.setColour (outlineColour);
    g.drawRoundedRectangle (box (3, getHeight()), corner, 1.0f);
}

VelmorTopNotificationAmount::VelmorTopNotificationAmount()
{
    setInterceptsMouseClicks (false, false);
}

void VelmorTopNotificationAmount::paint (juce::Graphics& g)
{
    if (count <= 0)
        return;
    g.setColour (badgeColour);
    g.fillRoundedRectangle (1.0f, 1.0f, (float)juce::jmax (0, getWidth() - 2), (float)juce::jmax (0, getHeight() - 2),
                            (float)cornerSize);
    g.setColour (textColour);
    g.setFont (tessivane::ui::makeFont (getLookAndFeel(), juce::Font::plain, 12.0f));
    // The zero scale selects the framework's default limit for squeezing text.
    g.drawFittedText (juce::String (count), 2, 2, juce::jmax (0, getWidth() - 4), juce::jmax (0, getHeight() - 4),
                      juce::Justification::centred, 1, 0.0f);
}
} // namespace velmor
