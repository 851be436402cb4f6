#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the sample faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addSampleControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (SampleControlRules.cpp); addSampleControls calls it.
void addSampleControlRules (ControlFaceTable& table) noexcept;
// Their panel and value-text rules (SamplePanelRules.cpp); addSampleControls calls it.
void addSamplePanelRules (ControlFaceTable& table) noexcept;

// The top-left of the sample player's 84 x 40 play button, and the button.
juce::Point<float> samplePlayButtonPosition() noexcept;
juce::Rectangle<float> samplePlayButtonBounds() noexcept;
} // namespace tessivane
