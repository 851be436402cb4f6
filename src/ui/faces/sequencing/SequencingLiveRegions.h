#pragma once

#include "ui/faces/FaceLiveRegions.h"

// The sequencers' live regions over their cached panels (ui/faces/FaceLiveRegions.h): the steps they
// light.
namespace tessivane
{
// Gives the family's kinds their live regions.
void addSequencingLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
