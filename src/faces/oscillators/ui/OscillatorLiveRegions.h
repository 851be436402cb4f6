#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The oscillators' live regions over their cached panels (faces/ui/FaceLiveRegions.h).
namespace tessivane
{
void wavetableOscillatorLiveRegions (const Module& module, FaceRegions& regions);
} // namespace tessivane
