#pragma once

#include "ui/canvasrender/CanvasPaintState.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The module panel painter: one panel in its fixed order of steps (body, header with title and
// buttons, the kind's face, extras, controls, sequencer faces, badges, socket sections, grip, markers,
// sockets, selection outline), in module coordinates under the module transform. The same routine
// paints the live module layer and the panel images of the module image cache.
namespace tessivane
{
// Which parts of a panel a paint draws; the defaults draw the whole panel as the canvas shows it.
struct PanelPaintParts
{
    // Leaves the body to the caller, and the header band too: the caller's copy of the body holds both.
    bool skipBody = false;
    // Shows the modulated values of patched controls.
    bool showModulation = true;
    // Draws the motion faces' live overlay.
    bool drawOverlays = true;
};

// Draws `module`. `clipRegion` (module coordinates) limits drawing and an empty one draws nothing;
// parts outside `dirtyArea` are skipped; `parts` says what is drawn.
void paintModulePanel (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                       const juce::RectangleList<int>* clipRegion, const juce::Rectangle<int>* dirtyArea,
                       PanelPaintParts parts = {});

// The header band alone (title and header buttons), in module coordinates.
void paintModuleHeader (juce::Graphics& g, const Module& module, const CanvasPaintState& state);

// The kind's live display, drawn by its row of the display painter table inside `area` (module
// coordinates, clipped to it); `pointer` is the local pointer.
void paintModuleDisplayArea (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                             juce::Rectangle<float> area, juce::Point<float> pointer);

// The header title: the definition's name (with the descriptive aliases and the gate-button count),
// then " - " and the custom label or a minimised host's plug-in name.
juce::String moduleTitle (const Module& module, PatchLabelStyle style, const HostPluginFacts* plugins = nullptr);

// The panel's body colour and ink colour (header text and glyphs).
juce::Colour panelBodyColour (const Module& module);
juce::Colour panelInkColour (const Module& module);

// The pointer in the module's own coordinates while it hovers the module, else (-1, -1).
juce::Point<float> localPointer (const Module& module, const CanvasPaintState& state);

// Paints modules one at a time; the module image cache and the ghost layer draw through it, so a test
// can count or replace what they paint.
class PanelPainter
{
public:
    virtual ~PanelPainter() = default;
    virtual void paintModule (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                              const juce::RectangleList<int>* clipRegion, const juce::Rectangle<int>* dirtyArea,
                              PanelPaintParts parts = {}) const
    {
        paintModulePanel (g, module, state, clipRegion, dirtyArea, parts);
    }
};
} // namespace tessivane
