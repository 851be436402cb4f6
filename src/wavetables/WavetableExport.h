#pragma once

#include "wavetables/Wavetable.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// Writes the table as a mono 32-bit float WAV tagged with its 2048-sample frame size, through a
// hidden temporary file that replaces the target only when complete. "" on success, else the
// message; the target is untouched on failure.
juce::String writeWavetableWav (const juce::File& target, const Wavetable& table);
} // namespace tessivane
