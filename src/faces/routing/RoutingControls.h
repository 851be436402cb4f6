#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the routing faces (faces/FaceControls.h): the mixers' channel strips
// follow the instance's inputs.
namespace tessivane
{
// Gives the family's kinds their placers.
void addRoutingControls (HandPlacedTable& table) noexcept;
} // namespace tessivane
