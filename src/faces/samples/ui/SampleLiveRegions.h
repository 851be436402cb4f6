#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The sample faces' live regions over their cached panels (faces/ui/FaceLiveRegions.h).
namespace tessivane
{
void samplePlayerLiveRegions (const Module& module, FaceRegions& regions);
} // namespace tessivane
