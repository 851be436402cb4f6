/*
 * Draws the text and the two-button mode switch that face panels share, one through the graphics
 * context and the other through the paint's kit.
 */
#include "ui/faces/FaceExtrasDrawing.h"

#include "model/Module.h"

#include <algorithm>

namespace tessivane
{
void drawExtrasText (juce::Graphics& g, const juce::String& text, juce::Colour colour, juce::Rectangle<float> box,
                     float height, bool bold, juce::Justification justification)
{
    g.setColour (colour);
    g.setFont (juce::Font (height, bold ? juce::Font::bold : juce::Font::plain));
    // A box lower than the font grows about its own centre, so 10 high with a height of 14 gains 2
    // on each side. Long text is squeezed to at most 75% of its width before it is shortened.
    g.drawFittedText (text,
                      box.withSizeKeepingCentre (box.getWidth(), std::max (box.getHeight(), height)).toNearestInt(),
                      justification, 1, 0.75f);
}

void paintModePair (const FaceExtrasPaint& paint, const char* first, const char* second, juce::Point<float> at,
                    bool secondSelected)
{
    const auto hoverable = !paint.module.bypassed;
    for (int i = 0; i < 2; ++i)
    {
        const juce::Rectangle<float> button{at.x + 56.0f * (float)i, at.y, 56.0f, 24.0f};
        // The right edge is outside a JUCE rectangle, so a pointer on the shared edge hovers the
        // second button alone.
        const auto hovered = hoverable && button.contains (paint.pointer);
        paint.kit.panelButton (i == 0 ? first : second, button,
                               {.horizontal = true,
                                .roundStart = i == 0,
                                .roundEnd = i == 1,
                                .highlight = (i == 1) == secondSelected ? 1.0f : 0.0f,
                                .hovered = hovered});
    }
}
} // namespace tessivane
