#include "faces/oscillators/ui/OscillatorLiveRegions.h"

#include "displays/FaceElementAreas.h"

namespace tessivane
{
void wavetableOscillatorLiveRegions (const Module&, FaceRegions& regions)
{
    regions.add (faceAreas::wavetableDisplay());
}
} // namespace tessivane
