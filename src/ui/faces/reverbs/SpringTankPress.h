#pragma once

#include "ui/displays/FaceGesture.h"

// The Spring Reverb's tank: a click on a spring excites it where it was struck.
namespace tessivane
{
FacePressResult pressSpringTank (const FacePress& press);
} // namespace tessivane
