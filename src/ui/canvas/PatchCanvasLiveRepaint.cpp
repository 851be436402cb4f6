#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/PanelGeometry.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/faces/FaceRows.h"

#include <algorithm>
#include <tuple>
#include <vector>

// The repaint pass of the live displays: every visible module compares the values its face shows
// between the record its display was last painted from and the current one, and its kind's row names
// the areas that show them, with the controls whose inputs carry a moving cable. A display whose
// moving parts moved less than half a screen pixel keeps what it shows; the others repaint, those
// painted longest ago first, within the pass's budget.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;

// A face's live areas, kept for the pass to repaint or to put off.
class CollectedLiveAreas final : public FaceLiveAreas
{
public:
    explicit CollectedLiveAreas (std::vector<Rect>& into)
        : collected (into)
    {
    }

    void add (Rect area) override
    {
        if (area.getWidth() > 0.0f && area.getHeight() > 0.0f)
            collected.push_back (area);
        ++asked;
    }
    void followGrains (bool sampleInputMoved) override
    {
        grains = true;
        grainsSampleMoved = grainsSampleMoved || sampleInputMoved;
        ++asked;
    }

    bool askedAny() const noexcept { return asked > 0; }

    bool grains = false;
    bool grainsSampleMoved = false;

private:
    std::vector<Rect>& collected;
    int asked = 0;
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
// One display the pass found moved: its areas (a range of the pass's list) and when it was painted.
struct MovedDisplay
{
    size_t position = 0;
    size_t firstArea = 0, areaCount = 0;
    bool grains = false, grainsSampleMoved = false;
    // What it shows besides the record (an analysis, an envelope marker) has moved on already: waiting,
    // it would show the new one wherever else the canvas repaints it.
    bool cannotWait = false;
    std::uint64_t paintedPass = 0;
    float pixels = 0.0f; // what its areas cover on screen
};
} // namespace

void PatchCanvas::repaintLiveDisplays()
{
    const auto& intake = parts->live.intake();
    const auto& modules = state.patch.modules;
    const auto& current = parts->live.frontTable();
    const auto& previousTable = parts->live.previousTable();
    auto& painted = parts->live.shownRecords();
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    const auto bounds = getLocalBounds().toFloat();
    const auto canvasView = view();
    const auto& rows = faceRows();
    std::vector<Rect> asked;
    std::vector<MovedDisplay> moved;
    for (size_t position = 0; position < modules.size(); ++position)
    {
        const auto& module = modules[position];
        const auto box = moduleDisplaySize (module, &parts->pluginFacts);
        const auto scale = faceScale (module.kind);
        const Rect onCanvas{module.x, module.y, box.width * scale, box.height * scale};
        const auto onScreen = (onCanvas * canvasView.zoom) + canvasView.offset;
        // Minimised and bypassed panels show no live display; a display off screen keeps nothing, so
        // it shows the newest record when it comes back.
        if (module.bypassed || module.minimized || onScreen.isEmpty() || !onScreen.intersects (bounds))
        {
            painted.forget (module.id);
            continue;
        }
        auto& shown = painted.entryFor (module, findLiveModuleData (previousTable, module));
        const auto masks = parts->cableLayerState.layout().connectedInputMasks.find (module.id);
        const std::uint32_t mask =
            masks != parts->cableLayerState.layout().connectedInputMasks.end() ? masks->second : 0u;
        const auto* analysis = parts->live.visualizerOf (module.id);
        const bool analysed = analysis != nullptr;
        const auto* face = runningFaceGesture();
        const bool held =
            face != nullptr && face->pressedModule() == module.id && face->pressedToken() == module.instanceToken;

        FaceLiveChange change{module,
                              displayBounds (module),
                              findLiveModuleData (current, module),
                              shown.record,
                              intake.liveDataCurrent,
                              intake.tick.wasLiveDataCurrent,
                              mask,
                              intake.sampleRate != intake.tick.previousSampleRate,
                              parts->live.spectrumChangedAt (position),
                              parts->live.markerChangedAt (position),
                              intake.transportRunning,
                              intake.tick.wasTransportRunning,
                              intake.tick.now,
                              held,
                              analysed,
                              analysed ? analysis->lastColumnTime : -1.0,
                              canvasView.zoom * scale,
                              true};
        const auto areasOf = [&] (CollectedLiveAreas& areas)
        {
            liveAreasOf (rows, change, areas);
            if (areas.controlInputs)
                repaintMovingControls (change, areas.quietInputs, areas);
        };
        // First whether anything moved visibly; then every area where the two records differ at all,
        // since the record painted becomes the new one.
        const auto firstArea = asked.size();
        CollectedLiveAreas visible{asked};
        areasOf (visible);
        const bool movedVisibly = visible.askedAny() || !shown.waiting.empty();
        asked.resize (firstArea);
        change.visibleMovesOnly = false;
        CollectedLiveAreas all{asked};
        areasOf (all);
        if (!movedVisibly)
        {
            // Nothing the display shows differs: it takes the newest record as it stands. Else it
            // moved too little to show and keeps its record.
            if (!all.askedAny())
                shown.record = findLiveModuleData (current, module);
            asked.resize (firstArea);
            continue;
        }
        const auto askedNow = asked.size();
        for (const auto& area : shown.waiting)
            if (std::none_of (asked.begin() + (std::ptrdiff_t)firstArea, asked.begin() + (std::ptrdiff_t)askedNow,
                              [&area] (const Rect& other) { return other.contains (area); }))
                asked.push_back (area);
        MovedDisplay display{position,
                             firstArea,
                             asked.size() - firstArea,
                             all.grains,
                             all.grainsSampleMoved,
                             change.spectrumChanged || change.markerChanged || change.analysed,
                             shown.paintedPass};
        const auto pixelsPerUnit = canvasView.zoom * scale;
        for (size_t i = firstArea; i < asked.size(); ++i)
            display.pixels += asked[i].getWidth() * asked[i].getHeight() * pixelsPerUnit * pixelsPerUnit;
        moved.push_back (display);
    }

    // The displays that cannot wait go first, then those painted longest ago, as many as the budget holds.
    std::stable_sort (moved.begin(), moved.end(),
                      [] (const MovedDisplay& a, const MovedDisplay& b)
                      { return std::tie (b.cannotWait, a.paintedPass) < std::tie (a.cannotWait, b.paintedPass); });
    float spent = 0.0f;
    bool anyRepainted = false;
    for (const auto& display : moved)
    {
        const auto& module = modules[display.position];
        auto* shown = painted.find (module);
        if (shown == nullptr)
            continue;
        const auto first = asked.begin() + (std::ptrdiff_t)display.firstArea;
        const auto last = first + (std::ptrdiff_t)display.areaCount;
        if (anyRepainted && !display.cannotWait && spent + display.pixels > ShownLiveRecords::repaintBudgetPixels)
        {
            // It waits with what it asked; its record's changes are asked for again against what it shows.
            std::vector<Rect> waiting (first, last);
            if (waiting.size() > 8)
            {
                auto whole = waiting.front();
                for (const auto& area : waiting)
                    whole = whole.getUnion (area);
                waiting.assign (1, whole);
            }
            shown->waiting = std::move (waiting);
            continue;
        }
        spent += display.pixels;
        anyRepainted = true;
        for (auto area = first; area != last; ++area)
            addDisplayArea (module, *area);
        if (display.grains)
            repaintGrainDisplay (module, display.grainsSampleMoved);
        shown->record = findLiveModuleData (current, module);
        shown->paintedPass = parts->live.passes();
        shown->waiting.clear();
    }
}
} // namespace tessivane
