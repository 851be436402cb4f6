#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the performance faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addPerformanceControls (ControlFaceTable& table) noexcept;
// Their widget and padlock rules (PerformanceControlRules.cpp); addPerformanceControls calls it.
void addPerformanceControlRules (ControlFaceTable& table) noexcept;
// Their panel and value-text rules (PerformancePanelRules.cpp); addPerformanceControls calls it.
void addPerformancePanelRules (ControlFaceTable& table) noexcept;
} // namespace tessivane
