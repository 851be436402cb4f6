#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

// The canvas's side of the guidance cards (ui/canvas/CanvasGuidance.h): what the guidance reads of it,
// and the setting that switches the cards off.
namespace tessivane
{
GuidanceFacts PatchCanvas::GuidanceHost::guidanceFacts() const
{
    return {&canvas.state.patch,
            &canvas.parts->pluginFacts,
            canvas.document.generation.load(),
            canvas.preview.modWheelChanges.load(),
            canvas.state.wiringBaseline != nullptr,
            canvas.cablesLocked(),
            canvas.parts->drop.active(),
            canvas.helpPreviewActive()};
}

void PatchCanvas::GuidanceHost::repaintWiringPreview()
{
    canvas.repaint();
}

void PatchCanvas::GuidanceHost::wiringActionPressed()
{
    canvas.previewOrApplyWiring();
}

void PatchCanvas::setSuggestionsEnabled (bool on)
{
    if (parts->guide.setEnabled (on))
        updateHostEditors(); // a card that appears or goes changes what covers an embedded editor
}
} // namespace tessivane
