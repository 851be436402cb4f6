#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the performance faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addPerformanceControls (ControlFaceTable& table) noexcept;
} // namespace tessivane
