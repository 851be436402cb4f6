#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the filters' faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addFilterControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (FilterControlRules.cpp); addFilterControls calls it.
void addFilterControlRules (ControlFaceTable& table) noexcept;
} // namespace tessivane
