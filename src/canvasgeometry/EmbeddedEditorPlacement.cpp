/*
 * Places a hosted plug-in's editor view over its module's panel, in whole component pixels.
 */
#include "canvasgeometry/EmbeddedEditorPlacement.h"

namespace tessivane
{
juce::Rectangle<int> hostEditorBounds (const Module& module, BoxSize box, juce::Point<float> viewOffset, float zoom)
{
    const auto scale = faceScale (module.kind);
    const juce::Rectangle<float> panelArea (16.0f, 47.0f, box.width - 32.0f, box.height - 197.0f);
    const auto onScreen =
        juce::Rectangle<float> (module.x + panelArea.getX() * scale, module.y + panelArea.getY() * scale,
                                panelArea.getWidth() * scale, panelArea.getHeight() * scale) *
            zoom +
        viewOffset;
    // Position and size are rounded separately, so the right edge is the rounded left plus the
    // rounded width: 10.4 and 20.4 give 10 to 30.
    return {juce::roundToInt (onScreen.getX()), juce::roundToInt (onScreen.getY()),
            juce::roundToInt (onScreen.getWidth()), juce::roundToInt (onScreen.getHeight())};
}
} // namespace tessivane
