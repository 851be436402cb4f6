#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the filters' faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addFilterControls (HandPlacedTable& table) noexcept;
} // namespace tessivane
