/*
 * Registers the Play button as the Sample Player's one live region; the Granular Oscillator gets
 * no entry from here.
 */
#include "ui/faces/samples/SampleLiveRegions.h"

#include "canvasgeometry/PanelGeometry.h"

namespace tessivane
{
namespace
{
void samplePlayerLiveRegions (const Module&, FaceRegions& regions)
{
    regions.add (samplePlayButtonBounds());
}
} // namespace

void addSampleLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    table[kinds::samplePlayer] = {&samplePlayerLiveRegions, false};
}
} // namespace tessivane
