#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the filters' faces (faces/FaceControls.h).
namespace tessivane
{
juce::Rectangle<float> filter3550Controls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> quadPeakFilterControls (const ControlSlot& slot) noexcept;
} // namespace tessivane
