#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The effects' live regions over their cached panels (faces/ui/FaceLiveRegions.h).
namespace tessivane
{
void tapeEchoLiveRegions (const Module& module, FaceRegions& regions);
void pitchShifterLiveRegions (const Module& module, FaceRegions& regions);
void cassetteLiveRegions (const Module& module, FaceRegions& regions);
} // namespace tessivane
