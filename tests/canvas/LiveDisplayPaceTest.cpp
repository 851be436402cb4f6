// What the live displays repaint while the engine plays: a display whose moving part moved less than
// half a screen pixel keeps the record it was painted from, and a pass repaints no more displays than
// its budget holds, the ones painted longest ago first, so that none waits for long. A display that
// skipped or waited looks the same wherever the canvas paints it: the canvas painted afresh changes
// only in the areas the pass asked to repaint.
#include "CanvasFixture.h"
#include "FreshCanvasPictures.h"
#include "PlayingCanvas.h"

#include "canvasgeometry/PanelGeometry.h"
#include "model/ModuleGeometry.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/ShownLiveRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace tessivane::test::live_display_pace
{
namespace
{
const Module& shownModule (const PatchCanvas& canvas, std::int32_t id)
{
    for (const auto& module : canvas.shownPatch().modules)
        if (module.id == id)
            return module;
    throw std::runtime_error ("no such module");
}

float shownPhase (const PatchCanvas& canvas, const Module& module)
{
    return live::phase (canvas.liveDisplays().recordOf (module));
}

float newestPhase (const PatchCanvas& canvas, const Module& module)
{
    return live::phase (findLiveModuleData (canvas.frontLiveTable(), module));
}

float turnBetween (float a, float b)
{
    auto turn = b - a;
    return turn - std::round (turn);
}
} // namespace

TEST (LiveDisplayPace, AWaveThatMovedLessThanHalfAPixelKeepsWhatItShowsUntilItMovedThatFar)
{
    PlayingCanvas playing ("live-display-half-pixel");
    auto& canvas = playing.canvas;
    // Zoomed far out the oscillator's wave scrolls a fraction of a pixel per pass.
    canvas.setZoom (0.15f, {0.0f, 0.0f});
    canvas.syncCanvasState();
    playing.showDisplays();
    juce::MidiBuffer note;
    note.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8)100), 0);
    playing.play (30, note);

    const auto& oscillator = shownModule (canvas, 2);
    const auto pixelsPerCycle =
        displayBounds (oscillator).getWidth() / 2.0f * canvas.view().zoom * faceScale (oscillator.kind);
    int kept = 0, repainted = 0;
    auto picture = freshPicture (canvas);
    for (int pass = 0; pass < 60; ++pass)
    {
        const auto before = shownPhase (canvas, oscillator);
        playing.play (3, {});
        const auto areas = PatchCanvasProbe (canvas).requestedRepaintAreas();
        const auto shown = shownPhase (canvas, oscillator);
        const auto newest = newestPhase (canvas, oscillator);
        const auto after = freshPicture (canvas);
        const auto outside = changedOutside (picture, after, areas);
        EXPECT_EQ (outside.count, 0) << "pass " << pass << ": changed within " << outside.bounds.toString();
        picture = after;
        if (shown == before && newest != before)
        {
            ++kept;
            EXPECT_LT (std::abs (turnBetween (shown, newest)) * pixelsPerCycle, 0.5f) << "pass " << pass;
        }
        else if (shown != before)
        {
            // Everything fits the pass's budget this far out: it repaints as soon as it moved visibly.
            ++repainted;
            EXPECT_EQ (shown, newest) << "pass " << pass;
            EXPECT_GE (std::abs (turnBetween (before, shown)) * pixelsPerCycle, 0.5f) << "pass " << pass;
        }
    }
    EXPECT_GT (kept, 5);
    EXPECT_GT (repainted, 5);
}

TEST (LiveDisplayPace, APassRepaintsTheDisplaysItsBudgetHoldsOldestFirstAndNoneWaitsLong)
{
    PlayingCanvas playing ("live-display-budget");
    auto& canvas = playing.canvas;
    // Twenty free-running LFOs, each display repainted whole on every move.
    std::vector<Module> modules;
    for (int i = 0; i < 20; ++i)
        modules.push_back (moduleAt (i + 1, kinds::lfo, (float)(i % 5) * 420.0f, (float)(i / 5) * 600.0f));
    DocumentState lfos;
    lfos.patch = patchOf (std::move (modules));
    for (auto& m : lfos.patch.modules)
        m.instanceToken = (std::uint64_t) (m.id + 100);
    playing.processor.getDocument().restore (std::move (lfos), true, PatchDocument::RestoreWiring::rebuildBaseline);
    canvas.changeListenerCallback (nullptr);
    canvas.zoomToFitPatch (false);
    canvas.syncCanvasState();
    playing.showDisplays();
    playing.play (30, {});

    const auto& first = shownModule (canvas, 1);
    const auto side = canvas.view().zoom * faceScale (kinds::lfo);
    const auto displayPixels = displayBounds (first).getWidth() * displayBounds (first).getHeight() * side * side;
    const int fit = std::max (1, (int)(ShownLiveRecords::repaintBudgetPixels / displayPixels));
    ASSERT_LT (fit, 20) << "the budget holds every display: the test shows nothing";
    const int longestWait = (20 + fit - 1) / fit + 1;

    std::map<std::int32_t, int> waited;
    auto picture = freshPicture (canvas);
    for (int pass = 0; pass < 30; ++pass)
    {
        std::map<std::int32_t, float> before;
        for (const auto& m : canvas.shownPatch().modules)
            before[m.id] = shownPhase (canvas, m);
        playing.play (3, {});
        const auto areas = PatchCanvasProbe (canvas).requestedRepaintAreas();
        const auto after = freshPicture (canvas);
        const auto outside = changedOutside (picture, after, areas);
        EXPECT_EQ (outside.count, 0) << "pass " << pass << ": changed within " << outside.bounds.toString();
        picture = after;
        int repaintedNow = 0;
        for (const auto& m : canvas.shownPatch().modules)
        {
            const auto shown = shownPhase (canvas, m);
            if (shown != before[m.id])
            {
                ++repaintedNow;
                waited[m.id] = 0;
                EXPECT_EQ (shown, newestPhase (canvas, m));
            }
            else
            {
                EXPECT_LE (++waited[m.id], longestWait) << "module " << m.id << " pass " << pass;
            }
        }
        EXPECT_GE (repaintedNow, 1) << "pass " << pass;
        EXPECT_LE (repaintedNow, fit + 1) << "pass " << pass;
    }
}
} // namespace tessivane::test::live_display_pace
