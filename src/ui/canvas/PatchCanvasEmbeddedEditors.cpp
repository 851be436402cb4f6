#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

namespace tessivane
{
void PatchCanvas::updateEmbeddedEditors()
{
    // The picker lays its entries out below the top band, 4 px in from every edge, and again whenever
    // that room, the zoom or its socket's place changes.
    if (parts->cablePicker.hasEntries())
    {
        const auto area = parts->cablePicker.pickerArea();
        if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
            parts->cablePicker.dismiss();
        else
            parts->cablePicker.followView();
    }
    placeValueEditor();
    placeGroupTitleEditor();
    updateTextModuleEditors();
    updateHostEditors();
    updateRadar();
}
} // namespace tessivane
