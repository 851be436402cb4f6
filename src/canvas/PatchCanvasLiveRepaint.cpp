#include "canvas/PatchCanvas.h"

#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/PanelGeometry.h"
#include "displays/DisplayPainters.h"
#include "faces/ui/FaceRows.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"

// The repaint pass of the live displays: every visible module compares the values its face shows
// between the previous and the current live record, and its kind's row names the areas that show
// them; the canvas then repaints the controls whose inputs carry a moving cable.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;

// A face's live areas, repainted on the canvas as the row names them.
class CanvasLiveAreas final : public FaceLiveAreas
{
public:
    CanvasLiveAreas (PatchCanvas& owner, const Module& shown)
        : canvas (owner)
        , module (shown)
    {
    }

    void add (Rect area) override { canvas.addDisplayArea (module, area); }
    void followGrains (bool sampleInputMoved) override { canvas.repaintGrainDisplay (module, sampleInputMoved); }

private:
    PatchCanvas& canvas;
    const Module& module;
};

// Where a time control of a face with live time arcs draws its arc: the dial square of its cell.
Rect liveTimeArcArea (Rect control) noexcept
{
    const float x = control.getX(), y = control.getY(), w = control.getWidth(), h = control.getHeight();
    if (h >= 180.0f)
    {
        const float s = std::min (w - 24.0f, h - 52.0f);
        return {x + w / 2.0f - s / 2.0f, y + 22.0f, s, s};
    }
    if (h == 114.0f)
        return {x + w / 2.0f - 32.0f, y + 24.0f, 64.0f, 64.0f};
    if (h < 100.0f)
        return {x + w / 2.0f - 22.0f, y + 14.0f, 44.0f, 44.0f};
    return {x + w / 2.0f - 32.0f, y + 18.0f, 64.0f, 64.0f};
}

// The controls whose inputs carry a cable whose value can have moved.
void repaintMovingControls (const FaceLiveChange& change, std::uint32_t quietInputs, FaceLiveAreas& areas)
{
    if (change.connectedInputs == 0)
        return;
    const auto& m = change.module;
    const auto& definition = definitionOf (m);
    for (int q = 0; q < (int)definition.inputs.size() && q < 32 && (change.connectedInputs >> q) != 0; ++q)
    {
        if (!change.patched (q) || ((quietInputs >> q) & 1u) != 0)
            continue;
        const int control = definition.inputs[(size_t)q].parameterIndex;
        if (control < 0 || !change.inputMoved (q))
            continue;
        const auto area = controlBoundsForKind (m.kind, control, 32, 4, moduleInputCount (m));
        areas.add (drawsLiveTimeArcs (m.kind) ? liveTimeArcArea (area) : area);
    }
}
} // namespace

void PatchCanvas::repaintLiveDisplays()
{
    const auto& intake = live.intake();
    const auto& modules = state.patch.modules;
    const auto& current = live.frontTable();
    const auto& previousTable = live.previousTable();
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    const auto bounds = getLocalBounds().toFloat();
    const auto canvasView = view();
    const auto& rows = faceRows();
    for (size_t position = 0; position < modules.size(); ++position)
    {
        const auto& module = modules[position];
        // Minimised and bypassed panels show no live display.
        if (module.bypassed || module.minimized)
            continue;
        const auto box = moduleDisplaySize (module, &pluginFacts);
        const auto scale = faceScale (module.kind);
        const Rect onCanvas{module.x, module.y, box.width * scale, box.height * scale};
        const auto onScreen = (onCanvas * canvasView.zoom) + canvasView.offset;
        if (onScreen.isEmpty() || !onScreen.intersects (bounds))
            continue;
        const auto masks = cableLayerState.layout().connectedInputMasks.find (module.id);
        const std::uint32_t mask = masks != cableLayerState.layout().connectedInputMasks.end() ? masks->second : 0u;
        const auto* analysis = live.visualizerOf (module.id);
        const bool analysed = analysis != nullptr;
        const auto* face = runningFaceGesture();
        const bool held = face != nullptr && face->pressedModule() == module.id &&
                          face->pressedToken() == module.instanceToken;

        const FaceLiveChange change{module,
                                    displayBounds (module),
                                    findLiveModuleData (current, module),
                                    findLiveModuleData (previousTable, module),
                                    intake.liveDataCurrent,
                                    intake.tick.wasLiveDataCurrent,
                                    mask,
                                    intake.sampleRate != intake.tick.previousSampleRate,
                                    live.spectrumChangedAt (position),
                                    live.markerChangedAt (position),
                                    intake.transportRunning,
                                    intake.tick.wasTransportRunning,
                                    intake.tick.now,
                                    held,
                                    analysed,
                                    analysed ? analysis->lastColumnTime : -1.0};
        CanvasLiveAreas areas{*this, module};
        liveAreasOf (rows, change, areas);
        if (areas.controlInputs)
            repaintMovingControls (change, areas.quietInputs, areas);
    }
}
} // namespace tessivane
