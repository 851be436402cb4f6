#pragma once

#include "canvasgeometry/CableLayout.h"
#include "canvasgeometry/HitTesting.h"
#include "faces/FaceGrid.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where live module displays sit and whether they can be seen: the canvas asks the engine only for
// the display data and socket activity of what is on screen, and repaints only those areas.
namespace tessivane
{
// Whether an area of a module's panel (module coordinates: top-left and size, before the face scale)
// can be seen in a canvas of `viewSize` pixels under `view`, and its visible part in patch coordinates.
// An area that lies wholly under the inner part of one panel drawn above the module (2 pixels in from
// its edges) cannot be seen; an area partly covered by two modules still can. A module the layout
// does not know is judged by the view alone.
struct VisibleArea
{
    bool visible = false;
    juce::Rectangle<float> part; // patch coordinates
};
VisibleArea moduleAreaVisibility (const Module& module, juce::Point<float> topLeft, juce::Point<float> size,
                                  CanvasView view, juce::Point<float> viewSize,
                                  const CableLayoutCache& layout) noexcept;

// The sample and granular displays' fixed parts, in module coordinates: 0 the whole display, 1 and 3
// the header strip's left and right parts, 2 and 5 the upper and lower lanes, 4 the bottom strip, 6
// and 7 the inner areas of the two lanes.
const std::array<juce::Rectangle<float>, 8>& initSampleDisplayRects() noexcept;
} // namespace tessivane
