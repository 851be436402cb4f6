#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the test instruments' faces (faces/FaceControls.h): each face is a fixed
// list of dials, switches and meters.
namespace tessivane
{
juce::Rectangle<float> generator203Controls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> analyzer2107Controls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> scope2Controls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> noiseGenerator1405Controls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> sineRandom1024Controls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> waveAnalyzer3581aControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> lockIn124aControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> geigerCounterControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> visualizerControls (const ControlSlot& slot) noexcept;
} // namespace tessivane
