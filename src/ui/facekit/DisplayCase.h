#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// A label in capitals except a trailing unit (" Hz", " kHz", " dB", " dBFS", " dB/s", " dB/oct", " ms",
// " us", " s"), which keeps its letters as written: "cutoff 1.2 kHz" reads "CUTOFF 1.2 kHz". The unit
// match is case-sensitive; a bare unit stays as it is.
juce::String toDisplayCaseKeepingUnit (const juce::String& text);
} // namespace tessivane
