#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The reverbs' live regions over their cached panels (faces/ui/FaceLiveRegions.h).
namespace tessivane
{
// Gives the family's kinds their live regions.
void addReverbLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
