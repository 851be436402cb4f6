#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the modulation sources' faces (faces/FaceControls.h).
namespace tessivane
{
juce::Rectangle<float> slopePairControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> lfoControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> randomControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> advancedLfoControls (const ControlSlot& slot) noexcept;
} // namespace tessivane
