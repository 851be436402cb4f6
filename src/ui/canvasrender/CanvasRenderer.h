#pragma once

#include "ui/canvasrender/BackgroundLayer.h"
#include "ui/canvasrender/CablePaint.h"
#include "ui/canvasrender/ModuleImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace tessivane
{
// The layers of the paint pass that other parts of the canvas draw: cables and their highlights,
// the module being dragged in, the selection rectangle and the overlays. The renderer calls them in
// the fixed layer order; every default draws nothing.
class CanvasLayerPainters
{
public:
    virtual ~CanvasLayerPainters() = default;
    // Brings the cable records up to date before anything is drawn.
    virtual void layoutCables() {}
    virtual void paintSocketHighlights (juce::Graphics&) {}
    virtual void paintDragInModule (juce::Graphics&) {}
    virtual void paintCables (juce::Graphics&, CablePaint how) { juce::ignoreUnused (how); }
    // Canvas space (the view transform is applied).
    virtual void paintSelectionRectangle (juce::Graphics&) {}
    virtual void paintTouchReadout (juce::Graphics&) {}
    virtual void paintHighlightPulses (juce::Graphics&) {}
    virtual void paintAutoPatchRings (juce::Graphics&) {}
};

// The canvas's paint pass and the caches it keeps: the background image, the module panel images and
// the flags of the cables that cross the embedded plug-in editor under the pointer.
class CanvasRenderer
{
public:
    CanvasRenderer();

    // The whole rack in its fixed layer order: background, modules, socket highlights, the module being
    // dragged in, cables, canvas marks, overlays, ghosts, pulses and rings.
    void paint (juce::Graphics& g, const CanvasPaintState& state, CanvasLayerPainters& layers);

    // Socket highlights, cables and ghosts again over an embedded editor whose top-left corner lies at
    // `origin` (component coordinates).
    void paintRackLayers (juce::Graphics& g, const CanvasPaintState& state, CanvasLayerPainters& layers,
                          juce::Point<int> origin);

    // Ghosts of changes not made yet: an auto-patch drop, a suggested connection, a starter patch.
    void paintGhostLayer (juce::Graphics& g, const CanvasPaintState& state) const;
    // The saved group dragged over the canvas, translucent, where a drop would insert it.
    void paintSavedGroupGhost (juce::Graphics& g, const CanvasPaintState& state) const;

    // The proposed size while a module's corner grip is dragged (canvas space) and the hint beside a
    // module dragged in from the browser (component space).
    void paintExpansionPreview (juce::Graphics& g, const CanvasPaintState& state) const;
    void paintExpansionHint (juce::Graphics& g, const CanvasPaintState& state) const;

    // The translucent drag image of a fresh module of the kind.
    juce::ScaledImage renderModuleImage (Kind kind, const CanvasPaintState& state) const;

    ModuleImageCache& moduleImages() noexcept { return images; }
    const ModuleImageCache& moduleImages() const noexcept { return images; }
    BackgroundCache& background() noexcept { return backgroundCache; }

    // One bit per cable record: the cable crosses the editor area under the pointer. Emptied by the
    // canvas whenever its cable records or its editor areas change.
    const std::vector<bool>& overEditorFlags() const noexcept { return overEditor; }
    void clearOverEditorFlags() { overEditor.clear(); }

    // The painter the module pass and the ghosts draw panels with (tests count its calls).
    void setPanelPainter (const PanelPainter* painter) noexcept;

private:
    void paintModules (juce::Graphics& g, const CanvasPaintState& state);
    void updateOverEditorFlags (const CanvasPaintState& state);

    ModuleImageCache images;
    BackgroundCache backgroundCache;
    std::vector<bool> overEditor;
    PanelPainter standardPainter;
    const PanelPainter* painter = &standardPainter;
};

// The view under which a starter-patch preview is drawn.
CanvasView suggestionPreviewTransform (const CanvasPaintState& state);
} // namespace tessivane
