#pragma once

#include "ui/faces/FaceLiveRegions.h"

// The tone kinds' live regions over their cached panels (ui/faces/FaceLiveRegions.h).
namespace tessivane
{
// Gives the family's kinds their live regions.
void addToneLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
