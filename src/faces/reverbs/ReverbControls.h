#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the reverbs' and resonators' faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addReverbControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (ReverbControlRules.cpp); addReverbControls calls it.
void addReverbControlRules (ControlFaceTable& table) noexcept;
// Their panel and value-text rules (ReverbPanelRules.cpp); addReverbControls calls it.
void addReverbPanelRules (ControlFaceTable& table) noexcept;
} // namespace tessivane
