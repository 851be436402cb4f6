#pragma once

#include "ui/faces/FaceLiveRegions.h"

// The sample faces' live regions over their cached panels (ui/faces/FaceLiveRegions.h).
namespace tessivane
{
// Gives the family's kinds their live regions.
void addSampleLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
