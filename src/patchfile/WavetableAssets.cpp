#include "patchfile/WavetableAssets.h"

// Wavetable choices are not stored yet: modules read back with their built-in table.

namespace tessivane
{
void writeWavetableChoice (juce::XmlElement&, const Module&, juce::XmlElement&, WavetableWriterTable&) {}

juce::String readWavetableChoice (const juce::XmlElement&, Module&, WavetableAssetTable&)
{
    return {};
}
} // namespace tessivane
