#pragma once

#include "canvasgeometry/CablePath.h"
#include "ui/canvasrender/CanvasPaintState.h"
#include "ui/displays/FaceExtras.h"
#include "ui/facekit/ColourShades.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <span>

// The small painters a module panel is built from, and the occlusion clip that hides what panels drawn
// later cover. Module coordinates unless a function says otherwise; every painter leaves the graphics
// state as it found it.
namespace tessivane
{
// The ink of panel headers: dark on coloured panels, light on bypassed and test-equipment ones.
inline const juce::Colour panelDarkInk{0xff20242b};
inline const juce::Colour panelLightInk{0xffe0e2d5};

// The panel's corner radius after the kind's face scale (8.64, 7.36 or 8).
float scaledPanelCornerRadius (Kind kind) noexcept;

// The panel outline of a module in canvas coordinates: its display box after the face scale, rounded.
juce::Path modulePanelOutline (const Module& module, const HostPluginFacts* plugins = nullptr);

// Reduces the clip to what of `area` (canvas coordinates) is not hidden under the covering panels of
// `modules` (indices into it), and, with `coveringModule`, to that module's panel. False when nothing
// of the area stays visible; the walk stops at the first cover that hides it all.
bool clipToVisibleModuleArea (juce::Graphics& g, std::span<const Module> modules, std::span<const CableOccluder> covers,
                              std::optional<std::size_t> coveringModule, juce::Rectangle<float> area,
                              const HostPluginFacts* plugins = nullptr);

// Removes from the clip the part of `area` under the covering panel (its outline when it has segments,
// otherwise its rounded box). True when the clip is not empty afterwards, or nothing needed removing.
bool excludeCoveringPanel (juce::Graphics& g, const Module& cover, const juce::Path* outline,
                           juce::Rectangle<float> area, const HostPluginFacts* plugins = nullptr);

// The panel body: shadow, body gradient, header band, header rule and outline; the nameplate of a
// test-equipment face through `hooks`. A clip that lies inside the inner body fills only the gradient.
void paintModuleBody (juce::Graphics& g, const Module& module, juce::Colour colour, bool selected, bool hovered,
                      const juce::RectangleList<int>* clipRegion, const HostPluginFacts* plugins = nullptr,
                      const PanelFaceHooks* hooks = nullptr);

// The power symbol: an arc open at the top around (p.x, p.y + 0.5 s) of radius 5 s and a stem down to p.
void paintPowerIcon (juce::Graphics& g, juce::Point<float> anchor, float scale);

// The two diagonal strokes in the bottom-right corner of resizable and expandable panels.
void paintCornerGrip (juce::Graphics& g, const Module& module, const HostPluginFacts* plugins = nullptr);

// A labelled panel button (the snapshot list rows, "Open Snapshots", paired mode buttons) in `colour`.
void paintPanelButton (const Module& module, juce::Graphics& g, juce::LookAndFeel& lookAndFeel,
                       const juce::String& label, juce::Colour colour, juce::Point<float> position,
                       juce::Point<float> size, PanelButtonLook look);

// False when a dirty rectangle is given and misses `area`; otherwise whether the clip reaches it.
bool areaNeedsPainting (const juce::Rectangle<int>* dirtyArea, juce::Graphics& g, juce::Rectangle<int> area);

// The look and feel the panels draw with: the given one or the default.
juce::LookAndFeel& panelLookAndFeel (juce::LookAndFeel* lookAndFeel);
} // namespace tessivane
