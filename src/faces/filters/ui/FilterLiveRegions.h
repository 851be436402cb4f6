#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The filters' live regions over their cached panels (faces/ui/FaceLiveRegions.h).
namespace tessivane
{
void filter3550LiveRegions (const Module& module, FaceRegions& regions);
void wavetableFilterLiveRegions (const Module& module, FaceRegions& regions);
} // namespace tessivane
