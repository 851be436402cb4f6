#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
// The key of a semitone (0 = C, taken modulo 12) on the one-octave keyboard of the note tools'
// panels, in module coordinates.
juce::Rectangle<float> keyboardKeyBounds (int semitone) noexcept;
} // namespace tessivane
