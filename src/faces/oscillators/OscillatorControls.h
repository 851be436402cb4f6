#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the oscillators' faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addOscillatorControls (HandPlacedTable& table) noexcept;
} // namespace tessivane
