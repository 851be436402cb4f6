#pragma once

// Whether a text was drawn into a box of a painted image: the same text is drawn alone, with the same
// font and box, and every pixel it covers fully must show the text's colour in the image. No stored
// picture is compared, so the fonts of the machine do not matter.

#include "ui/displays/FaceText.h"

#include <juce_graphics/juce_graphics.h>

namespace tessivane::test
{
// The same for a text that `drawReference (g)` draws alone in `colour`.
template <typename DrawReference>
bool drawsTextLike (const juce::Image& image, juce::Colour colour, DrawReference&& drawReference, int tolerance = 16)
{
    juce::Image reference (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    {
        juce::Graphics g (reference);
        drawReference (g);
    }
    int covered = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            if (reference.getPixelAt (x, y).getAlpha() < 250)
                continue;
            ++covered;
            const auto drawn = image.getPixelAt (x, y);
            if (std::abs (drawn.getRed() - colour.getRed()) > tolerance ||
                std::abs (drawn.getGreen() - colour.getGreen()) > tolerance ||
                std::abs (drawn.getBlue() - colour.getBlue()) > tolerance)
                return false;
        }
    return covered > 0;
}

inline bool drawsText (const juce::Image& image, const juce::String& text, juce::Colour colour,
                       juce::Justification justification, bool bold, float fontHeight, juce::Rectangle<float> box,
                       int tolerance = 16)
{
    return drawsTextLike (
        image, colour,
        [&] (juce::Graphics& g) { display::drawFaceText (g, text, colour, justification, bold, fontHeight, box); },
        tolerance);
}
} // namespace tessivane::test
