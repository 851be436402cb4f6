#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the modulation sources' faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addModulationControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (ModulationControlRules.cpp); addModulationControls calls it.
void addModulationControlRules (ControlFaceTable& table) noexcept;
} // namespace tessivane
