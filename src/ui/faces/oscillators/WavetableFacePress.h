#pragma once

#include "ui/displays/FaceGesture.h"

// The wavetable face that the Wavetable Oscillator and the Wavetable Filter share: a click on the strip
// of tables opens the wavetable browser, a drag on the display scrubs the Position, finer with Shift.
namespace tessivane
{
FacePressResult pressWavetableFace (const FacePress& press);
} // namespace tessivane
