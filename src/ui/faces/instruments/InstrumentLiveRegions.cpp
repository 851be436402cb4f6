/*
 * Fills the table entries of five instrument kinds. Each entry pairs a function, which adds the
 * areas of one face that follow the live record, with a flag that is true for the trio generator
 * alone.
 */
#include "ui/faces/instruments/InstrumentLiveRegions.h"

#include "canvasgeometry/ControlLayout.h"
#include "ui/faces/instruments/InstrumentFaces.h"

namespace tessivane
{
namespace
{
// Faces whose first control follows the live record.
void firstControlLiveRegions (const Module& module, FaceRegions& regions)
{
    regions.add (controlArea (module, 0));
}

void analyzer2107LiveRegions (const Module& module, FaceRegions& regions)
{
    regions.add (controlArea (module, 0));
    // The overload lamp is painted at fixed panel coordinates, not relative to the control's
    // rectangle, so it has a region of its own.
    regions.add (analyzerOverloadArea);
}

void waveAnalyzerLiveRegions (const Module&, FaceRegions& regions)
{
    regions.add (waveAnalyzerSweepArea);
}
} // namespace

void addInstrumentLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    table[kinds::trioGenerator203] = {&firstControlLiveRegions, true};
    table[kinds::sineRandom1024] = {&firstControlLiveRegions, false};
    table[kinds::lockIn124a] = {&firstControlLiveRegions, false};
    table[kinds::analyzer2107] = {&analyzer2107LiveRegions, false};
    table[kinds::waveAnalyzer3581a] = {&waveAnalyzerLiveRegions, false};
}
} // namespace tessivane
