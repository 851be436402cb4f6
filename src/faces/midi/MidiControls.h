#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the MIDI family's faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addMidiControls (HandPlacedTable& table) noexcept;
} // namespace tessivane
