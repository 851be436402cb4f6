#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the sequencers' faces (faces/FaceControls.h), and the face rectangles
// their painters and the canvas's live areas share.
namespace tessivane
{
// Gives the family's kinds their placers.
void addSequencingControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (SequencingControlRules.cpp); addSequencingControls calls it.
void addSequencingControlRules (ControlFaceTable& table) noexcept;
// Their panel and value-text rules (SequencingPanelRules.cpp); addSequencingControls calls it.
void addSequencingPanelRules (ControlFaceTable& table) noexcept;

// The window of lane `lane`'s (0..3) cycle counter on the pin sequencer's face.
juce::Rectangle<float> pinSequencerCounterWindow (int lane) noexcept;

// Step `step` (0..31) of the Step Sequencer's grid: eight to a row, four rows.
juce::Rectangle<float> stepSequencerCell (int step) noexcept;

// The typed-value field of a pin sequencer control inside the control's rectangle.
juce::Rectangle<float> valueEditorBounds (int control, juce::Rectangle<float> controlRect) noexcept;
} // namespace tessivane
