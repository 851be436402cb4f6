/*
 * Adds the play button's bounds to the sample player's live regions.
 */
#include "faces/samples/ui/SampleLiveRegions.h"

#include "canvas/geometry/PanelGeometry.h"

namespace tessivane
{
void samplePlayerLiveRegions (const Module&, FaceRegions& regions)
{
    regions.add (samplePlayButtonBounds());
}
} // namespace tessivane
