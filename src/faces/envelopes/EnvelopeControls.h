#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the envelopes' faces (faces/FaceControls.h): the stage times the drawn
// curve's handles do not set sit in the grid.
namespace tessivane
{
juce::Rectangle<float> adsrEnvelopeControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> dahdEnvelopeControls (const ControlSlot& slot) noexcept;
} // namespace tessivane
