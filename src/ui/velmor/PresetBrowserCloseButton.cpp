#include "ui/velmor/PresetBrowserCloseButton.h"

namespace velmor
{
PresetBrowserCloseButton::PresetBrowserCloseButton()
    : juce::Button ("Close preset browser")
{
    setTooltip (getName());
}

void PresetBrowserCloseButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float W = (float)juce::jmax (getWidth() - 2, 0), H = (float)juce::jmax (getHeight() - 2, 0);
    if (highlighted || down)
    {
        g.setColour (hoverColour.withAlpha ((juce::uint8) (down ? 0xf2 : 0xbf)));
        g.fillRoundedRectangle (1.0f, 1.0f, W, H, 5.0f);
    }

    // The cross keeps a margin of 6 and its 1.6 stroke whatever the size; too small a button
    // collapses it onto the margin line.
    const float ex = W - 10.0f > 0.0f ? W - 4.0f : 6.0f;
    const float ey = H - 10.0f > 0.0f ? H - 4.0f : 6.0f;
    juce::Path cross;
    cross.addLineSegment ({6.0f, 6.0f, ex, ey}, 1.6f);
    cross.addLineSegment ({ex, 6.0f, 6.0f, ey}, 1.6f);
    g.setColour (down ? crossDownColour : crossColour);
    g.fillPath (cross);
}
} // namespace velmor
