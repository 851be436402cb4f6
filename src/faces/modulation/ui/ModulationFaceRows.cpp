// The modulation sources' face rows: the LFOs' waves (the Advanced LFO's drawn on its face), the
// random source, the slope pair and the sample and hold.

#include "faces/modulation/ui/DrawnWaveGesture.h"
#include "faces/ui/FamilyFaceRows.h"
#include "faces/ui/ModuleDisplays.h"
#include "faces/ui/UtilityDisplays.h"

namespace tessivane
{
void addModulationFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::lfo] = {.paint = &paintLfoDisplay, .drawsInLayers = true};
    rows[kinds::advancedLfo] = {.paint = &paintAdvancedLfoKindDisplay,
                                .makeState = &makeAdvancedLfoDisplayState,
                                .liveAreas = &advancedLfoLiveAreas,
                                .press = &pressDrawnWave};
    rows[kinds::random] = {&paintRandomKindDisplay};
    rows[kinds::slopePair] = {&paintSlopePairDisplay};
    rows[kinds::sampleHold] = {.paint = &paintNoteLogicKindDisplay, .liveAreas = &noteToolLiveAreas};
}
} // namespace tessivane
