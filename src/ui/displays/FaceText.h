#pragma once

#include "base/Rounding.h"
#include "ui/displays/DisplayFrame.h"

#include <cmath>

// Text on the module faces, sized by the font's own height (drawDisplayText takes the text size, of
// which the font is 1.4 times).
namespace tessivane::display
{
inline void drawFaceText (juce::Graphics& g, const juce::String& text, juce::Colour colour,
                          juce::Justification justification, bool bold, float fontHeight, juce::Rectangle<float> box)
{
    drawDisplayText (g, text, colour, justification, bold, fontHeight / 1.4f, box);
}

// Rounds to the nearest integer, halves to even, as the faces count steps and notes; a value that is no
// number counts as 0 and huge values are held to a million.
inline int roundHalfEven (float value) noexcept
{
    return tessivane::roundHalfEven ((double)juce::jlimit (-1.0e6f, 1.0e6f, value));
}
} // namespace tessivane::display
