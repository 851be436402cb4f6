#pragma once

#include "ui/displays/FaceGesture.h"

// The 10-Band EQ's band gains are sliders: a drag moves the pressed band's gain up and down by the
// slider's own travel (finer with Shift), whichever view the face shows.
namespace tessivane
{
FacePressResult pressGraphicEqSlider (const FacePress& press);
} // namespace tessivane
