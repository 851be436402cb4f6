// What a playing face changes on screen is what its kind's live areas repaint: for every kind with a
// display, an LFO drives each of its inputs through the real engine, and at every tick the canvas
// painted afresh before and after is compared with the areas the tick asked to repaint.
#include "CanvasFixture.h"
#include "FreshCanvasPictures.h"
#include "PlayingCanvas.h"

#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/PatchValidation.h"
#include "support/PatchCanvasProbe.h"
#include "ui/faces/FaceRows.h"

#include <gtest/gtest.h>

namespace tessivane::test::live_repaint_coverage
{
namespace
{
constexpr std::int32_t shownId = 1, lfoId = 2, outputId = 3;

// The kind at the middle, an LFO into each of its inputs and its first output into the Audio Output;
// a cable the patch rules refuse is left out.
Patch drivenPatch (Kind kind)
{
    constexpr float gap = 80.0f;
    auto lfo = makeCatalogueModule (lfoId, kinds::lfo, 0.0f, 40.0f);
    const auto left = moduleBoxSize (lfo).width * faceScale (kinds::lfo) + gap;
    auto shown = makeCatalogueModule (shownId, kind, left, 40.0f);
    const auto right = left + moduleBoxSize (shown).width * faceScale (kind) + gap;
    auto patch = patchOf ({lfo, shown, makeCatalogueModule (outputId, kinds::audioOutput, right, 40.0f)});
    for (auto& module : patch.modules)
        module.instanceToken = (std::uint64_t) (module.id + 100);
    const auto accepted = [&patch]
    {
        bool needsDelay = false;
        return validatePatch (patch, needsDelay).isEmpty();
    };
    const auto& definition = definitionOf (shown);
    const auto tryCable = [&] (Cable cable)
    {
        patch.cables.push_back (cable);
        if (!accepted())
            patch.cables.pop_back();
    };
    for (int input = 0; input < (int)definition.inputs.size(); ++input)
        tryCable (cableBetween (lfoId, 0, shownId, input));
    if (!definition.outputs.empty())
        tryCable (cableBetween (shownId, 0, outputId, 0));
    return patch;
}
} // namespace

TEST (LiveRepaintCoverage, EveryPaintedChangeOfAPlayingFaceLiesInTheAreasItsTickRepaints)
{
    PlayingCanvas playing ("live-repaint-coverage");
    auto& canvas = playing.canvas;
    canvas.setSize (1000, 560);
    int kindsTried = 0, ticksWithChanges = 0;
    for (const auto& definition : moduleCatalogue())
    {
        const auto kind = definition.kind;
        if (faceRows()[kind].paint == nullptr || kind == kinds::host || kind == kinds::external)
            continue;
        SCOPED_TRACE (definition.name.toStdString());
        DocumentState driven;
        driven.patch = drivenPatch (kind);
        playing.processor.getDocument().restore (std::move (driven), true,
                                                 PatchDocument::RestoreWiring::rebuildBaseline);
        canvas.changeListenerCallback (nullptr);
        canvas.zoomToFitPatch (false);
        canvas.syncCanvasState();
        playing.showDisplays();
        playing.play (30, {});
        ++kindsTried;

        auto before = freshPicture (canvas);
        for (int tick = 0; tick < 8; ++tick)
        {
            playing.play (3, {});
            const auto areas = PatchCanvasProbe (canvas).requestedRepaintAreas();
            const auto after = freshPicture (canvas);
            const auto outside = changedOutside (before, after, areas);
            ticksWithChanges += areas.isEmpty() ? 0 : 1;
            EXPECT_EQ (outside.count, 0) << "tick " << tick << ": changed outside the repainted areas within "
                                         << outside.bounds.toString() << " (areas " << areas.getBounds().toString()
                                         << ")";
            if (outside.count != 0)
                break;
            before = after;
        }
    }
    EXPECT_GT (kindsTried, 50);
    EXPECT_GT (ticksWithChanges, kindsTried);
}
} // namespace tessivane::test::live_repaint_coverage
