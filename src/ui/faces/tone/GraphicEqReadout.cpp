// The 10-Band EQ's value bubble: a finger on a band's gain stands the bubble above the band's handle,
// wherever the gain has moved it; the Q controls keep theirs above their labels.

#include "faces/FaceControls.h"
#include "model/Module.h"
#include "ui/faces/tone/ToneDisplays.h"

#include <cmath>
#include <iterator>

namespace tessivane
{
juce::Point<float> graphicEqBandAnchor (const Module& module, int band)
{
    // The nominal octave-band centres.
    static constexpr double centres[] = {31.5, 63.0, 125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0, 16000.0};
    const auto frequency = centres[juce::jlimit (0, (int)std::size (centres) - 1, band)];
    const auto x = (float)(std::log10 (frequency / 20.0) / 3.0 * 660.0 + 54.0);
    const auto gain = band >= 0 && band < (int)module.parameters.size() ? module.parameters[(size_t)band] : 0.0f;
    const auto height = module.eqSliders ? 245.0f : 265.0f;
    return {x, 224.5f - gain * height / 48.0f};
}

FaceReadout graphicEqReadout (const FaceReadoutAsk& ask)
{
    const auto control = ask.control;
    if (control < 10)
        return {.anchor = juce::Rectangle<float> (11.0f, 11.0f).withCentre (graphicEqBandAnchor (ask.module, control))};
    return {.anchor = faceLabelBounds (ask.module.kind, control)};
}
} // namespace tessivane
