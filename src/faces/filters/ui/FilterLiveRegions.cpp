#include "faces/filters/ui/FilterLiveRegions.h"

#include "canvas/geometry/ControlLayout.h"
#include "displays/FaceElementAreas.h"

namespace tessivane
{
void filter3550LiveRegions (const Module& module, FaceRegions& regions)
{
    regions.add (controlArea (module, 0));
    regions.add (controlArea (module, 1));
}

void wavetableFilterLiveRegions (const Module&, FaceRegions& regions)
{
    regions.add (faceAreas::wavetableGraph());
}
} // namespace tessivane
