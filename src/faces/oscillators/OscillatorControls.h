#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the oscillators' faces (faces/FaceControls.h).
namespace tessivane
{
juce::Rectangle<float> oscillatorControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> complexOscillatorControls (const ControlSlot& slot) noexcept;
} // namespace tessivane
