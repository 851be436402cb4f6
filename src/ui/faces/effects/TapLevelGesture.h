#pragma once

#include "ui/displays/FaceGesture.h"

// The Tap Echo's tap levels are bars drawn to: a press sets the pressed tap's level where it lands, a
// drag follows the pointer up and down (with Shift it moves the level finely from where it is).
namespace tessivane
{
FacePressResult pressTapLevel (const FacePress& press);
} // namespace tessivane
