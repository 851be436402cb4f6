#include "canvas/PatchCanvas.h"

namespace tessivane
{
void PatchCanvas::updateEmbeddedEditors()
{
    // The picker lays its entries out below the top band, 4 px in from every edge.
    if (cablePicker.hasEntries())
    {
        const auto width = std::max (getWidth() - 8, 0);
        const auto height = std::max (std::max (getHeight() - topInset, 0) - 8, 0);
        if (width <= 0 || height <= 0)
            cablePicker.dismiss();
    }
    placeValueEditor();
    placeGroupTitleEditor();
    updateTextModuleEditors();
    updateHostEditors();
    updateRadar();
}
} // namespace tessivane
