#include "ui/canvas/PatchCanvas.h"

namespace tessivane
{
void PatchCanvas::layoutModuleHelpPanel()
{
    help.place ({getWidth(), getHeight()}, topInset);
}
} // namespace tessivane
