// The laboratory instruments' face rows: each draws its whole face, its screen its own; and the
// Visualizer's views.

#include "displays/ControlLook.h"
#include "faces/instruments/ui/InstrumentFaces.h"
#include "faces/instruments/ui/VisualizerDisplay.h"
#include "faces/ui/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
// The signal generator's frequency dial reads its output frequency; the Geiger counter's sync toggle is
// tinted blue.
ControlLook trioGeneratorControlLook (int control)
{
    return {.showsGeneratorFrequency = control == 0};
}

ControlLook geigerCounterControlLook (int)
{
    return {.syncTint = 0xff719fdf};
}
} // namespace

void addInstrumentFaceRows (FaceRowTable::Rows& rows) noexcept
{
    // The generator's screen shows its settings only.
    rows[kinds::trioGenerator203] = {.paint = &paintTestEquipmentRow, .liveAreas = &settingsInstrumentLiveAreas};
    rows[kinds::scope2] = {.paint = &paintTestEquipmentRow, .liveAreas = &scopeLiveAreas};
    rows[kinds::analyzer2107] = {.paint = &paintTestEquipmentRow, .liveAreas = &analyzerLiveAreas};
    rows[kinds::waveAnalyzer3581a] = {.paint = &paintTestEquipmentRow, .liveAreas = &waveAnalyzerLiveAreas};
    setFaceRows (rows, {kinds::noiseGenerator1405, kinds::sineRandom1024, kinds::lockIn124a},
                 {.paint = &paintTestEquipmentRow, .liveAreas = &instrumentLiveAreas});
    rows[kinds::geigerCounter] = {
        .paint = &paintTestEquipmentRow, .makeState = &makeGeigerDisplayState, .liveAreas = &instrumentLiveAreas};
    rows[kinds::visualizer] = {.paint = &paintVisualizerRow, .makeState = &makeVisualizerDisplayState};
    rows[kinds::trioGenerator203].controlLook = &trioGeneratorControlLook;
    rows[kinds::geigerCounter].controlLook = &geigerCounterControlLook;
}
} // namespace tessivane
