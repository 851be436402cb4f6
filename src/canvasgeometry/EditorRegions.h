#pragma once

#include "canvasgeometry/HostPanels.h"
#include "model/Patch.h"

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
// The part of an inline editor (a notes field, a plug-in editor) that no later module covers, in the
// editor's own coordinates. The editor carries the module at `moduleIndex` of the patch and lies at
// `editorBounds` in canvas pixels, under the view (pixel = zoom x patch point + offset). A covering
// panel takes its area except its four corner squares, through which the rounded panel shows the
// editor behind it.
juce::RectangleList<int> visibleEditorRegion (const Patch& patch, int moduleIndex, juce::Rectangle<int> editorBounds,
                                              float offsetX, float offsetY, float zoom,
                                              const HostPluginFacts* plugins = nullptr);

// Takes a rounded shape (the cable picker's backdrop, which covers an editor while it is open) out of
// a visible region, in bands 4 pixels high from the region's top: a band loses the widest span of the
// shape across it. `centre`, the half sizes and the corner radius are in the region's coordinates.
void removeRoundedShape (juce::RectangleList<int>& region, juce::Point<float> centre, float halfWidth, float halfHeight,
                         float cornerRadius);
} // namespace tessivane
