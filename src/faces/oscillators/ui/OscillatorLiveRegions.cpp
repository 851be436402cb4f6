/*
 * Registers the wavetable display as the wavetable oscillator's one live region; the module is not
 * consulted, so its state changes nothing.
 */
#include "faces/oscillators/ui/OscillatorLiveRegions.h"

#include "faces/ui/FaceElementAreas.h"

namespace tessivane
{
namespace
{
void wavetableOscillatorLiveRegions (const Module&, FaceRegions& regions)
{
    regions.add (faceAreas::wavetableDisplay());
}
} // namespace

void addOscillatorLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    table[kinds::wavetableOscillator] = {&wavetableOscillatorLiveRegions, true};
}
} // namespace tessivane
