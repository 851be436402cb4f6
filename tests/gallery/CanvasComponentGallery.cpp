// Pictures of the patch canvas in its main states: an empty rack offering the starter patch, the
// instrument patch fitted to the view, one module focused, a selection on the largest patch, and the
// cable style settings.

#include "Sheet.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "support/LargestCanvasPatch.h"
#include "support/NullCanvasHosts.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/PatchCanvas.h"

namespace tessivane::gallery
{
namespace
{
constexpr int canvasWidth = 560;
constexpr int canvasHeight = 360;

// A document and the canvas over it, sized like a small editor.
struct CanvasScene
{
    explicit CanvasScene (Patch patch)
    {
        DocumentState state;
        state.patch = std::move (patch);
        document.restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
        canvas = std::make_unique<PatchCanvas> (document, *preview, juce::File(), test::canvasHosts());
        canvas->setSize (canvasWidth, canvasHeight);
        canvas->setToolboxBand (46, 220);
    }

    void fit()
    {
        canvas->zoomToFitPatch (false);
        canvas->changeListenerCallback (nullptr);
    }

    PatchDocument document{true};
    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
    std::unique_ptr<PatchCanvas> canvas;
};

void place (Sheet& sheet, CanvasScene& scene, const juce::String& caption, int x, int y)
{
    sheet.placeWithCaption (*scene.canvas, caption, x, y);
}
} // namespace

bool canvasComponentSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    juce::ignoreUnused (lookAndFeel);
    Sheet sheet (2 * canvasWidth + 60, 3 * (canvasHeight + 40) + 20);
    const int left = 20, right = 40 + canvasWidth;
    const auto row = [] (int r) { return 10 + r * (canvasHeight + 40); };

    CanvasScene empty ({});
    // A rack emptied by an edit offers the starter patch (one as loaded offers nothing).
    empty.document.removeModules ({empty.document.add (kinds::vca, {}, std::nullopt, false, 0, false)}, false);
    empty.canvas->changeListenerCallback (nullptr);
    empty.canvas->endWiringPreview();
    test::PatchCanvasProbe (*empty.canvas).guidance().wiringCard().setVisible (true);
    place (sheet, empty, "Empty rack: the starter patch on offer", left, row (0));

    CanvasScene instrument (makeInstrumentPatch());
    instrument.fit();
    place (sheet, instrument, "Instrument patch fitted below the toolbox band", right, row (0));

    CanvasScene focused (makeInstrumentPatch());
    focused.canvas->toggleModuleFocus (focused.document.currentState().patch.modules[2].id);
    focused.canvas->changeListenerCallback (nullptr);
    place (sheet, focused, "One module focused (double click)", left, row (1));

    CanvasScene largest (test::largestCanvasPatch());
    largest.fit();
    largest.canvas->setSelection ({1, 2, 3, 18, 19});
    place (sheet, largest, "128 modules, 256 cables, five selected", right, row (1));

    CanvasScene styled (makeInstrumentPatch());
    styled.fit();
    styled.canvas->setZoom (test::PatchCanvasProbe (*styled.canvas).documentCopy().zoom * 1.6f,
                            {canvasWidth / 2.0f, canvasHeight / 2.0f});
    styled.canvas->setCableStyle ({2.0f, 0.55f, 2.0f, 1});
    place (sheet, styled, "Zoomed in; thick, see-through, slack cables", left, row (2));

    CanvasScene zoomedOut (makeInstrumentPatch());
    zoomedOut.fit();
    zoomedOut.canvas->setZoom (0.1f, {canvasWidth / 2.0f, canvasHeight / 2.0f});
    place (sheet, zoomedOut, "Zoomed out to the lowest zoom", right, row (2));

    return sheet.save (folder.getChildFile ("canvas-component.png"));
}
} // namespace tessivane::gallery
