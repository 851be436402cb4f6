#pragma once

#include "model/Module.h"
#include "patchfile/WavetableAssetTables.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// The wavetable choice of a Wavetable Oscillator or Filter ("table", "tableAsset"). An imported table is
// appended to the root as a WAVETABLE asset the first time a module uses it.
void writeWavetableChoice (juce::XmlElement& element, const Module& module, juce::XmlElement& root,
                           WavetableWriterTable& assets);
juce::String readWavetableChoice (const juce::XmlElement& element, Module& module, WavetableAssetTable& assets);
} // namespace tessivane
