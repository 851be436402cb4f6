#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the MIDI family's faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addMidiControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (MidiControlRules.cpp); addMidiControls calls it.
void addMidiControlRules (ControlFaceTable& table) noexcept;
// Their panel and value-text rules (MidiPanelRules.cpp); addMidiControls calls it.
void addMidiPanelRules (ControlFaceTable& table) noexcept;
} // namespace tessivane
