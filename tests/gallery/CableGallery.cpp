// Pictures of the cables on the canvas in their main states: plain, emphasised by a selection, a
// feedback cable with its badge, a cable being dragged, a module's drop preview, and the signal-flow
// dots.

#include "CanvasScene.h"
#include "Sheet.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/CableDrag.h"

#include "catalogue/Kinds.h"
#include "catalogue/ModuleSize.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchRadar.h"

#include <cmath>

namespace tessivane::gallery
{
namespace
{
constexpr int canvasWidth = 560;
constexpr int canvasHeight = 360;

Cable cable (std::int32_t from, std::int32_t fromPort, std::int32_t to, std::int32_t toPort, bool feedback = false)
{
    return {{from, fromPort, true}, {to, toPort, false}, feedback};
}

// An oscillator and an LFO feeding a filter and a VCA, the VCA's output fed back into the filter.
Patch smallRack()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0, 0), makeCatalogueModule (2, kinds::lfo, 400, 400),
                     makeCatalogueModule (3, kinds::multimodeFilter, 400, 0),
                     makeCatalogueModule (4, kinds::vca, 800, 0)};
    for (auto& module : patch.modules)
        module.instanceToken = (std::uint64_t)module.id;
    patch.cables = {cable (1, 0, 3, 0), cable (2, 0, 3, 1), cable (3, 0, 4, 0), cable (2, 0, 4, 1)};
    return patch;
}

// The area the patch's panels take, in canvas units.
juce::Rectangle<float> panelArea (const Patch& patch)
{
    juce::Rectangle<float> area;
    for (const auto& module : patch.modules)
        area = area.isEmpty() ? moduleBox (module) : area.getUnion (moduleBox (module));
    return area;
}

// The view that centres the whole patch at `zoom` on a canvas of `size`.
juce::Point<float> centredOffset (const Patch& patch, float zoom, juce::Point<int> size)
{
    const auto area = panelArea (patch) * zoom;
    return juce::Point<float> ((float)size.x - area.getWidth(), (float)size.y - area.getHeight()) * 0.5f -
           area.getPosition();
}

// The canvas as a user sees it once the radar's first showing has ended: the radar stays only while
// part of the patch lies outside the view.
struct CableScene : CanvasScene
{
    // The whole patch centred at `zoom`.
    explicit CableScene (Patch patch, float zoom = 0.42f, juce::Point<int> size = {canvasWidth, canvasHeight})
        : CableScene (patch, zoom, centredOffset (patch, zoom, size), size)
    {
    }

    CableScene (Patch patch, float zoom, juce::Point<float> offset, juce::Point<int> size)
        : CanvasScene (std::move (patch), size, zoom, offset)
    {
        clockMs += PatchRadar::revealMs;
        test::PatchCanvasProbe (*canvas).patchRadar().endRevealIfDue (clockMs);
        canvas->updateRadar();
    }
};

// A filter and a VCA side by side, the VCA's output fed back into the filter.
Patch feedbackPair()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::multimodeFilter, 0, 0),
                     makeCatalogueModule (2, kinds::vca, 416, 0)};
    for (auto& module : patch.modules)
        module.instanceToken = (std::uint64_t)module.id;
    patch.cables = {cable (1, 0, 2, 0), cable (2, 0, 1, 2, true)};
    return patch;
}

void place (Sheet& sheet, CableScene& scene, const juce::String& caption, int x, int y)
{
    sheet.placeWithCaption (*scene.canvas, caption, x, y);
}
} // namespace

bool cableSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    juce::ignoreUnused (lookAndFeel);
    Sheet sheet (2 * canvasWidth + 60, 3 * (canvasHeight + 40) + 20);
    const int left = 20, right = 40 + canvasWidth;
    const auto row = [] (int r) { return 10 + r * (canvasHeight + 40); };

    CableScene plain (smallRack());
    place (sheet, plain, "Cables, nothing selected", left, row (0));

    CableScene emphasised (smallRack());
    emphasised.canvas->setSelection ({2});
    test::PatchCanvasProbe (*emphasised.canvas).setSelectedCableIndex (0);
    place (sheet, emphasised, "LFO selected: its cables bright, others dim; one wire on top", right, row (0));

    CableScene feedback (feedbackPair(), 0.8f);
    place (sheet, feedback, "A feedback cable with its one-sample badge (zoom 0.8)", left, row (1));

    CableScene dragged (smallRack());
    dragged.canvas->startCableDrag (CableDrag::fromSocket (dragged.canvas->cableDragHost(), {1, 0, true})).goLive();
    dragged.canvas->cableLayer().pointAt ({240.0f, 300.0f});
    place (sheet, dragged, "Dragging a new cable out of the oscillator", right, row (1));

    CableScene dropping (smallRack());
    const auto& cables = dropping.canvas->shownPatch().cables;
    auto incoming = makeCatalogueModule (9, kinds::vca, 820, 400);
    test::PatchCanvasProbe (*dropping.canvas)
        .browserDrop()
        .showPreview (DropPreview{{{cables[2], 0, 0, true}}, incoming});
    // The module's picture under the pointer, which holds it by the middle of its title.
    const auto view = dropping.canvas->view();
    const auto held = juce::Point<float> (incoming.x + (float)moduleSize (kinds::vca).first * 0.5f, incoming.y + 16.0f);
    test::PatchCanvasProbe (*dropping.canvas).browserDrop().moveKind (kinds::vca, held * view.zoom + view.offset);
    test::PatchCanvasProbe (*dropping.canvas)
        .browserDrop()
        .showModuleImage (dropping.canvas->renderModuleImage (kinds::vca));
    place (sheet, dropping, "Dropping a module onto a cable: dashed old cable, new ones bright", left, row (2));

    CableScene flowing (smallRack());
    flowing.canvas->setSignalFlow (true);
    flowing.canvas->tickCableAnimation();
    place (sheet, flowing, "Signal flow: dots travel from outputs to inputs", right, row (2));

    if (!sheet.save (folder.getChildFile ("cables.png")))
        return false;

    // The effect's first patch up close: each cable sags past its neighbour's socket and passes under
    // that socket's label, which stays readable.
    const auto first = makeDefaultPatch();
    const auto area = panelArea (first) * 1.2f;
    const juce::Point<int> closeUp{(int)std::ceil (area.getWidth()) + 48, (int)std::ceil (area.getHeight()) + 32};
    Sheet labels (closeUp.x + 40, closeUp.y + 60);
    CableScene effect (first, 1.2f, closeUp);
    place (labels, effect, "The effect's first patch: the cables pass under the L and R labels", left, 10);
    return labels.save (folder.getChildFile ("cable-labels.png"));
}
} // namespace tessivane::gallery
