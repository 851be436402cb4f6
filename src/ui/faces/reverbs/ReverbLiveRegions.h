#pragma once

#include "ui/faces/FaceLiveRegions.h"

// The reverbs' live regions over their cached panels (ui/faces/FaceLiveRegions.h).
namespace tessivane
{
// Gives the family's kinds their live regions.
void addReverbLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
