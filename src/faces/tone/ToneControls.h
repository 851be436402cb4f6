#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the tone shapers' faces (faces/FaceControls.h).
namespace tessivane
{
juce::Rectangle<float> graphicEqControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> parametricEqControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> tiltwerkControls (const ControlSlot& slot) noexcept;
} // namespace tessivane
