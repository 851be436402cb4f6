#pragma once

#include "faces/FaceControls.h"

// The drums' panel rules (faces/FaceControls.h): their face buttons beside the display.
namespace tessivane
{
// Gives the family's kinds their panel rules.
void addDrumControls (ControlFaceTable& table) noexcept;
} // namespace tessivane
