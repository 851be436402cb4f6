// The laboratory instruments' face rows: each draws its whole face, its screen its own; and the
// Visualizer's views.

#include "faces/instruments/ui/InstrumentFaces.h"
#include "faces/instruments/ui/VisualizerDisplay.h"
#include "faces/ui/FamilyFaceRows.h"

namespace tessivane
{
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
}
} // namespace tessivane
