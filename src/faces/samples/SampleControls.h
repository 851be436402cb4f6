#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the sample faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addSampleControls (HandPlacedTable& table) noexcept;
} // namespace tessivane
