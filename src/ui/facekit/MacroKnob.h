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

// The knob of the macro panel in fixed drawing units: a 270-degree track of radius 30 about the
// centre of `bounds`, the value arc (from twelve o'clock when `bipolar`, with a small centre tick), a
// 48-unit body with its shadow and rim, and the pointer from radius 6 to 18. `value` is held to 0..1.
// With `showRange` the range arc runs from the value to `rangeEnd`. Callers scale the context for
// other sizes (the panel passes a 72-unit box).
void drawMacroKnob (juce::Graphics& g, juce::Colour colour, bool highlighted, bool bipolar, bool showRange,
                    juce::Rectangle<float> bounds, float value, float rangeEnd);

// The angle of a knob proportion, clockwise from twelve o'clock in radians.
float macroKnobAngle (float proportion) noexcept;
} // namespace tessivane
