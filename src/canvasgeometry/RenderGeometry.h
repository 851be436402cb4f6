#pragma once

#include "canvasgeometry/HitTesting.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <span>

// The arithmetic of the canvas's paint pass, apart from any drawing: which modules are culled, the
// size and pixel-aligned corner of a cached panel image, the background's dot spacing, the view of a
// starter-patch preview. Pure functions, testable without a graphics context.
namespace tessivane
{
// The canvas rectangle a module may draw into (its face-scaled box with the shadow and 3 screen
// pixels to spare on every side), for culling against the visible rectangle.
juce::Rectangle<float> moduleCullBounds (const Module& module, float zoom, const HostPluginFacts* plugins = nullptr);

// True when `visiblePart` lies inside one of the covers (inner rectangles of panels drawn later) shrunk
// by 2 screen pixels on every side: the module is hidden and need not be drawn.
bool isBuriedUnderCovers (juce::Rectangle<float> visiblePart, std::span<const juce::Rectangle<float>> covers,
                          float zoom) noexcept;

// The two rectangles that lie wholly inside a rounded panel (its face-scaled box, canvas units): the
// box without its corners, across and down.
std::array<juce::Rectangle<float>, 2> panelCovers (juce::Rectangle<float> panel, float scale) noexcept;

// True when `area` (canvas units) lies inside one module's panel covers with 2 screen pixels to spare:
// the panel's opaque body hides whatever is drawn there before it.
bool isHiddenUnderPanels (juce::Rectangle<float> area, std::span<const Module> modules, float zoom,
                          const HostPluginFacts* plugins = nullptr);

// A cached panel image: its pixel size and its top-left corner relative to the module position, in
// canvas units, aligned to device pixels.
struct ModuleImageGeometry
{
    int width = 0;
    int height = 0;
    juce::Point<float> origin;
    std::int64_t bytes() const noexcept { return 4 * (std::int64_t)width * (std::int64_t)height; }
};

// `pixelScale` is the device pixels per canvas unit of the context (already held to at most 4);
// `faceScale` the kind's face scale and `size` its display size.
ModuleImageGeometry moduleImageGeometry (juce::Point<float> position, BoxSize size, float faceScale, float pixelScale,
                                         CanvasView view) noexcept;

// The background's dot spacing in component pixels: 16 canvas units, doubled until at least 8 pixels.
float backgroundDotSpacing (float zoom) noexcept;

// The view under which a starter-patch preview is drawn: the union of the modules' boxes fitted into
// the free area (the component width less 14 a side, between the top inset and the suggestion
// card's top), never enlarged above zoom 1 nor reduced below 0.1.
CanvasView previewFitTransform (std::span<const juce::Rectangle<float>> moduleBoxes, float componentWidth,
                                float topInset, float cardTop) noexcept;

// True when the flattened path has a point inside `area` (left and top inclusive) or crosses one of
// its four edges.
bool pathReachesArea (const juce::Path& path, juce::Rectangle<float> area);

// The label box of the drag-in expansion hint: right-aligned under the dragged module's box `box`
// (above it near the bottom edge), kept inside the component.
juce::Rectangle<float> expansionHintLabelBounds (juce::Rectangle<float> box, float textWidth, float componentWidth,
                                                 float componentHeight) noexcept;
} // namespace tessivane
