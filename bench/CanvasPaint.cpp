// Painting the canvas: the largest patch (128 modules, every kind) laid out in rows, seen through a
// 1600 x 1000 view at zoom 1 and painted into an image the way the component paints. A warm frame
// blits cached panels and repaints their live regions; a cold frame renders every visible panel into
// its image first. The module image cache must stay within its 32 MiB budget.
// Goals: at most 8 ms per warm frame and 40 ms per cold one.
// The cable layer alone: 256 cables on the canvas component with the signal flow on, at most 3 ms per
// animated frame (what a timer tick repaints: the areas of the dot runs); a still frame draws no cable
// again and blits the cached layer.
// A drag event of a new cable over that patch: the pointer's move and the cable layer repainted where
// the dragged cable was and is, over the kept layer image. Goal: at most 1.2 times a still frame's
// cable layer (the counter "timesStillFrame").

#include "canvasgeometry/CableLayout.h"
#include "catalogue/Kinds.h"
#include "engine/PreviewState.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/PatchLimits.h"
#include "model/SocketLookup.h"
#include "support/LargestCanvasPatch.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/CableLayer.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvasrender/CanvasRenderer.h"
#include "ui/faces/FaceRows.h"
#include "ui/velmor/VelmorLookAndFeel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace
{
using namespace tessivane;

// Every kind once, then again in turn up to 128 modules, in rows 2400 units wide.
Patch everyKindInRows()
{
    Patch patch;
    float x = 0.0f, y = 0.0f, rowHeight = 0.0f;
    for (int index = 0; index < maxModulesPerPatch; ++index)
    {
        const auto kind = (Kind)(index % kinds::count);
        auto module = makeCatalogueModule (index + 1, kind, 0.0f, 0.0f);
        module.instanceToken = (std::uint64_t) (index + 1);
        const auto box = moduleBoxSize (module);
        const auto width = box.width * faceScale (kind);
        if (x > 0.0f && x + width > 2400.0f)
        {
            x = 0.0f;
            y += rowHeight + 32.0f;
            rowHeight = 0.0f;
        }
        module.x = x;
        module.y = y;
        x += width + 32.0f;
        rowHeight = std::max (rowHeight, box.height * faceScale (kind));
        patch.modules.push_back (std::move (module));
    }
    // Wire each module's first output into the next module's first input where both exist.
    for (std::size_t i = 0; i + 1 < patch.modules.size() && (int)patch.cables.size() < maxCablesPerPatch; ++i)
        patch.cables.push_back ({{patch.modules[i].id, 0, true}, {patch.modules[i + 1].id, 0, false}, false});
    ModuleGroup group;
    group.x = -16.0f;
    group.y = -16.0f;
    group.width = 900.0f;
    group.height = 600.0f;
    group.colour = 4;
    group.title = "Voice";
    group.members = {1, 2};
    patch.groups.push_back (group);
    return patch;
}

// The module panel painter, counting the panels it paints.
struct CountingPainter final : PanelPainter
{
    void paintModule (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                      const juce::RectangleList<int>* clipRegion, const juce::Rectangle<int>* dirtyArea,
                      PanelPaintParts parts) const override
    {
        ++paints;
        PanelPainter::paintModule (g, module, state, clipRegion, dirtyArea, parts);
    }
    mutable std::int64_t paints = 0;
};

struct CanvasPaintFixture
{
    CanvasPaintFixture()
        : patch (everyKindInRows())
        , image (juce::Image::ARGB, 1600, 1000, true)
    {
        juce::MessageManager::getInstance();
        state.patch = &patch;
        state.selection = &selection;
        state.lookAndFeel = &lookAndFeel;
        state.displays = &displayPainters();
        state.displayStates = &displayStates;
        state.width = 1600;
        state.height = 1000;
        state.view.offset = {40.0f, 40.0f};
        renderer.setPanelPainter (&painter);
    }

    void paint()
    {
        juce::Graphics g (image);
        renderer.paint (g, state, layers);
    }

    velmor::VelmorLookAndFeel lookAndFeel;
    Patch patch;
    std::set<int> selection;
    DisplayStates displayStates;
    CanvasPaintState state;
    CountingPainter painter;
    CanvasRenderer renderer;
    CanvasLayerPainters layers;
    juce::Image image;
};

void reportCache (benchmark::State& state, const CanvasRenderer& renderer)
{
    const auto bytes = renderer.moduleImages().cachedBytes();
    state.counters["cacheMiB"] = (double)bytes / (1024.0 * 1024.0);
    state.counters["withinBudget"] = bytes <= ModuleImageCache::budgetBytes ? 1.0 : 0.0;
}

// Every panel comes from its image and only live regions are painted again (live data flowing).
void CanvasPaintWarm (benchmark::State& state)
{
    CanvasPaintFixture fixture;
    fixture.state.liveTick = true;
    fixture.paint();
    fixture.paint();
    for (auto _ : state)
        fixture.paint();
    reportCache (state, fixture.renderer);
}
BENCHMARK (CanvasPaintWarm)->Unit (benchmark::kMillisecond);

// Nothing moves: the frame is the background image and the panel images.
void CanvasPaintWarmStill (benchmark::State& state)
{
    CanvasPaintFixture fixture;
    fixture.paint();
    fixture.paint();
    const auto background = fixture.renderer.background().image;
    fixture.painter.paints = 0;
    for (auto _ : state)
        fixture.paint();
    // Nothing is painted again: no panel, and the background comes from the same image.
    state.counters["panelPaintsPerFrame"] = (double)fixture.painter.paints / (double)state.iterations();
    state.counters["backgroundKept"] = background == fixture.renderer.background().image ? 1.0 : 0.0;
    reportCache (state, fixture.renderer);
}
BENCHMARK (CanvasPaintWarmStill)->Unit (benchmark::kMillisecond);

// Empty caches: every visible panel is rendered into its image, the background drawn directly.
void CanvasPaintCold (benchmark::State& state)
{
    CanvasPaintFixture fixture;
    fixture.state.liveTick = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        fixture.renderer.moduleImages().clear();
        fixture.renderer.background().reset();
        state.ResumeTiming();
        fixture.paint();
    }
    reportCache (state, fixture.renderer);
}
BENCHMARK (CanvasPaintCold)->Unit (benchmark::kMillisecond);

// The whole patch at the smallest zoom: every one of the 128 panels on screen at once.
void CanvasPaintWholePatchWarm (benchmark::State& state)
{
    CanvasPaintFixture fixture;
    fixture.state.view.zoom = 0.25f;
    fixture.state.liveTick = true;
    fixture.paint();
    fixture.paint();
    for (auto _ : state)
        fixture.paint();
    reportCache (state, fixture.renderer);
}
BENCHMARK (CanvasPaintWholePatchWarm)->Unit (benchmark::kMillisecond);
// The canvas component over the largest patch, fitted to a 1600 x 1000 view, painting its cable layer.
struct CableLayerFixture
{
    CableLayerFixture()
        : image (juce::Image::ARGB, 1600, 1000, true)
    {
        juce::MessageManager::getInstance();
        DocumentState documentState;
        documentState.patch = test::largestCanvasPatch();
        document.restore (std::move (documentState), true, PatchDocument::RestoreWiring::rebuildBaseline);
        canvas = std::make_unique<PatchCanvas> (document, *preview, juce::File(), test::canvasHosts());
        tessivane::test::PatchCanvasProbe (*canvas).setClock ([this] { return clockMs; });
        canvas->setSize (1600, 1000);
        canvas->changeListenerCallback (nullptr);
        canvas->zoomToFitPatch (false);
        canvas->changeListenerCallback (nullptr);
        canvas->layoutCables (false);
    }

    void paint()
    {
        juce::Graphics g (image);
        canvas->paintCables (g, {.useImageCache = true});
    }

    // What a timer tick repaints: the areas of the dot runs, as the component's repaint would clip them.
    void paintFlowAreas()
    {
        juce::Graphics g (image);
        juce::RectangleList<int> areas;
        for (const auto& area : canvas->cableLayer().flowRepaints())
            areas.add (area.getIntersection (image.getBounds()));
        g.reduceClipRegion (areas);
        canvas->paintCables (g, {.useImageCache = true});
    }

    double clockMs = 1000.0;
    PatchDocument document{true, [this] { return clockMs; }};
    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
    std::unique_ptr<PatchCanvas> canvas;
    juce::Image image;
};

// Every frame the timer moves the dots and the layer paints them over the cached cables (one composite
// when the dots' layer starts as a copy of the cables, as a repaint of the dots' areas lets it).
void CableLayerAnimated (benchmark::State& state)
{
    CableLayerFixture fixture;
    fixture.canvas->setSignalFlow (true);
    fixture.paint();
    const auto drawn = fixture.canvas->cableLayer().cablesDrawn();
    const auto merged = fixture.canvas->cableLayer().flowLayersOverCables();
    for (auto _ : state)
    {
        fixture.clockMs += 33.0;
        fixture.canvas->tickCableAnimation();
        fixture.paintFlowAreas();
    }
    std::int64_t repainted = 0;
    for (const auto& area : fixture.canvas->cableLayer().flowRepaints())
        repainted += (std::int64_t)area.getIntersection (fixture.image.getBounds()).getWidth() *
                     area.getIntersection (fixture.image.getBounds()).getHeight();
    state.counters["repaintShare"] = (double)repainted / (1600.0 * 1000.0);
    state.counters["dots"] =
        fixture.canvas->cableLayer().flowView().has_value() ? fixture.canvas->cableLayer().flowView()->dotCount : 0.0;
    state.counters["cablesRedrawnPerFrame"] = (double)(fixture.canvas->cableLayer().cablesDrawn() - drawn) /
                                              (double)std::max<std::int64_t> (state.iterations(), 1);
    state.counters["cables"] = (double)fixture.canvas->cableLayer().layout().cableGeometries.size();
    state.counters["composites"] = 2.0 - (double)(fixture.canvas->cableLayer().flowLayersOverCables() - merged) /
                                             (double)std::max<std::int64_t> (state.iterations(), 1);
}
BENCHMARK (CableLayerAnimated)->Unit (benchmark::kMillisecond);

// Nothing changes: the frame is one blit of the cached cable image.
void CableLayerStill (benchmark::State& state)
{
    CableLayerFixture fixture;
    fixture.paint();
    const auto cached = fixture.canvas->cableLayer().image();
    const auto drawn = fixture.canvas->cableLayer().cablesDrawn();
    for (auto _ : state)
        fixture.paint();
    state.counters["cablesRedrawnPerFrame"] = (double)(fixture.canvas->cableLayer().cablesDrawn() - drawn) /
                                              (double)std::max<std::int64_t> (state.iterations(), 1);
    state.counters["imageKept"] = cached == fixture.canvas->cableLayer().image() ? 1.0 : 0.0;
}
BENCHMARK (CableLayerStill)->Unit (benchmark::kMillisecond);

juce::MouseEvent canvasEvent (PatchCanvas& canvas, juce::Point<float> at, juce::Point<float> down, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &canvas, &canvas, now, down, now, 1, dragged);
}

// A new cable dragged from an output in the middle of the view: every event moves the free end along a
// small circle, and the frame repaints the cable layer where the dragged cable was and is now.
void CableDragEvent (benchmark::State& state)
{
    CableLayerFixture fixture;
    auto& canvas = *fixture.canvas;
    fixture.paint();

    // The reference: a still frame of the cable layer.
    constexpr int stillFrames = 50;
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < stillFrames; ++i)
        fixture.paint();
    const auto stillMs =
        std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - began).count() / stillFrames;

    // An output near the middle of the view with at most one cable, so pressing it starts a new cable.
    const auto v = canvas.view();
    const auto& patch = canvas.shownPatch();
    const auto middle = juce::Point<float> (800.0f, 500.0f);
    std::optional<juce::Point<float>> found;
    for (const auto& module : patch.modules)
        for (int port = 0; port < (int)definitionOf (module).outputs.size(); ++port)
        {
            const Endpoint end{module.id, port, true};
            const auto cables = std::count_if (patch.cables.begin(), patch.cables.end(),
                                               [&end] (const Cable& c) { return c.from == end; });
            const auto at = socketCanvasPosition (patch, end, &canvas.plugins()) * v.zoom + v.offset;
            if (cables <= 1 && (!found.has_value() || at.getDistanceFrom (middle) < found->getDistanceFrom (middle)))
                found = at;
        }
    if (!found.has_value())
    {
        state.SkipWithError ("no free output");
        return;
    }
    const auto start = *found;
    canvas.mouseDown (canvasEvent (canvas, start, start, false));
    const auto centre = start + juce::Point<float> (90.0f, 60.0f);
    canvas.mouseDrag (canvasEvent (canvas, centre, start, true));
    if (!canvas.cableDragActive())
    {
        state.SkipWithError ("no cable drag started");
        return;
    }
    fixture.paint(); // the layer as the drag shows it

    const auto drawn = canvas.cableLayer().cablesDrawn();
    std::int64_t repaintedPixels = 0;
    double eventMs = 0.0;
    int step = 0;
    for (auto _ : state)
    {
        const auto angle = 0.35f * (float)(step++ % 18);
        const auto at = centre + juce::Point<float> (std::cos (angle), std::sin (angle)) * 40.0f;
        const auto eventBegan = std::chrono::steady_clock::now();
        const auto before = canvas.cableLayer().draggedCableArea();
        canvas.mouseDrag (canvasEvent (canvas, at, start, true));
        const auto dirty =
            before.getUnion (canvas.cableLayer().draggedCableArea()).getIntersection (fixture.image.getBounds());
        {
            juce::Graphics g (fixture.image);
            g.reduceClipRegion (dirty);
            canvas.paintCables (g, {.useImageCache = true});
        }
        eventMs += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - eventBegan).count();
        repaintedPixels += (std::int64_t)dirty.getWidth() * dirty.getHeight();
    }
    const auto iterations = (double)std::max<std::int64_t> (state.iterations(), 1);
    state.counters["stillFrameMs"] = stillMs;
    state.counters["timesStillFrame"] = eventMs / iterations / std::max (stillMs, 1.0e-9);
    state.counters["repaintShare"] = (double)repaintedPixels / iterations / (1600.0 * 1000.0);
    state.counters["cablesRedrawnPerEvent"] = (double)(canvas.cableLayer().cablesDrawn() - drawn) / iterations;
    canvas.mouseUp (canvasEvent (canvas, centre, start, true));
}
BENCHMARK (CableDragEvent)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
