// Pictures of what the canvas timer animates: a Snapshot Switch halfway through a recall, a
// sequencer's Reset button lit after a press, and the halo of the cables just after a suggested
// connection was applied.

#include "CanvasScene.h"
#include "Sheet.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/PatchCanvas.h"

namespace tessivane::gallery
{
namespace
{
constexpr int canvasWidth = 560;
constexpr int canvasHeight = 360;

Patch patchOf (std::vector<Module> modules, std::vector<Cable> cables = {})
{
    Patch patch;
    patch.modules = std::move (modules);
    patch.cables = std::move (cables);
    return patch;
}
} // namespace

bool canvasTimerSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    juce::ignoreUnused (lookAndFeel);
    Sheet sheet (2 * canvasWidth + 60, 2 * (canvasHeight + 40) + 20);
    const int left = 20, right = 40 + canvasWidth;
    const auto row = [] (int r) { return 10 + r * (canvasHeight + 40); };

    // Three snapshots; Verse recalled (the engine reports that morph done), then Chorus, half way.
    CanvasScene morph (
        patchOf ({makeCatalogueModule (1, kinds::snapshotSwitch, 0, 0), makeCatalogueModule (2, kinds::vca, 560, 0)}),
        {canvasWidth, canvasHeight}, 0.6f, {20.0f, 20.0f});
    auto& document = morph.document;
    document.setParameter (1, 0, 1000.0f);
    for (int slot = 0; slot < 3; ++slot)
    {
        document.setParameter (2, 0, 0.2f + 0.3f * (float)slot);
        document.captureSnapshot (slot, slot == 0 ? "Verse" : slot == 1 ? "Chorus" : "");
    }
    // The engine's morph word: progress in the low 16 bits, then the slots the morph comes from and
    // goes to, each + 1.
    const auto recall = [&morph, &document] (int from, int to, std::uint64_t progress)
    {
        document.recallSnapshot (to, std::nullopt, std::nullopt);
        morph.canvas->changeListenerCallback (nullptr);
        morph.preview->morphProgress.store (progress | (std::uint64_t) (from + 1) << 16 |
                                            (std::uint64_t) (to + 1) << 24);
        morph.canvas->timerCallback();
    };
    recall (2, 0, 65535u);
    recall (0, 1, 32768u);
    sheet.placeWithCaption (*morph.canvas, "Snapshot recall half way: Verse fades out, Chorus in", left, row (0));

    CanvasScene reset (patchOf ({makeCatalogueModule (1, kinds::stepSequencer, 0, 0)}), {canvasWidth, canvasHeight},
                       0.55f, {10.0f, 10.0f});
    reset.canvas->flashResetButton (1);
    sheet.placeWithCaption (*reset.canvas, "Reset pressed: the button is lit for 180 ms", right, row (0));

    const auto chain = [] (double flashLeftMs)
    {
        auto scene = std::make_unique<CanvasScene> (
            patchOf ({makeCatalogueModule (1, kinds::oscillator, 0, 0),
                      makeCatalogueModule (2, kinds::multimodeFilter, 400, 0),
                      makeCatalogueModule (3, kinds::vca, 800, 0)},
                     {{{1, 0, true}, {2, 0, false}, false}, {{2, 0, true}, {3, 0, false}, false}}),
            juce::Point<int> (canvasWidth, canvasHeight), 0.42f, juce::Point<float> (24.0f, 16.0f));
        if (flashLeftMs > 0.0)
            scene->canvas->flashCables (scene->clockMs + flashLeftMs);
        return scene;
    };
    const auto flash = chain (0.6 * PatchCanvas::cableFlashMs);
    sheet.placeWithCaption (*flash->canvas, "Just connected: the cables' halo fades over 750 ms", left, row (1));
    const auto after = chain (0.0);
    sheet.placeWithCaption (*after->canvas, "The same cables once the halo is gone", right, row (1));

    return sheet.save (folder.getChildFile ("canvas-timer.png"));
}
} // namespace tessivane::gallery
