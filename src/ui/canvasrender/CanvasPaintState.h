#pragma once

#include "canvasgeometry/CablePath.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/HitTesting.h"
#include "canvasgeometry/LiveModuleFacts.h"
#include "catalogue/SocketLabels.h"
#include "model/Patch.h"
#include "ui/displays/DisplayPainters.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <vector>

namespace tessivane
{
struct PreviewState;
struct LatencyReport;

// The canvas's copy of the engine's live data, as the painters see it.
class LiveModuleSource
{
public:
    virtual ~LiveModuleSource() = default;
    virtual LiveModuleFacts facts (const Module& module) const = 0;
    // The module's whole live record, which its display draws from; null when the copy holds none of
    // this instance.
    virtual const ModulePreviewRecord* record (const Module&) const { return nullptr; }
    // The ADSR's stage marker 0..1 as the canvas moves it; -1 for none.
    virtual float envelopeMarker (const Module&) const { return -1.0f; }
    // Adds what the canvas's live analysis keeps for the module's display (spectra, the Visualizer's
    // analysis and scratch image).
    virtual void addAnalysisFacts (const Module&, int /*renderQuality*/, DisplayCanvasFacts&) const {}
};

// The socket under the pointer, if any.
struct HoveredSocket
{
    bool active = false;
    std::int32_t module = 0;
    int index = 0;
    bool output = false;
};

// The parts of a panel that later painters fill in: the controls and their badges, the per-kind face
// extras and sequencer faces, the motion faces' live overlay, and the module-pack status. Every default
// draws nothing.
struct CanvasPaintState;

class PanelFaceHooks
{
public:
    virtual ~PanelFaceHooks() = default;
    // Per-kind extras (buttons, hints, status texts) before the controls.
    virtual void paintFaceExtras (juce::Graphics&, const Module&, const CanvasPaintState&,
                                  const juce::Rectangle<int>* /*dirtyArea*/) const
    {
    }
    // The controls pass with the tempo-sync toggles.
    virtual void paintControls (juce::Graphics&, const Module&, const CanvasPaintState&,
                                const juce::RectangleList<int>* /*clipRegion*/,
                                const juce::Rectangle<int>* /*dirtyArea*/, bool /*showModulation*/) const
    {
    }
    // Step grid, Euclidean ring and transport strip of the sequencer kinds.
    virtual void paintSequencerFaces (juce::Graphics&, const Module&, const CanvasPaintState&,
                                      const juce::Rectangle<int>* /*dirtyArea*/) const
    {
    }
    // Padlock and MIDI controller badges of the controls.
    virtual void paintControlBadges (juce::Graphics&, const Module&, const CanvasPaintState&) const {}
    // The motion displays (device, values, puck) and their live overlay.
    virtual void paintMotionFace (juce::Graphics&, const Module&, const CanvasPaintState&,
                                  juce::Rectangle<float> /*area*/, bool /*overlay*/) const
    {
    }
    // True while something the cached panel image cannot know shows on the module (a control waiting
    // for MIDI learn): the panel is painted directly.
    virtual bool paintsDirectly (const Module&) const { return false; }
    // True when the module's pack is registered (its status reads "Pack registered. Audio unavailable").
    virtual bool isPackRegistered (const Module&) const { return false; }
    // True for an MPE controls module while MPE is off for the instance.
    virtual bool isMpeOffFor (const Module&) const { return false; }
    // What the module's display needs of the canvas besides its live record: held pads, the ADSR's
    // stage marker, the parameter a gesture changed lately (the MPE flag comes from isMpeOffFor).
    virtual DisplayCanvasFacts displayFacts (const Module&) const { return {}; }
    // The nameplate and face decorations of a test-equipment panel, over its body.
    virtual void paintInstrumentNameplate (juce::Graphics&, const Module&) const {}
};

// The groups, ghosts and previews that the canvas core keeps and the paint pass draws.
struct GhostPaintState
{
    bool autoPatchActive = false;
    std::vector<Module> autoPatchModules;
    std::vector<Cable> autoPatchCables;
    bool suggestionCardShown = false;
    bool suggestionPreviewShown = false;
    const Patch* suggestionPreview = nullptr;
    std::vector<Cable> suggestedCables;
    float topInset = 0.0f;
    float cardTop = 0.0f;
    // A saved group dragged over the canvas, once its preview has loaded: the fragment, its cables'
    // geometry (one record per cable, empty where an end is missing), its bounds and the offset (canvas
    // units) that puts it where a drop would insert it.
    const Patch* savedGroup = nullptr;
    std::span<const CableGeometry> savedGroupCables;
    juce::Rectangle<float> savedGroupBounds;
    juce::Point<float> savedGroupOffset;
};

// The cable settings of the canvas ("CableThickness", "CableOpacity", "CableSlack").
struct CableLook
{
    float thickness = 1.0f;
    float opacity = 1.0f;
    float slack = 1.0f;
};

// Everything one paint of the canvas reads, filled by the canvas core before it paints. Pointers may
// be null where a canvas has nothing of the kind.
struct CanvasPaintState
{
    const Patch* patch = nullptr; // the canvas's copy, modules in drawing order
    const std::set<int>* selection = nullptr;
    CanvasView view;
    int width = 0;
    int height = 0;
    juce::LookAndFeel* lookAndFeel = nullptr;
    const HostPluginFacts* plugins = nullptr;
    const LiveModuleSource* live = nullptr;
    const PanelFaceHooks* hooks = nullptr;
    // The module displays: every kind's display painter, and the states they keep per module (the
    // canvas's). Without a table the display areas stay as the panel painter leaves them.
    const DisplayPainterTable* displays = nullptr;
    DisplayStates* displayStates = nullptr;
    PreviewState* preview = nullptr; // the latency readout (read under its lock)

    // Pointer and interaction.
    juce::Point<float> pointer{-1.0e6f, -1.0e6f}; // component coordinates
    bool selectionTool = false;                   // the selection tool, permanent or temporary
    std::int32_t hoveredModule = 0;
    std::int32_t pressedModule = 0;
    std::int32_t resetFlashModule = 0;
    std::int32_t markedControlModule = 0;
    std::int32_t targetModule = 0;
    bool hasTarget = false;
    std::int32_t armedGestureModule = 0; // the module of a valid armed value gesture, 0 for none
    HoveredSocket hoveredSocket;

    // Settings.
    PatchLabelStyle labelStyle = PatchLabelStyle::notChosen;
    int badgeViewMode = 0;
    int renderQuality = 1;
    CableLook cables;

    // Live data.
    bool liveTick = false; // the timer copied current live data
    bool liveDataCurrent = false;
    bool transportRunning = true;
    double sampleRate = 0.0;
    double now = 0.0; // milliseconds of the high-resolution counter
    const PadlockReveals* reveals = nullptr;

    // Snapshot slots (the snapshot switch's face).
    std::uint64_t usedSnapshotSlots = 0;
    const juce::String* snapshotNames = nullptr; // 64 names
    const float* snapshotMorphWeights = nullptr; // 64 weights 0..1
    bool canOpenSnapshots = false;

    // Layout the canvas core keeps: per module index, the inner rectangles of later panels that overlap it.
    std::span<const std::vector<juce::Rectangle<float>>> moduleCovers;
    // Cable records and the embedded editor areas under the pointer (canvas coordinates).
    std::span<const CableGeometry> cableRecords;
    std::span<const juce::Rectangle<float>> editorAreas;

    // Expansion: the module whose grip is dragged and the proposed count; the kind being dragged in.
    std::int32_t expansionDragModule = 0;
    int expansionDragCount = 0;
    bool dragInActive = false;
    Kind dragInKind = 0;
    juce::Point<float> dragInCorner; // snapped top-left in component coordinates

    const GhostPaintState* ghosts = nullptr;

    bool isSelected (std::int32_t id) const { return selection != nullptr && selection->count (id) != 0; }
};
} // namespace tessivane
