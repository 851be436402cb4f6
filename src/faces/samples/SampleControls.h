#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the sample faces (faces/FaceControls.h).
namespace tessivane
{
juce::Rectangle<float> samplePlayerControls (const ControlSlot& slot) noexcept;
} // namespace tessivane
