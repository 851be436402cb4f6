#pragma once

#include "canvasgeometry/HostPanels.h"
#include "model/Cable.h"
#include "model/Patch.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <span>

// What lies under a point of the canvas. Modules are drawn in patch order, so a later module lies
// above an earlier one and every search runs from the topmost module down.
// Coordinates: canvas = module position + face scale x module coordinates;
// component = canvas x zoom + view offset.
namespace tessivane
{
// The canvas view: component coordinates = canvas coordinates x zoom + offset.
struct CanvasView
{
    juce::Point<float> offset;
    float zoom = 1.0f;
};

// Radius of a panel's rounded corners, before the face scale.
inline constexpr float panelCornerRadius = 8.0f;

// True when a canvas point lies on the module's panel (its display box with rounded corners).
bool moduleContains (const Module& module, juce::Point<float> canvasPoint,
                     const HostPluginFacts* plugins = nullptr) noexcept;
// The same with the module's display box (face units) already known.
bool moduleContains (const Module& module, BoxSize box, juce::Point<float> canvasPoint) noexcept;

// The display boxes of a patch's modules, one per module index as moduleDisplaySize gives them; a search
// that is handed them skips working each one out again. Empty: the search works them out.
using ModuleBoxes = std::span<const BoxSize>;

// The socket radius that counts as a hit, in component pixels: 14 x face scale x zoom, never below
// `minimumRadius`.
float socketHitRadius (Kind kind, float zoom, float minimumRadius) noexcept;

// The socket under a point in component coordinates, or none. While a cable is dragged from
// `dragSource`, only sockets that can take its other end count.
[[nodiscard]] std::optional<Endpoint> socketAt (const Patch& patch, const std::optional<Endpoint>& dragSource,
                                                CanvasView view, juce::Point<float> point, float minimumRadius,
                                                const HostPluginFacts* plugins = nullptr,
                                                ModuleBoxes boxes = {}) noexcept;

// A module's panel in component coordinates; empty when the patch has no module with that id.
juce::Rectangle<float> moduleScreenBounds (const Patch& patch, std::int32_t moduleId, CanvasView view,
                                           const HostPluginFacts* plugins = nullptr) noexcept;

// The centre of a panel's resize handle, in module coordinates.
juce::Point<float> resizeHandlePosition (const Module& module, const HostPluginFacts* plugins = nullptr) noexcept;
} // namespace tessivane
