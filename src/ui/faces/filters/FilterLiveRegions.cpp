/*
 * Fills the table's entries for two filter kinds with functions that list their live regions: the
 * first two control areas for one, the wavetable graph, independent of the module, for the other.
 */
#include "ui/faces/filters/FilterLiveRegions.h"

#include "canvasgeometry/ControlLayout.h"
#include "ui/faces/FaceElementAreas.h"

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
