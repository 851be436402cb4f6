/*
 * Answers the host from the edition fixed at construction, which picks the product name, and from
 * the channel counts a layout proposes.
 */
#include "processor/VelmorProcessor.h"

namespace velmor
{
VelmorProcessor::VelmorProcessor (tessivane::Edition edition)
    : productEdition (edition)
    , productFolders (edition)
{
}

bool VelmorProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return false;
    const int in = layout.getMainInputChannels();
    const int out = layout.getMainOutputChannels();
    // Stereo to mono (2 in, 1 out) fails the last test.
    return (in == 1 || in == 2) && (out == 1 || out == 2) && in <= out;
}

const juce::String VelmorProcessor::getName() const
{
    return productEdition == tessivane::Edition::standalone ? "Tessivane" : "Tessivane FX";
}
} // namespace velmor
