// The laboratory instruments' face rows: each draws its whole face, its screen its own; and the
// Visualizer's views.

#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "ui/displays/ControlLook.h"
#include "ui/displays/FaceStreams.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/instruments/InstrumentFaces.h"
#include "ui/faces/instruments/VisualizerDisplay.h"

namespace tessivane
{
namespace
{
// The signal generator's attenuator turns the other way round from its other controls.
ControlTurn trioGeneratorTurn (int control)
{
    return {.reversed = control == positions::generator_203::parameter::attenuator};
}

// The Geiger counter's sync toggle is tinted blue.
ControlLook geigerCounterControlLook (int)
{
    return {.syncTint = 0xff719fdf};
}

// The Visualizer's graph shows its inputs' curves from display mode 4 on, unless it holds.
std::int32_t visualizerStreams (const FaceStreamAsk& ask)
{
    namespace parameter = positions::visualizer::parameter;
    const auto& module = ask.module;
    if (module.parameters[parameter::mode] >= 4.0f && module.parameters[parameter::hold] < 0.5f &&
        ask.view.visible ({12.0f, 48.0f, 616.0f, 332.0f}))
        return faceStreams::panel | (std::int32_t) ((ask.connectedInputs & 0b111111u) << faceStreams::inputCurvesShift);
    return faceStreams::panel;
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
    rows[kinds::visualizer] = {
        .paint = &paintVisualizerRow, .makeState = &makeVisualizerDisplayState, .live = {.analysesInputs = true}};
    rows[kinds::trioGenerator203].turn = &trioGeneratorTurn;
    rows[kinds::geigerCounter].controlLook = &geigerCounterControlLook;
    rows[kinds::visualizer].streams = &visualizerStreams;
    // The Visualizer can show its graph alone; its input colours are marked beside its sockets.
    rows[kinds::visualizer].panel.hasGraphOnlyView = true;
    rows[kinds::visualizer].panel.socketMarks = &paintVisualizerMarkers;
}
} // namespace tessivane
