#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the moving parts of three module displays sit inside their display rectangles: the cv-shaper's
// position marker, the cassette's window and spools, the echo's two round dials. The canvas timer
// repaints only these parts and the module image cache keeps them live. Module coordinates.
namespace tessivane
{
// The top-left of the cv-shaper's 16 x 16 marker at the curve point that the live input selects;
// `mode` >= 0.5 is bipolar, `shaperSize` the module's stored width and height.
juce::Point<float> cvShaperMarkerBounds (float mode, juce::Point<float> shaperSize, float y, float x) noexcept;

// The cassette face's window for a face variant, fitted into the display rectangle.
juce::Rectangle<float> fitFace240x151 (int variant, juce::Point<float> origin, juce::Point<float> size) noexcept;

// The cassette face's two spools for a face variant, fitted into the display rectangle.
void layoutFace240x151 (juce::Rectangle<float> out[2], int variant, juce::Point<float> origin,
                        juce::Point<float> size) noexcept;

// The echo display's round dial around `centre` (in its 312 x 186 design), fitted into the display.
juce::Rectangle<float> layoutDialFace312x186 (juce::Point<float> origin, juce::Point<float> size,
                                              juce::Point<float> centre) noexcept;
} // namespace tessivane
