#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The sequencers' live regions over their cached panels (faces/ui/FaceLiveRegions.h): the steps they
// light.
namespace tessivane
{
void stepSequencerLiveRegions (const Module& module, FaceRegions& regions);
void euclideanLiveRegions (const Module& module, FaceRegions& regions);
void pinSequencerLiveRegions (const Module& module, FaceRegions& regions);
} // namespace tessivane
