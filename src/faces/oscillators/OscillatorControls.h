#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the oscillators' faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addOscillatorControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (OscillatorControlRules.cpp); addOscillatorControls calls it.
void addOscillatorControlRules (ControlFaceTable& table) noexcept;
} // namespace tessivane
