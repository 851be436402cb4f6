#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The filters' live regions over their cached panels (faces/ui/FaceLiveRegions.h).
namespace tessivane
{
// Gives the family's kinds their live regions.
void addFilterLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
