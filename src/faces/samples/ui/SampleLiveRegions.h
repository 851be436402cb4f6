#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The sample faces' live regions over their cached panels (faces/ui/FaceLiveRegions.h).
namespace tessivane
{
// Gives the family's kinds their live regions.
void addSampleLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
