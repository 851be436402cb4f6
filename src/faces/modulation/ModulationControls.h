#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the modulation sources' faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addModulationControls (HandPlacedTable& table) noexcept;
} // namespace tessivane
