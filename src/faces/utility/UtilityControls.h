#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the utilities' faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addUtilityControls (HandPlacedTable& table) noexcept;
} // namespace tessivane
