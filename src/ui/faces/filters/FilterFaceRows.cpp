// The filters' face rows: their response graphs (the multimode, iron, ladder and wake filters' handles
// dragged on the graph) and the Filter 3550's instrument screen.

#include "canvasgeometry/ControlText.h"
#include "catalogue/KindPositions.h"
#include "ui/displays/ControlLook.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/filters/FilterDisplays.h"
#include "ui/faces/filters/FilterResponseGesture.h"
#include "ui/faces/instruments/InstrumentFaces.h"
#include "ui/faces/oscillators/WavetableDisplays.h"
#include "ui/faces/oscillators/WavetablePointerRules.h"

namespace tessivane
{
namespace
{
// The Multimode Filter's mode selector reads the mode's own short name.
ControlLook multimodeFilterControlLook (int control)
{
    // Other controls get a default look, which carries no selector text of its own.
    return control == 2 ? ControlLook{.selectorText = &filterModeText} : ControlLook{};
}
} // namespace

// Each braced assignment replaces a whole row, and fields it doesn't name fall back to their
// defaults. Anything that sets single fields of these rows, such as `addFilterGlyphs`, therefore
// has to run after this function or its entries are lost.
void addFilterFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::multimodeFilter] = {.paint = &paintMultimodeFilterDisplay,
                                    .makeState = &makeFilterDisplayState,
                                    .liveAreas = &multimodeFilterLiveAreas,
                                    .press = &pressFilterResponse,
                                    .drawsInLayers = true};
    // Shares the Multimode Filter's state type, which caches the effective curve and the ghost
    // curve, and its press handler; only the painter and the live areas differ.
    rows[kinds::ironVcf] = {.paint = &paintIronFilterDisplay,
                            .makeState = &makeFilterDisplayState,
                            .liveAreas = &ironFilterLiveAreas,
                            .press = &pressFilterResponse,
                            .drawsInLayers = true};
    // No press handler here, so this row offers no dragging on the graph, unlike the ladder's
    // below, which uses the same kind of state.
    rows[kinds::quadPeakFilter] = {.paint = &paintQuadPeakDisplay,
                                   .makeState = &makeQuadCombLadderDisplayState,
                                   .liveAreas = &filterResponseLiveAreas,
                                   .drawsInLayers = true};
    rows[kinds::ladderFilter] = {.paint = &paintLadderDisplay,
                                 .makeState = &makeQuadCombLadderDisplayState,
                                 .liveAreas = &filterResponseLiveAreas,
                                 .press = &pressFilterResponse,
                                 .drawsInLayers = true};
    // The state maker must match the painter: this display keeps three paths, low-pass, band-pass
    // and high-pass, in a state type of its own, so the makers above would not fit.
    rows[kinds::dropsVcf] = {.paint = &paintWakeFilterDisplay,
                             .makeState = &makeWakeFilterDisplayState,
                             .liveAreas = &filterResponseLiveAreas,
                             .press = &pressFilterResponse};
    // Answers hovering instead of presses. The live entry names the socket index of the position
    // input, taken from the catalogue's positions so that it follows a reordering there.
    rows[kinds::wavetableFilter] = {.paint = &paintWavetableFilterDisplay,
                                    .makeState = &makeWavetableFilterDisplayState,
                                    .liveAreas = &wavetableFilterLiveAreas,
                                    .live = {.wavetablePositionInput = positions::wavetable_filter::input::position},
                                    .hover = &wavetableHover};
    // The instrument's screen shows its settings only.
    rows[kinds::filter3550] = {.paint = &paintTestEquipmentRow, .liveAreas = &settingsInstrumentLiveAreas};
    // Has to come after the row's assignment above, which would reset it; the same holds for the
    // two panel labels below.
    rows[kinds::multimodeFilter].controlLook = &multimodeFilterControlLook;
    // The filters' frequency inputs read "FREQ" under their sockets.
    rows[kinds::ironVcf].panel.frequencyInput = "FM";
    rows[kinds::dropsVcf].panel.frequencyInput = "PITCH";
}
} // namespace tessivane
