#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the reverbs' and resonators' faces (faces/FaceControls.h).
namespace tessivane
{
juce::Rectangle<float> resonatorControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> springReverbControls (const ControlSlot& slot) noexcept;
} // namespace tessivane
