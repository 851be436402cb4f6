#pragma once

#include <juce_graphics/juce_graphics.h>

// Drawing shared by the macro panel and the module panels of the canvas.
namespace tessivane
{
// One line of text in a box: the font is `size` x 1.4 high (held to 0.1 ... 10000), the box grows to
// the font height about its vertical centre and is widened to whole pixels; the text is fitted on one
// line with a minimum horizontal scale of 0.75.
void drawTextInBox (juce::Graphics& g, const juce::String& text, juce::Colour colour, juce::Justification justification,
                    int styleFlags, juce::Rectangle<float> box, float size);

// A dashed outline of a rectangle with soft corners (cubic curves, control factor 0.45, the radius held
// to half the smaller side): every straight side starts and ends with a gap and its dashes stretch so
// that a whole number fits. Nothing for an empty rectangle.
void fillSoftRoundedRectangle (juce::Graphics& g, const juce::PathStrokeType& stroke, juce::Point<float> position,
                               juce::Point<float> size, float cornerSize, float dashLength, float gapLength);

// The arc of radius 27 between two knob positions (0..1 on the 270-degree sweep, 0.5 at twelve
// o'clock) and a dot at `to`; only the dot when the two are within 0.0005.
void drawMacroRangeArc (juce::Graphics& g, juce::Point<float> centre, float from, float to);

// The path `fillSoftRoundedRectangle` strokes, for callers that clip or test it.
juce::Path makeSoftRoundedOutline (juce::Rectangle<float> area, float cornerSize, float dashLength, float gapLength);
} // namespace tessivane
