#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The utilities' live regions over their cached panels (faces/ui/FaceLiveRegions.h).
namespace tessivane
{
// Gives the family's kinds their live regions.
void addUtilityLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
