#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
class PatchCanvas;

// Leaves the socket labels the canvas shows in `area` (canvas coordinates) out of the clip of `g`,
// whose own coordinates `toGraphics` maps canvas coordinates to: cables, their flow dots and the
// cables of gestures drawn next pass under the labels and leave them readable.
void excludeShownSocketLabels (const PatchCanvas& canvas, juce::Graphics& g, juce::Rectangle<float> area,
                               const juce::AffineTransform& toGraphics = {});
} // namespace tessivane
