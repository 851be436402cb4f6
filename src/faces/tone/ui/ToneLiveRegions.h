#pragma once

#include "faces/ui/FaceLiveRegions.h"

// The tone kinds' live regions over their cached panels (faces/ui/FaceLiveRegions.h).
namespace tessivane
{
// Gives the family's kinds their live regions.
void addToneLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
