#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the reverbs' and resonators' faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addReverbControls (HandPlacedTable& table) noexcept;
} // namespace tessivane
