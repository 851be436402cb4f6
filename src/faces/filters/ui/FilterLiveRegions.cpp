#include "faces/filters/ui/FilterLiveRegions.h"

#include "canvas/geometry/ControlLayout.h"
#include "faces/ui/FaceElementAreas.h"

namespace tessivane
{
namespace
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
} // namespace

void addFilterLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    table[kinds::filter3550] = {&filter3550LiveRegions, true};
    table[kinds::wavetableFilter] = {&wavetableFilterLiveRegions, true};
}
} // namespace tessivane
