#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the utilities' faces (faces/FaceControls.h).
namespace tessivane
{
juce::Rectangle<float> quantizerControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> vcaControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> slewGlideControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> rectifierControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> bassMonoControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> cvShaperControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> signalMathControls (const ControlSlot& slot) noexcept;
} // namespace tessivane
