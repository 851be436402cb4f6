#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The test instruments' live regions over their cached panels (faces/ui/FaceLiveRegions.h): meters,
// lamps and readouts.
namespace tessivane
{
// The Trio Generator 203, the Sine-Random 1024 and the Lock-In 124A: their first control is a live meter.
void firstControlLiveRegions (const Module& module, FaceRegions& regions);
void analyzer2107LiveRegions (const Module& module, FaceRegions& regions);
void waveAnalyzerLiveRegions (const Module& module, FaceRegions& regions);
} // namespace tessivane
