#pragma once

#include "wavetables/Wavetable.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// Rebuilds a table saved in a patch (one WAVETABLE asset element); empty when the element is not
// a valid saved table. Never partially succeeds.
WavetablePtr readWavetableState (const juce::XmlElement& element);

// The asset's frame count, name and Base64 samples, the form readWavetableState accepts; the
// patch writer adds the asset id.
void writeWavetableState (const Wavetable& table, juce::XmlElement& element);
} // namespace tessivane
