#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The sequencers' live regions over their cached panels (faces/ui/FaceLiveRegions.h): the steps they
// light.
namespace tessivane
{
// Gives the family's kinds their live regions.
void addSequencingLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
