#pragma once

#include "ui/faces/FaceLiveRegions.h"

// The oscillators' live regions over their cached panels (ui/faces/FaceLiveRegions.h).
namespace tessivane
{
// Gives the family's kinds their live regions.
void addOscillatorLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
