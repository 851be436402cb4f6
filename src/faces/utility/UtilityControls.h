#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the utilities' faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addUtilityControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (UtilityControlRules.cpp); addUtilityControls calls it.
void addUtilityControlRules (ControlFaceTable& table) noexcept;
// Their panel and value-text rules (UtilityPanelRules.cpp); addUtilityControls calls it.
void addUtilityPanelRules (ControlFaceTable& table) noexcept;
} // namespace tessivane
