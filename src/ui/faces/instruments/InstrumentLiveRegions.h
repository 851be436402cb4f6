#pragma once

#include "ui/faces/FaceLiveRegions.h"

// The test instruments' live regions over their cached panels (ui/faces/FaceLiveRegions.h): meters,
// lamps and readouts.
namespace tessivane
{
// Gives the family's kinds their live regions.
void addInstrumentLiveRegions (FaceLiveRegionsTable& table) noexcept;
} // namespace tessivane
