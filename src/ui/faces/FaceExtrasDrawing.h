#pragma once

#include "ui/displays/FaceExtras.h"

#include <juce_graphics/juce_graphics.h>

// What the faces' own panel elements share: their text, and the paired mode buttons.
namespace tessivane
{
// One line of text fitted into `box` (at least `height` tall), in a font of `height`.
void drawExtrasText (juce::Graphics& g, const juce::String& text, juce::Colour colour, juce::Rectangle<float> box,
                     float height, bool bold, juce::Justification justification = juce::Justification::centred);

// Two joined mode buttons (56 x 24 each) from `at`, the chosen one lit; hovered where the pointer is.
void paintModePair (const FaceExtrasPaint& paint, const char* first, const char* second, juce::Point<float> at,
                    bool secondSelected);
} // namespace tessivane
