#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the test instruments' faces (faces/FaceControls.h): each face is a fixed
// list of dials, switches and meters.
namespace tessivane
{
// Gives the family's kinds their placers.
void addInstrumentControls (HandPlacedTable& table) noexcept;
} // namespace tessivane
