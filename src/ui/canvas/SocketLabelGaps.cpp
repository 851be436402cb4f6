#include "ui/canvas/SocketLabelGaps.h"

#include "ui/canvas/CanvasSettings.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvasrender/SocketPainter.h"

namespace tessivane
{
void excludeShownSocketLabels (const PatchCanvas& canvas, juce::Graphics& g, juce::Rectangle<float> area,
                               const juce::AffineTransform& toGraphics)
{
    excludeSocketLabels (g, canvas.shownPatch().modules, area, &canvas.getLookAndFeel(),
                         (PatchLabelStyle)juce::jlimit (0, 2, canvas.settings().patchLabelStyle), &canvas.plugins(),
                         toGraphics);
}
} // namespace tessivane
