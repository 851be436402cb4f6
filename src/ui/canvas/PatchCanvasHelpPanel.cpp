/*
 * Hands the canvas size and top inset to the help panel's placement.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

namespace tessivane
{
void PatchCanvas::layoutModuleHelpPanel()
{
    parts->help.place ({getWidth(), getHeight()}, parts->topInset);
}
} // namespace tessivane
