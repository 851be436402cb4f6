/*
 * Adds to the caller's region list the parts of an instrument's face that change while the rest
 * stays cached.
 */
#include "faces/instruments/ui/InstrumentLiveRegions.h"

#include "canvas/geometry/ControlLayout.h"
#include "displays/InstrumentFaces.h"

namespace tessivane
{
void firstControlLiveRegions (const Module& module, FaceRegions& regions)
{
    regions.add (controlArea (module, 0));
}

void analyzer2107LiveRegions (const Module& module, FaceRegions& regions)
{
    regions.add (controlArea (module, 0));
    // This area is a constant that belongs to no control, so it is added separately.
    regions.add (analyzerOverloadArea);
}

void waveAnalyzerLiveRegions (const Module&, FaceRegions& regions)
{
    regions.add (waveAnalyzerSweepArea);
}
} // namespace tessivane
