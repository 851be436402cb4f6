#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "ui/canvasrender/ControlHighlights.h"

// The pulsing marks that point at the controls a macro drives, for a while after the macro panel asked
// for them: a frame round each control on screen, a chevron at the edge towards each one off screen.
namespace tessivane
{
void PatchCanvas::PaintLayers::paintHighlightPulses (juce::Graphics& g)
{
    auto& c = canvas;
    if (c.parts->highlightedMacroTargets.empty() || c.document.generation.load() != c.parts->highlightVersion)
        return;
    const auto elapsed = c.now() - c.parts->highlightStartMs;
    if (elapsed >= highlightLengthMs)
        return;
    const auto pulse = highlightPulseAt (elapsed);
    const auto bounds = c.getLocalBounds().toFloat();
    const auto clip = g.getClipBounds();
    for (const auto& target : c.parts->highlightedMacroTargets)
    {
        const auto marker = c.macroTargetMarker (target, bounds);
        if (!marker.valid)
            continue;
        const auto tested = marker.area.isEmpty() ? juce::Rectangle<float> (64.0f, 64.0f).withCentre (marker.edgePoint)
                                                  : marker.area.getIntersection (bounds).expanded (36.0f);
        if (!tested.getIntersection (bounds).getSmallestIntegerContainer().intersects (clip))
            continue;
        paintControlHighlight (g, pulse, marker.area, juce::Colour (marker.colour), marker.edgePoint, marker.direction);
    }
}
} // namespace tessivane
