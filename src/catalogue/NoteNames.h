#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// The name the whole product gives a MIDI note: pitch class with sharps and the octave number, middle
// C (note 60) reading "C4", note 0 "C-1". Notes outside 0..127 have no name.
juce::String midiNoteName (int note);
} // namespace tessivane
