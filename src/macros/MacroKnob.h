#pragma once

#include <juce_graphics/juce_graphics.h>

// The knob of module parameters and macros.
namespace tessivane
{
// A knob in `face`: a 270-degree track from -135 to +135 degrees, the value arc from the minimum (or
// from twelve o'clock when `bipolar`), the body and its pointer. `proportion` and
// `modulatedProportion` are 0..1 (values outside are held); with `showModulation` the live position
// shows as a second, thinner arc and a dot.
void drawMacroKnob (juce::Rectangle<float> face, juce::Graphics& g, juce::Colour colour, bool hovered, bool bipolar,
                    bool showModulation, float proportion, float modulatedProportion);

// The angle of a knob proportion, clockwise from twelve o'clock in radians.
float macroKnobAngle (float proportion) noexcept;
} // namespace tessivane
