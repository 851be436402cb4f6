#pragma once

#include "canvasgeometry/HitTesting.h"
#include "engine/interface/ModulePreviewRecord.h"
#include "model/PatchDocument.h"
#include "ui/canvas/CanvasHosts.h"
#include "ui/canvasrender/CablePaint.h"
#include "ui/displays/LiveModuleData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace juce
{
class PluginDescription;
}
namespace tessivane::ui
{
struct HelpConnection;
class TextEntryDialog;
class WavetableBrowserOwner;
} // namespace tessivane::ui

namespace velmor
{
class TipsUnderPointer;
}
namespace tessivane::test
{
class PatchCanvasProbe;
}

// The patch canvas: the zoomable component on which the whole patch is seen and edited.
//
// It never draws from the live document. It keeps its own copy of the document state (`documentCopy()`),
// taken whenever the document announces a change, and edits the patch only through PatchDocument
// operations. It reads the engine only through the preview state, and tells the engine which live
// displays and socket lights are on screen through the visible-display table.
//
// The class is spread over one source file per topic, so that each part can grow on its own:
//   PatchCanvas.cpp            construction and teardown, child overlays, resize and visibility,
//                              the timer tick, cable style, applying the wiring card's offer
//   PatchCanvasView.cpp        view transform, zoom, fit, module focus, pointer tool, render quality
//   PatchCanvasDocument.cpp    the copy of the document and everything that follows a change
//   PatchCanvasRepaint.cpp     repaints of patch changes, snapshot rows and macro-target highlights
//   PatchCanvasCables.cpp      the cable layout cache and display-area visibility
//   PatchCanvasDisplays.cpp    the visible-display table published to the engine
//   PatchCanvasInteraction.cpp gesture resets, the socket under the pointer, the
//                              wheel parameter gesture, the remembered connection, playback state
//   PatchCanvasHelpPanel.cpp   placement of the module help panel
//   PatchCanvasHelp.cpp        opening the module help, previewing and applying its suggestions
//   PatchCanvasGuidance.cpp    what the guidance cards read of the canvas (ui/canvas/CanvasGuidance.h)
//   PatchCanvasRadar.cpp       the patch radar's side on the canvas (ui/canvas/PatchRadar.h)
//   PatchCanvasHighlightPulses.cpp  the pulsing marks of a macro's controls
//   PatchCanvasEmbeddedEditors.cpp  components inside the canvas following what they belong to
//   PatchCanvasPaint.cpp       the paint pass: what it reads of the canvas, and the canvas's own layers
//   PatchCanvasCableLayer.cpp  the cable layer: emphasis, bodies, badges and its image cache
//   PatchCanvasCableFlow.cpp   signal-flow routes and dots
//   PatchCanvasSocketHighlights.cpp  lit jacks of patched sockets and of a cable being made
//   PatchCanvasDraggedCable.cpp      the cable being dragged and the drop preview's connections
//   PatchCanvasControls.cpp    what the panels' control painter reads of the canvas's interaction state
//   PatchCanvasLive.cpp        the animation pass: the engine's live data, socket lights, the record merge
//   PatchCanvasLiveRepaint.cpp which display areas the live data changed, kind by kind
// The live displays' own state and passes are a part of their own (ui/canvas/LiveDisplays.h).
//   PatchCanvasPointer.cpp     the press entry: touch bookkeeping, the press order, the general rule
//   PatchCanvasPointerSockets.cpp  presses on sockets, cables and the picker; making a connection
//   PatchCanvasCableDrag.cpp   the canvas's side of the cable drag (CableDrag.h): its start, drag, end
//   PatchCanvasPointerModules.cpp  presses on modules, their buttons, pads, controls and displays,
//                              on groups and on the background
//   PatchCanvasPointerDisplays.cpp presses on module displays: waveforms, playheads, pucks, envelopes
//   PatchCanvasPointerHandles.cpp  display handles pressed and dragged: trim markers, curve points,
//                              equaliser bands, granular plots
//   PatchCanvasDrag.cpp       the drag: the order in which it carries a press on, layout and cable drags
//   PatchCanvasDragFaces.cpp  value drags of controls, armed notes, drags on module displays
//   PatchCanvasPointerRelease.cpp  the release that finishes every gesture
//   PatchCanvasHover.cpp      what lies under the pointer, cursors and hover repaints
//   PatchCanvasWheel.cpp      wheel and magnify
//   PatchCanvasDoubleClick.cpp     double clicks
//   PatchCanvasKeys.cpp       keys on the canvas
//   PatchCanvasTimer.cpp      the tick's timed states: auto-scroll, touch holds, wheel and hint ends
//   PatchCanvasDrop.cpp       modules and saved groups dragged in from the browser
//   PatchCanvasInsertionBadge.cpp  the banner over a drop that will patch the module in
//   PatchCanvasHitTests.cpp    what lies under a point: panel elements, cables, groups, controls
// Command handling joins as further files of its own.
namespace tessivane
{
class CableDrag;
class CableDragHost;
class LayoutGestureHost;
class ViewGestureHost;
class RubberBand;
class CornerResize;
class CornerResizeHost;
class PatchRadar;
class CanvasAddPicker;
class CanvasHelpPanel;
class ModuleActionGuard;
enum class CornerRule : std::uint8_t;
struct ArmedNote;
class BrowserDrop;
class CableLayer;
class CablePicker;
class CanvasGuidance;
class CanvasModel;
class CanvasRenderer;
class ControlClick;
class FaceGesture;
class GestureRouter;
class HeldPads;
class HostedViewRefresh;
class LiveDisplays;
class LiveModuleSource;
struct ModulePress;
class PanelControlPainter;
class PasteMemory;
class PendingPress;
struct PressOrigin;
class SnapshotMorphView;
class TouchTracker;
class ViewController;
class WiringSuggestionCard;
struct CableEmphasis;
struct CableGeometry;
struct CablePaintContext;
struct CableStyle;
struct CanvasPaintState;
struct CanvasSettings;
struct DisplayCanvasFacts;
struct FacePointer;
enum class FaceHover : std::uint8_t;
struct FacePress;
struct FacePressResult;
struct FlowDotStamp;
struct GesturePointer;
struct LiveModuleTable;
class OccupiedTiles;
struct PreviewDirectoryEntry;
struct PreviewState;
struct SuggestedConnectionPreview;
struct View;
struct ViewRoom;

// What ending the canvas's pending pointer gestures leaves running.
struct CanvasInteractionKept
{
    bool controlGestures = false; // the control and face gestures under way, the held pads
    bool picker = false;          // the open cable picker
};

class PatchCanvas : public juce::Component,
                    public juce::ChangeListener,
                    public juce::Timer,
                    public juce::AsyncUpdater,
                    public juce::DragAndDropTarget,
                    public juce::FileDragAndDropTarget,
                    public juce::TooltipClient
{
public:
    using Clock = std::function<double()>;
    using CableGeometry = tessivane::CableGeometry;
    using CablePicker = tessivane::CablePicker;
    using WiringSuggestionCard = tessivane::WiringSuggestionCard;
    // One row of the table that tells the engine what is on screen: flags of the module's visible
    // displays (streamMask) and the outputs that feed visible sockets.
    using VisibleDisplayEntry = PreviewDirectoryEntry;
    using VisibleDisplayTable = std::array<VisibleDisplayEntry, previewModuleSlots>;

    // The user's cable appearance (ui/canvas/CanvasSettings.h).
    using CableStyle = tessivane::CableStyle;

    // Pointer tools.
    static constexpr int handTool = 0;
    static constexpr int selectionTool = 1;
    static constexpr int zoomTool = 2;

    // The view controller's limits (ui/canvas/ViewController.h).
    static constexpr float minimumZoom = 0.1f;
    static constexpr float maximumZoom = 2.0f;
    static constexpr float maximumFitZoom = 1.25f;
    static constexpr int timerIntervalMs = 33;
    static constexpr int fastTimerIntervalMs = 22; // render quality 2
    static constexpr double unlockMarkMs = 3000.0;
    static constexpr double cableFlashMs = 750.0; // the halo of cables a suggested connection added
    static constexpr double highlightPulseMs = 650.0;
    static constexpr double highlightLengthMs = 2100.0;

    PatchCanvas (PatchDocument& document, PreviewState& preview, juce::File wavetableFolder, const CanvasHosts& hosts);
    ~PatchCanvas() override;

    //==============================================================================
    // The program around the canvas (CanvasHosts.h), given at construction.
    CanvasModuleGestures& moduleGestures() const noexcept;
    CanvasEditorCommands& editorCommands() const noexcept;
    CanvasHostedViews& hostedViews() const noexcept;
    CanvasQuestions& questions() const noexcept;
    CanvasDialogs& dialogs() const noexcept;

    //==============================================================================
    // Saved groups and the add-module picker (PatchCanvasSavedGroups.cpp, PatchCanvasAddPicker.cpp)

    // Takes over the add-module picker the window installs (the module browser's picker).
    void setAddPicker (std::unique_ptr<CanvasAddPicker> picker);
    // Opens the add-module call-out at a point of the patch (patch coordinates); the chosen kind is added
    // there and selected alone. The gestures under way end even where no call-out opens.
    void showAddPicker (juce::Point<float> patchPoint);
    // The picker's choice: adds the kind at the point (wired to its neighbours unless the cables are
    // locked or Alt is held), remembers it as the module last added and selects it alone.
    void addPickedModule (Kind kind, juce::Point<float> patchPoint);
    // Adds "Save Group..." (a group) or "Save Selection..." (two or more selected modules) to a menu,
    // when the owner saves groups.
    void addSaveGroupMenuItem (juce::PopupMenu& menu, const std::vector<int>& moduleIds, bool isGroup);
    // Reads a saved-group file (installing its samples) and inserts it centred at `point` (canvas
    // pixels) or, without `atPoint`, in the middle of the area below the top band. A file over the
    // read's limit is refused by its size; one over savedGroupQuickReadBytes is read on a thread of its
    // own and inserted when the read ends, and another insertion is refused while it reads.
    void insertSavedGroupFile (const juce::File& file, juce::Point<float> point, bool atPoint);

private:
    // Inserts a fragment moved by `offset`, asking before it leaves out macros that find no free slot.
    void insertSavedGroupFragment (Patch fragment, juce::Point<float> offset, const juce::String& name,
                                   bool withMacros);
    // Reads the saved group dragged over the canvas on a thread of its own and answers with
    // setSavedGroupPreview, unless the drag has moved on to another file by then.
    void loadSavedGroupPreview (const juce::File& file);

public:
    //==============================================================================
    // Component

    void paint (juce::Graphics&) override;
    // The canvas's own repaint requests keep the areas asked for since its last paint, so a paint of a
    // few areas apart can draw each one alone (PatchCanvasPaint.cpp).
    void repaint();
    void repaint (juce::Rectangle<int> area);
    void repaint (int x, int y, int width, int height) { repaint ({x, y, width, height}); }
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void handleAsyncUpdate() override;
    void timerCallback() override;
    // An owner with a steady tick of about the canvas's interval drives the canvas's tick from it, and
    // the canvas's own timer then serves only the fast render quality, whose tick is shorter.
    void followSharedPace();
    // Runs the tick when it has anything to do (CanvasTickPace): on a patch where nothing moves it
    // does nothing at all.
    void sharedPaceTicked();
    // While the editor is off the screen the canvas's own timer stops; back on it, it runs as before
    // and the canvas repaints.
    void restOffScreen (bool resting);

private:
    // Whether the canvas holds a state that changes with time alone.
    bool hasTimedStates() const;

public:
    //==============================================================================
    // Painting (PatchCanvasPaint.cpp)

    // Socket highlights, cables and ghosts drawn again over an embedded plug-in editor, whose top-left
    // corner lies at `origin` in the canvas's coordinates; the editor calls it after painting its
    // children, so its native view does not hide them.
    void paintRackLayers (juce::Graphics&, juce::Point<int> origin);
    // The translucent image of a fresh module of the kind, shown while it is dragged in; its scale
    // makes it appear at the module's size at the current zoom.
    juce::ScaledImage renderModuleImage (Kind kind);

    //==============================================================================
    // View, zoom, pointer tool and render quality (PatchCanvasView.cpp)

    CanvasView view() const noexcept { return {{state.panX, state.panY}, state.zoom}; }
    // Zooms about an anchor in component coordinates (zoom limited to 0.1..2.0) and stores the view.
    void setZoom (float zoom, juce::Point<float> anchor);
    void setZoomAroundCentre (float factor);
    // Fits the whole patch into the area below the toolbox band (zoom 0.1..1.25).
    void zoomToFitPatch (bool notifyEdit);
    // Zooms a module to fill the visible area, or goes back to the view from before.
    void toggleModuleFocus (int moduleId);
    void setPointerTool (int tool);
    int effectivePointerTool() const noexcept;
    void setRenderQuality (int quality);
    // The view that fits the starter patch into the area below the toolbox band.
    View starterPatchView() const;
    // Starts panning the view from where it is.
    void beginViewPan();
    // Takes the document's state into the canvas copy at once.
    void syncCanvasState();

    //==============================================================================
    // The canvas model (ui/canvas/CanvasModel.h): the document copy, its generation and module boxes, the
    // selection and the locks.

    const CanvasModel& canvasModel() const noexcept;
    const std::set<int>& selection() const noexcept;
    int focusedModuleId() const noexcept;
    int selectedCableIndex() const noexcept;
    bool cablesLocked() const noexcept;
    // The modules become the selection (focus and the selected cable stay); the focus and the
    // selected cable move alone.
    void setSelection (std::set<int> modules);
    void setFocusedModule (int moduleId) noexcept;
    // Nothing selected or focused.
    void clearSelection();
    // Only the cable lock's flag: the window ends what a lock stops and repaints.
    void setCablesLocked (bool locked) noexcept;

    //==============================================================================
    // The document copy (PatchCanvasDocument.cpp)

    // The document changed: copy its state and bring everything that depends on it in step.
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    // Follows the document at once when it changed since the canvas last followed it: a gesture that
    // edits on every pointer event shows each step in that event, and the change message then finds
    // nothing new.
    void followOwnEdits();

public:
    //==============================================================================
    // Repaints (PatchCanvasRepaint.cpp)

    void repaintPatchChanges (const Patch& previous);
    // What repaintPatchChanges repaints after `previous`: none for the whole canvas, else the region.
    // `valuesOnly`, when given, tells whether parameter values changed and nothing else (nothing
    // moved, grew or was renamed).
    [[nodiscard]] std::optional<juce::RectangleList<int>> patchChangeRegion (const Patch& previous,
                                                                             bool* valuesOnly = nullptr) const;
    // Room left around the cables of a moved module, in canvas units.
    static float cableRepaintPad (float thickness, float zoom, bool animating) noexcept;
    // The row of a snapshot slot on every Snapshot Switch panel, on screen.
    juce::RectangleList<int> snapshotSlotRowAreas (int slot) const;

    struct MacroTargetMarker
    {
        juce::Rectangle<float> area; // around the visible control; empty for the arrow form
        juce::Point<float> edgePoint;
        juce::Point<float> direction;
        std::uint32_t colour = 0;
        bool valid = false;
    };
    MacroTargetMarker macroTargetMarker (const MacroTarget& target, juce::Rectangle<float> area) const;
    // Installs the highlight of macro targets (the macro panel's reveal).
    void highlightMacroTargets (std::vector<MacroTarget> targets);

    // PatchCanvasTouchMarks.cpp: the value bubble above the control a finger holds.
    struct TouchReadout
    {
        juce::String text;
        juce::Rectangle<float> box; // component coordinates
        float fontHeight = 0.0f;
        float scale = 1.0f; // the display's approximate scale factor
    };
    [[nodiscard]] std::optional<TouchReadout> currentTouchReadout() const;
    // Repaints where the bubble was and where it is now, when it appeared, moved or went.
    void followTouchReadout();

private:
    // Repaints a module's panel (and the plugs of its cables over it), as a change of its values does.
    void repaintModulePanel (int moduleId);
    // Repaints a region patchChangeRegion gave; the whole canvas for none.
    void repaintRegion (const std::optional<juce::RectangleList<int>>& region);
    // Repaints a snapshot slot's row on every Snapshot Switch panel.
    void repaintSnapshotSlotRows (int slot);
    void repaintChangedControls();

public:
    //==============================================================================
    // Cable layout cache and display areas (PatchCanvasCables.cpp)

    // Brings the cable layer data up to date; `force` re-lays out every path.
    void layoutCables (bool force);
    // Whether an area of a module's panel (module coordinates) can be seen on screen.
    bool isModuleAreaVisible (const Module& module, juce::Point<float> topLeft, juce::Point<float> size) const;

    //==============================================================================
    // The cable layer (PatchCanvasCableLayer.cpp, PatchCanvasCableFlow.cpp,
    // PatchCanvasSocketHighlights.cpp, PatchCanvasDraggedCable.cpp)

    // Cables, flow dots, the dragged cable and the drop preview; `g` in component coordinates.
    void paintCables (juce::Graphics& g, CablePaint how);
    CableEmphasis cableEmphasis (int index, const CableGeometry& record,
                                 const std::optional<juce::Rectangle<float>>& targetArea) const;
    // The cable a gesture has taken up: it is neither drawn nor animated.
    [[nodiscard]] std::optional<Cable> liftedCable() const;

    // Signal flow: routes and repaint areas for the view, and the dots of one cable.
    void updateCableAnimation();
    // The animation pass's step of the cables: repaints each cable's area while the flash of new
    // cables fades and ends it once its deadline has passed; advances the flow's phase and repaints
    // its runs.
    void tickCableAnimation();
    // The pixels a fading cable flash repaints: each cable's box, grown for its halo.
    std::vector<juce::Rectangle<int>> cableFlashAreas() const;
    // The halo of cables a suggested connection added, and of all of them after a lock toggle, until
    // a time (milliseconds; 0 for none).
    void flashCables (double until) noexcept;
    void flashCableLock (double until) noexcept;
    bool signalFlowShown() const noexcept;
    // The cable layer's layout, pictures, pointer, clock, halo, picker slots and counts
    // (ui/canvas/CableLayer.h).
    const CableLayer& cableLayer() const noexcept;
    CableLayer& cableLayer() noexcept;
    // Switches the signal-flow display on or off.
    void setSignalFlow (bool on);

    // Patched sockets lit in their signal colours, and the sockets of a cable being made.
    void paintSocketHighlights (juce::Graphics& g);

    // The cable being dragged out of a socket, and its free end (canvas coordinates).
    void paintDraggedCable (juce::Graphics& g);
    juce::Point<float> draggedCableEnd() const;
    // The connections a module dropped from the browser would make; under the cables, then over them.
    void paintDropPreview (juce::Graphics& g, bool overCables);

private:
    void drawCables (const CablePaintContext& context, juce::Graphics& g, const juce::RectangleList<int>* repaintList);
    void drawCable (const CablePaintContext& context, juce::Graphics& g, int index,
                    const juce::RectangleList<int>* repaintList);
    // The area of the panel element under the pointer that dims the cables crossing it (canvas units).
    [[nodiscard]] std::optional<juce::Rectangle<float>> hoverTargetArea() const;
    // The record a cable is drawn along: its picker entry's while the picker shows one, else its own;
    // null when the picker alone is drawn and has none.
    const CableGeometry* cableRecordInEffect (const CablePaintContext& context, int index) const;
    void drawCableFlows (const CablePaintContext& context, juce::Graphics& g, const FlowDotStamp* stamp = nullptr);
    void paintCableFlow (const CablePaintContext& context, juce::Graphics& g, int index,
                         const FlowDotStamp* stamp = nullptr);
    // When the cables' halo ends: the later of a cable-lock toggle's flash and a suggested connection's.
    double cableFlashDeadline() const noexcept;
    void paintSocketHighlight (juce::Graphics& g, std::int32_t moduleId, juce::Colour colour, bool hovered,
                               std::optional<int> ringType, juce::Point<float> centre, int level);
    // Repaints only where the dragged cable was and is now (with the hovered module's panel), over the
    // kept cable layer; forgets the area once no cable is dragged.
    void repaintDraggedCable();

public:
    //==============================================================================
    // Visible displays (PatchCanvasDisplays.cpp)

    // Recomputes which displays and outputs are on screen and publishes the table when it changed (a
    // canvas that is not showing publishes an all-zero table).
    void updateVisibleDisplays();
    // The table for the canvas as it stands, sorted by module id; marks which socket links are lit.
    VisibleDisplayTable visibleDisplayTable();

    //==============================================================================
    // Live data (PatchCanvasLive.cpp, PatchCanvasLiveRepaint.cpp, PatchCanvasLiveFacts.cpp)

    // The timer's animation pass: cable layout and motion, the live-data copy, socket lights and the
    // live displays.
    void runAnimationPass();
    // Forgets the display animations of modules that went or whose display is out of view.
    void takeLiveData();
    // The spectra of the filters, shifters and equalisers, then the Visualizer's analysis.
    void advanceVisualizers();
    // The module's live record in the table the painters read (the empty record when there is none).
    const LiveModuleData& liveRecordOf (const Module& module) const;
    // What the module's display takes from the canvas besides its record: the pointer's gestures on it
    // and the markers the timer keeps (PatchCanvasDisplayFacts.cpp).
    DisplayCanvasFacts displayCanvasFacts (const Module& module) const;
    const LiveModuleTable& frontLiveTable() const noexcept;
    // The live displays: the engine's copy, the analysers and the display states.
    const LiveDisplays& liveDisplays() const noexcept;
    LiveDisplays& liveDisplays() noexcept;
    // Repaints one area of a module's face (module coordinates) when it can be seen, grown by 1 px.
    void addDisplayArea (const Module& module, juce::Rectangle<float> area);
    // The granular kinds' rule: takes a new grain snapshot and repaints what it changed.
    void repaintGrainDisplay (const Module& module, bool sampleInputMoved);

private:
    class LiveHost; // what the live passes read of the canvas (PatchCanvasLive.cpp)
    // Whether this tick runs the animation pass: at the lowest render quality at most every 62.67 ms,
    // and only while the canvas shows (a change of that is published first).
    bool startAnimationPass (double time);
    void dropHiddenDisplayAnimations();
    void updateSocketLights();
    void advanceSpectrumDisplays();
    void runLiveDisplayPass();
    // The repaint pass: the areas of every visible module's face that the new live data changed.
    void repaintLiveDisplays();
    // Repaints a Host module whose status line (the plug-in's status and the latency readout) changed.
    void refreshHostStatusTexts();

public:
    //==============================================================================
    // Gestures (PatchCanvasInteraction.cpp)

    // Abandons a cable drag or tap-to-connect; a picker opened by a press stays with `keepPicker`.
    void cancelCableDrag (bool keepPicker);
    // The cable drag (ui/canvas/CableDrag.h; the canvas's side of it in PatchCanvasCableDrag.cpp): the
    // socket a cable is being drawn from, whether one is, whether it shows yet, and the running drag,
    // null for none.
    [[nodiscard]] std::optional<Endpoint> cableDragSource() const;
    bool cableDragActive() const noexcept { return runningCableDrag() != nullptr; }
    bool cableDragLive() const noexcept;
    const CableDrag* runningCableDrag() const noexcept;
    // Starts a cable drag made through `cableDragHost()` (a press on a socket, a picker entry, an
    // output's cable), ending the one that ran.
    CableDrag& startCableDrag (std::unique_ptr<CableDrag> drag);
    CableDragHost& cableDragHost() noexcept;
    using InteractionKept = CanvasInteractionKept;
    // Ends every pending pointer gesture but those `kept` names.
    void resetInteractionState (InteractionKept kept = {});
    // Writes a wheel step's value into the document inside the control's wheel edit
    // (ui/canvas/WheelEdit.h, PatchCanvasWheel.cpp), which another control or a rest closes.
    void applyWheelParameterStep (int moduleId, int parameterIndex, float value);
    void closeWheelGesture();
    bool wheelEditRunning() const noexcept;

    // The remembered connection (the last one made or picked).
    struct RememberedConnection
    {
        Endpoint from, to;
        bool feedback = false;
        bool valid = false;
    };
    static bool connectionWasLost (const std::vector<Module>& oldModules, const std::vector<Module>& newModules,
                                   const std::vector<Cable>& newCables, const RememberedConnection& connection);

private:
    [[nodiscard]] std::optional<Endpoint> socketUnderPointer (juce::Point<float> position) const;
    // The timer's step: a wheel edit that has rested closes its undo step.
    void closeRestedWheelEdit (double time);

public:
    //==============================================================================
    // Pointer presses (PatchCanvasPointer*.cpp)

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    // The one entry of every press; `fromTouch` for a finger or pen of a touch screen.
    void handleMouseDown (const juce::MouseEvent& event, bool fromTouch);
    // The selection change of a press on a module (0: clear the selection).
    void showStatus (const juce::String& message);
    // Selects the cable of the canvas copy with these ends and says what it is.
    void selectCable (const Cable& cable);

    // Ends every touch and transient gesture at once (before a modal surface opens).
    void dismissTransientOverlays();
    // Ends a gesture with a plain selection of one module (none for 0).
    void selectOnly (int moduleId);
    // Flashes an envelope parameter a gesture changed and tells the user its value.
    void showValueHint (int moduleId, int control);
    void applyArmedParameterValue (int note);

private:
    void selectClickedModule (int moduleId);
    // Connects the cable being made to `target`, asking how to break a feedback loop it closes.
    // True when connected, already connected, or the question was handed to the window.
    bool connectCable (Endpoint target);
    void startDragFromPickerEntry (int entry);
    // The socket a dragged cable would connect to if released at a component point.
    [[nodiscard]] std::optional<Endpoint> cableDropTargetAt (juce::Point<float> position);
    // Opens the picker over the socket a dragged cable hovers, or closes one a hover opened.
    void updateHoverCablePicker();
    // Replays a press whose meaning waited for a movement or the release.
    void replayDeferredPress();
    void toggleModuleSelection (int moduleId);
    // Brings a module to the front when a later one overlaps it; true when it moved.
    bool raiseModuleIfCovered (int moduleId);
    void showSelectionStatus();
    void duplicateSelection();
    void groupSelection();

public:
    //==============================================================================
    // Hover, wheel, double click and keys (PatchCanvasHover.cpp, PatchCanvasWheel.cpp,
    // PatchCanvasDoubleClick.cpp, PatchCanvasKeys.cpp)

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseMagnify (const juce::MouseEvent&, float scaleFactor) override;
    bool keyPressed (const juce::KeyPress&) override;
    // The areas a hover change repaints, in canvas units.
    [[nodiscard]] std::optional<juce::Rectangle<float>> moduleHoverArea (int moduleId) const;

private:
    // The panel element at the pointer while it rests on `module` (0: none) with a tool that has targets.
    [[nodiscard]] std::optional<juce::Rectangle<float>> pointerTargetOver (int module) const;
    // Repaints what a change of the hovered module, socket or panel element changes.
    void updateHoverTarget (int previousModule, std::optional<Endpoint> previousSocket,
                            std::optional<juce::Rectangle<float>> previousTarget);
    // The cursor of a hover over a point, and what the face of the module under it would grab there.
    juce::MouseCursor hoverCursor (juce::Point<float> position, const Module* module, juce::Point<float> local);
    FaceHover faceHoverAt (const Module& module, juce::Point<float> local) const;
    [[nodiscard]] std::optional<juce::Rectangle<float>> socketHoverArea (const Endpoint& socket) const;
    // The pixels of an area given in canvas units, grown by `margin` pixels and clipped to the canvas.
    juce::Rectangle<int> canvasAreaPixels (juce::Rectangle<float> area, float margin) const;
    // Repaints an area given in canvas units, grown by `margin` pixels; the pixels repainted.
    juce::Rectangle<int> repaintCanvasArea (juce::Rectangle<float> area, float margin);
    void repaintHoverArea (juce::Rectangle<float> area);

public:
    //==============================================================================
    // Timed states (PatchCanvasTimer.cpp)

    // The steps of a tick that end timed states, after the edge scroll and the hosted views.
    void runTimedStates (double time);
    // Advances the snapshot slots' morph weights; how many slots changed (their rows were repainted).
    int refreshSnapshotWeights();
    // The pixels of a sequencer's Reset button (with a 2-unit margin); empty for kinds without one.
    juce::Rectangle<int> resetButtonArea (int moduleId) const;
    // Repaints the MPE Controls panels when MPE is switched on or off for the instance; how many it repainted.
    int updateMpeOffMark();
    // A press held long enough becomes its target's menu: the menu and where to show it.
    [[nodiscard]] std::optional<std::pair<juce::Point<float>, juce::PopupMenu>> takeTouchHoldMenu (double time);

private:
    // The steps of a tick that follow what the engine publishes: a note played into an armed control,
    // the snapshot morph, the MPE mark and the mod-wheel hint.
    void runEngineFedStates();
    // Scrolls the view while a dragged cable's end is near an edge.
    void autoScrollStep (double time);

public:
    //==============================================================================
    // Modules and saved groups dragged in from the browser (PatchCanvasDrop.cpp)

    static constexpr const char* savedGroupDragPrefix = "tessivane-saved-group:";
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override;
    // Where a module of the kind dropped at a component point lands (canvas units, on the grid).
    juce::Point<float> plannedDropPosition (Kind kind, juce::Point<float> pointer) const;

    // The insertion badge ("Release to patch"), which the badge component paints: shown while a module
    // dragged in from the browser would be patched in on release; its second line ("Insert ", "Insert
    // stereo - " or "Connect " and the module's name); where it sits, in component pixels, centred
    // above the module being dropped and kept inside the canvas below the toolbox band.
    bool isInsertionBadgeShown() const noexcept;
    juce::String insertionBadgeText() const;
    juce::Rectangle<int> insertionBadgeBounds() const;
    static constexpr int insertionBadgeWidth = 300, insertionBadgeHeight = 80;
    // The saved group read for the drag preview: its patch, and its cables laid out.
    void setSavedGroupPreview (Patch patch);
    // The offset (canvas units) a drop of the previewed saved group at the drop point would move it by.
    juce::Point<float> savedGroupPreviewOffset() const;

    // The parameter a canvas gesture changed last (a drag or wheel on a control, an envelope handle):
    // the module's display names it until `until` (milliseconds), and the module is painted directly.
    struct FlashedParameter
    {
        int module = 0;
        int parameter = -1;
        double until = 0.0;
    };
    void flashParameter (int moduleId, int parameter);

private:
    // The name a dragged-in module is announced by (the descriptive labels' aliases included).
    juce::String dropModuleName (Kind kind) const;
    void insertionBadgeChanged();
    void updatePreviewCableGeometry();

public:
    //==============================================================================
    // What lies under a point (PatchCanvasHitTests.cpp); points in component coordinates.

    // The highlight area (canvas units) of the panel element under a point: the hover's target, which
    // hides the cables under it from a press and fades them.
    [[nodiscard]] std::optional<juce::Rectangle<float>> panelElementAt (juce::Point<float> position) const;
    // The cable under a point, -1 for none; panel elements come first.
    int cableAt (juce::Point<float> position);
    // The group whose frame holds the point, 0 for none.
    int groupAt (juce::Point<float> position) const;
    bool isEmptyBackgroundAt (juce::Point<float> position);
    // The control of `module` a press at the point operates, -1 for none.
    int controlAt (const Module& module, juce::Point<float> position) const;
    // The control whose value readout (its typed-value field) lies under a point, -1 for none; with
    // `includeDials` the control's knob or dial face counts as well.
    int valueReadoutAt (const Module& module, bool includeDials, juce::Point<float> position) const;
    // The topmost module whose panel holds a component point, 0 for none.
    int moduleIdAt (juce::Point<float> position) const;
    // The display boxes of the canvas copy's modules (face units, per module index), worked out once
    // per change of the copy: the pointer searches read them instead of sizing every panel each time.
    ModuleBoxes moduleBoxes() const;
    // A component point in the module's face coordinates.
    juce::Point<float> facePoint (const Module& module, juce::Point<float> position) const;

private:
    // The minimum socket radius of a pointer search (touch grows it).
    float socketSearchRadius (bool touch, bool dragging) const;

public:
    //==============================================================================
    // Module help panel (PatchCanvasHelpPanel.cpp)

    // Takes over the help panel and adds it as a hidden child, above the canvas's other children.
    void setHelpPanel (std::unique_ptr<CanvasHelpPanel> panel);
    void layoutModuleHelpPanel();
    // The help panel the module browser installed; null before.
    CanvasHelpPanel* helpPanel() const noexcept;

    // After a view or document change keeps the components inside the canvas with what they belong to:
    // closes a cable picker that has no room left below the top band, and re-places or closes the value
    // field, the group title field, the notes fields, the host editors and the radar
    // (PatchCanvasEmbeddedEditors.cpp).
    void updateEmbeddedEditors();

    // Module help and its suggested connections (PatchCanvasHelp.cpp)

    // Opens the help panel for a module of the patch; nothing when it is gone or replaced.
    void showModuleHelp (int moduleId);
    // The socket and parameter label style (1 descriptive, 2 hardware): relabels the help and the panels.
    void setPatchLabelStyle (int style);
    // Shows what a suggested connection would add, with the view brought to it.
    void previewSuggestedConnection (ui::HelpConnection connection);
    // Its last step: holds the document's preview of it and offers "Apply".
    void showHelpPreview (SuggestedConnectionPreview preview);
    // Ends the preview: applies it (as one undo step), cancels it, or unlocks the cables first.
    void finishHelpConnectionPreview (bool apply);
    // After the cables unlock: the suggestion whose button is still selected in the open help panel is
    // previewed again (it showed "Your cables are locked." until now).
    void previewSelectedHelpConnection();
    // The suggested connection being previewed (PatchCanvasHelp.cpp), and whether one is.
    const std::optional<SuggestedConnectionPreview>& helpPreview() const noexcept;
    bool helpPreviewActive() const noexcept;

private:
    // Hides the help suggestions the patch already has; true when the selected one went.
    bool refreshHelpConnections();

public:
    //==============================================================================
    // Cable style and the wiring card (PatchCanvas.cpp)

    void setCableStyle (CableStyle style);
    void endWiringPreview();
    // The wiring card's first button: preview, then apply, the starter patch or the suggested wiring.
    void previewOrApplyWiring();

    // What the host module's loaded plug-in tells the geometry (editor size, sidechain).
    const HostPluginFacts& plugins() const noexcept;
    // The settings the window handed over (ui/canvas/CanvasSettings.h); `setOwnsShortcutKeys`: whether
    // Delete and the other editing keys are the canvas's own.
    const CanvasSettings& settings() const noexcept;
    void setOwnsShortcutKeys (bool owns) noexcept;
    // The size a hosted plug-in's editor reported for a Host module; not positive: none.
    void setReportedEditorSize (int moduleId, int width, int height);

    //==============================================================================
    // Commands and menus (PatchCanvasMenus.cpp, PatchCanvasClipboard.cpp, PatchCanvasRemoval.cpp)

    // The guard of a menu item or a late answer for these modules as `patch` has them
    // (ui/canvas/ModuleActionGuard.h).
    ModuleActionGuard bindModuleAction (const std::vector<int>& moduleIds, const Patch& patch);
    // Shows a menu asynchronously beside a point of the canvas (component coordinates); chosen items run
    // their own actions.
    void showCanvasPopupMenu (juce::PopupMenu menu, juce::Point<float> position);
    // A menu the timer shows for a held touch: only one with at least one item that is not a separator.
    struct TouchHoldMenu
    {
        juce::Point<float> point;
        juce::PopupMenu menu;
    };
    [[nodiscard]] std::optional<TouchHoldMenu> makeTouchHoldMenu (juce::Point<float> point, juce::PopupMenu menu);

    // Module clipboard, through the dialogs' clipboard text.
    // Copies the modules with the cables and whole groups among them; true when the clipboard took the text.
    bool copyModulesToClipboard (const std::vector<int>& moduleIds);
    void pasteModulesFromClipboard();
    // "Cut", "Copy" and "Paste" for the selection as it is now.
    void addClipboardMenuItems (juce::PopupMenu& menu);
    // The offset that centres `fragment` in the visible part of the canvas, on the 16-unit grid.
    juce::Point<float> centringPasteOffset (const Patch& fragment) const;
    // Removes modules: asks first when the whole rack would go, hands a single module with something
    // to bridge to the auto-patch question, and with `cut` copies them to the clipboard first.
    void removeModules (std::vector<int> moduleIds, bool cut);

    // Counts of the kinds that come in sizes (PatchCanvasCounts.cpp): the count menu with its "Remove
    // Specific Input" submenu, and the one operation that changes a count.
    juce::PopupMenu expansionMenu (const Module& module);
    void setModuleExpansionCount (int moduleId, int count);

    // The module label prompt (PatchCanvasLabels.cpp).
    void editModuleLabel (int moduleId);

    // The group title field over a group's title band (PatchCanvasGroupTitle.cpp): Return and leaving
    // the field store the title, Escape drops it.
    void openGroupTitleEditor (int groupId);
    void commitGroupTitleEdit (bool commit);
    // Places the open field over its group's band for the current view, or cancels it when the group went.
    void placeGroupTitleEditor();

    // The group menu and "Rearrange Selection" (PatchCanvasGroupMenu.cpp).
    juce::PopupMenu groupContextMenu (int groupId);

    // The menu of the control under a component point: MIDI learn and controllers, locks and macro
    // assignment (PatchCanvasParameterMenu.cpp); empty away from controls.
    juce::PopupMenu parameterContextMenuAt (juce::Point<float> position);
    void addMidiMenuItems (juce::PopupMenu& menu, int moduleId, int parameterIndex);
    // A macro slot as the "Assign to Macro" list names it.
    juce::String macroSlotMenuText (int slot) const;

    // The value list of a choice control and the note list of a pad (PatchCanvasValueMenus.cpp).
    void showParameterMenu (int moduleId, int parameterIndex);
    void showPadNoteMenu (int moduleId, int pad);

private:
    // Every canvas menu is shown through here, by the dialogs' `presentMenu`.
    void presentCanvasMenu (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                            std::function<void (int)> onResult);
    // Makes the inserted modules the selection (the first one primary); an empty list reports that
    // nothing could be added.
    void selectInsertedModules (const std::vector<int>& moduleIds);
    juce::PopupMenu mixerRemoveMenu (const Module& module);
    // Sets the field up as a hidden child; the constructor calls it.
    void installGroupTitleEditor();
    void addArrangeMenuItem (juce::PopupMenu& menu, const std::vector<int>& moduleIds);
    // The screen area a value list opens against: the control's widget.
    juce::Rectangle<int> valueMenuTargetArea (const Module& module, int control) const;
    // The menus a press opens beside the pointer: a module's, a control's, a group's and an expansion
    // corner's. A control's is the parameter menu for a context click on it (the control is still the
    // pressed one) and the value list for a press on a switch with more than two choices (the press
    // has let go of it).
    void showModuleMenu (int moduleId, juce::Point<float> position);
    void showControlMenu (int moduleId, int control, juce::Point<float> position);
    void showGroupMenu (int groupId, juce::Point<float> position);
    void showExpansionMenu (int moduleId, juce::Point<float> position);
    // Shows a menu beside a component point; one without items is not shown.
    void showMenuAtPointer (const juce::PopupMenu& menu, juce::Point<float> position);

public:
    //==============================================================================
    // Typed values, hints, the radar, media and inline editors. The components are declared in
    // ui/canvas/CanvasOverlays.h; the topics live in PatchCanvasValueEntry.cpp, PatchCanvasTooltips.cpp,
    // PatchCanvasRadar.cpp, PatchCanvasModuleMenu.cpp, PatchCanvasMedia.cpp and
    // PatchCanvasInlineEditors.cpp.
    class ParameterValueEditor;
    class SocketTooltip;
    class TextModuleEditor;
    class HostEditor;

    // The typed value being entered under a knob.
    struct ValueEdit
    {
        int moduleId = 0;
        int controlIndex = -1;
        int parameterIndex = -1; // the parameter the control edits
        Kind moduleKind = 0;
        std::uint64_t instanceToken = 0;
        juce::String openedText; // the readout the field opened with
    };
    // The typed value being entered, and its field (shown while one is).
    const std::optional<ValueEdit>& valueEdit() const noexcept;
    ParameterValueEditor& valueField() const noexcept;
    // The typed-value field of a control (module coordinates before the face scale); empty when the
    // control takes no typed value in `documentState` (hidden, inactive, a choice, a note, a switch...).
    juce::Rectangle<float> parameterValueFieldBounds (const DocumentState& documentState, const Module& module,
                                                      int control) const;
    // The parameter a control edits now (the linked Slew's Up and Down edit its shared time).
    static int editedParameter (const Module& module, int control) noexcept;
    // Opens the field over a control's readout (committing an open one first) with its text selected.
    void openParameterValueEditor (int moduleId, int control, int parameterIndex);
    // Closes the field; with `commit` the typed text becomes the parameter's value when understood.
    void commitParameterValueEdit (bool commit);

    // Hover hints (PatchCanvasTooltips.cpp): the hint under the mouse, its anchor, and the socket text
    // (a label line and a kind line) that the hint, the socket menu and the picker show.
    juce::String getTooltip() override;
    juce::String tooltipAt (juce::Point<int> position);
    juce::String describeSocketText (Endpoint socket) const;
    void hideSocketTooltip();

    // Where a socket lies on screen (the view offset alone when its module is gone).
    juce::Point<float> socketScreenPosition (Endpoint socket) const;

    // The patch radar (ui/canvas/PatchRadar.h, the canvas's side in PatchCanvasRadar.cpp): places it and
    // decides whether it shows; the user's switch, which shows it for a moment when it goes on.
    void updateRadar();
    void setRadarEnabled (bool on);

private:
    class RadarHost;
    // Makes the radar a hidden child; the overlays' set-up calls it.
    void installRadar();

public:
    // The module menu (PatchCanvasModuleMenu.cpp); empty when the module is not in the canvas copy.
    juce::PopupMenu moduleContextMenu (int moduleId);

    // Wavetables and samples from the canvas, and files dropped on it (PatchCanvasMedia.cpp).
    void showWavetableBrowser (int moduleId);
    void requestWavetableImport (int moduleId, const juce::URL& source, int importMode);
    void chooseSample (int moduleId);
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    // File choosers and message boxes go through the dialogs (CanvasHosts.h).
    using FileContinuation = CanvasDialogs::FileContinuation;
    // Where "sample-library:" references point.
    const juce::File& sampleLibrary() const noexcept;
    // The wavetable browser of the canvas's wavetable modules.
    ui::WavetableBrowserOwner& wavetableBrowsers() const noexcept;

    // Inline editors over module panels (PatchCanvasInlineEditors.cpp): one notes field per Text
    // module, one plug-in editor per Host module; null where a module has none.
    void updateHostEditors();
    HostEditor* hostEditor (int moduleId) const noexcept;
    std::size_t hostEditorCount() const noexcept;

    // Hosted plug-in views in the tick (PatchCanvasHostedViews.cpp). A native editor that moved is
    // frozen to a picture; once the view has rested for 90 ms, and no gesture is in progress while the
    // canvas shows, the surfaces marked as needing it are synced and live again. While the pointer
    // rests on a hosted editor, its uncovered area (patch coordinates) is the hover overlay region:
    // the cables over it fade, and a live window is no longer cut away under them.
    static constexpr double hostRefreshDelayMs = 90.0; // HostedViewRefresh::restMs
    void tickHostedViews (double time);
    // The editor's uncovered rectangles (component coordinates) when the point lies on its plug-in
    // view and one of them; otherwise empty.
    juce::RectangleList<int> hostEditorClipRegionAt (HostEditor& editor, juce::Point<float> point) const;

private:
    struct WavetableMedia;
    bool isValueEntryOpen() const noexcept;
    void placeValueEditor();
    void reportWavetableResult (const juce::String& error, const juce::String& success);
    void loadSampleIntoModule (int moduleId, std::uint64_t instanceToken, const juce::File& file);
    void updateTextModuleEditors();
    // Sets up the components above; the constructor calls it.
    void installCommandOverlays();
    bool hostGestureInProgress() const;
    void refreshHostedViews (double time);
    // The hover overlay for a pointer at a point in component coordinates (none: off the canvas).
    void updateHostOverlay (std::optional<juce::Point<float>> pointer);

public:
    //==============================================================================
    // State. Members are named as the rest of the canvas reads them; the window sets the few flags
    // and insets it owns directly.

    // The monotonic clock in milliseconds (tests give their own through their probe).
    double now() const;

    // The document the canvas edits and the engine's preview state it reads.
    PatchDocument& patchDocument() const noexcept { return document; }
    PreviewState& previewState() const noexcept { return preview; }

    // The patch of the canvas copy of the document state, with cables to hidden inputs removed.
    const Patch& shownPatch() const noexcept { return state.patch; }

private:
    // The document and the preview state it is given, then everything the canvas keeps: its gestures,
    // caches, overlays, hosts and displays' records (PatchCanvasParts.h, which only the canvas's own
    // files include), then the document copy the parts hold.
    PatchDocument& document;
    PreviewState& preview;
    struct Parts;
    std::unique_ptr<Parts> parts;
    const DocumentState& state;

public:
    // The banner that says what releasing a module dragged in from the browser will patch. The window
    // adds it as its own child and places it; it reads the drop preview's plan.
    class CableInsertionBadge;

    // Shows the badge while the drop preview holds a plan and cables are unlocked, else hides it; called
    // wherever the plan or the lock changes.
    void updateInsertionBadge();
    // Drops the wiring plan of a drop preview and hides the badge: a gesture on the canvas took over,
    // or the cables were locked.
    void clearInsertionPlan();
    // The badge as the window adds and places it.
    juce::Component& insertionBadgeView() noexcept;

private:
    class GuidanceHost;

public:
    // Band at the top of the canvas covered by the window's toolbox (its height + 24, width + 24).
    int toolboxBandHeight() const noexcept;
    void setToolboxBand (int height, int width) noexcept;

    // Window flags.
    // Command held over the window: the selection tool stands in for the chosen one.
    void holdSelectionTool (bool held) noexcept;
    bool selectionToolHeld() const noexcept;

    // What the panel painters read of the live copy and the analysers.
    const LiveModuleSource& livePaintSource() const noexcept;

    // A sequencer note control armed for the next played note (ui/canvas/ArmedNote.h); the window's
    // on-screen keyboard feeds it too.
    [[nodiscard]] std::optional<ArmedNote>& armedNoteState() noexcept;
    // Lights the module's reset button for a moment.
    void flashResetButton (int moduleId);
    // What the layout gestures act through (PatchCanvasLayoutGestures.cpp).
    LayoutGestureHost& layoutGestureHost() noexcept;
    // The face gesture a press on a module's face started, through its kind's face press; null when
    // none runs (PatchCanvasFaceGestures.cpp).
    FaceGesture* runningFaceGesture() const noexcept;
    // A module or a group frame is being moved; a group frame is being resized.
    bool layoutMoveRunning() const noexcept;
    // The module a module move was pressed on; 0 when none moves.
    int movingModule() const noexcept;
    // The press came from a finger (headless tests, which have no touch sources, mark a mouse press as a
    // finger's through their probe).
    bool pressIsTouch() const noexcept;
    // The socket under the pointer, or the one a dragged cable would drop on.
    // The cable layer keeps it: its painters light it, and the press, the drag and the hover ask it.
    const std::optional<Endpoint>& hoveredSocketEndpoint() const noexcept;
    // The view gestures (ui/canvas/ViewGestures.h, PatchCanvasViewGestures.cpp): a pan, the zoom tool's
    // drag, a pinch.
    ViewGestureHost& viewGestureHost() noexcept;
    bool viewPanRunning() const noexcept;
    bool zoomDragRunning() const noexcept;
    bool pinchRunning() const noexcept;
    // Ends the zoom tool's drag without its click.
    void endZoomDrag();
    // The selection rectangle (ui/canvas/RubberBand.h, PatchCanvasRubberBand.cpp); null when none is drawn.
    const RubberBand* runningRubberBand() const noexcept;
    bool rubberBandRunning() const noexcept;
    // Ends the band where it is (the selection it made stays).
    void endRubberBand() noexcept;

    // The pads and buttons fingers hold down (ui/canvas/HeldPads.h).
    HeldPads& heldPads() noexcept;
    const HeldPads& heldPads() const noexcept;

private:
    // Reports a failed read, or places what was read where insertSavedGroupFile was asked to.
    void placeReadSavedGroup (const juce::Result& read, Patch group, const juce::String& name, juce::Point<float> point,
                              bool atPoint);

public:
    // Guidance cards (PatchCanvasGuidance.cpp, the part in ui/canvas/CanvasGuidance.h).
    // Recomputes the mod-wheel need and the wiring offer after anything that may change them, then
    // shows or hides the two cards.
    void updateHints();
    void updateGuidanceVisibility();
    // The "Wiring Suggestions" setting: off hides the wiring card and the mod-wheel hint.
    void setSuggestionsEnabled (bool on);
    // The timer's step: a movement of the mod wheel shows an armed hint.
    void tickModWheelHint();

    // The plug-in facts of the canvas's Host panels: what their plug-ins and editors reported.
    class PluginFacts;

private:
    // PatchCanvasHelp.cpp
    void installHelpPanelCallbacks();
    void bringHelpPreviewIntoView (const SuggestedConnectionPreview& preview);
    // The help preview's modules and cables as the ghost layer draws them.
    void fillHelpPreviewGhosts();

    // PatchCanvas.cpp
    void publishDisplayTable (const VisibleDisplayTable& table);
    bool isPublishedTableZero() const noexcept;

    // PatchCanvasView.cpp
    // The view that fits `bounds` (patch coordinates) into the area below the toolbox band.
    View fitView (juce::Rectangle<float> bounds, float maximum) const;
    // The room the views are worked out for, the view shown, and a new view shown (an undoable edit).
    ViewRoom viewRoom() const noexcept;
    View shownView() const noexcept;
    void showView (const View& shown);

    // PatchCanvasDocument.cpp (steps of the change callback)
    void followPickerAcrossChange (const DocumentState& previous);
    void releaseStalePads (const DocumentState& previous);
    void pruneDisplayStates (const DocumentState& previous);
    void updateDrumOutlines (bool onScreenOnly);
    // The outlines of the drums whose sound differs from `previous`.
    void updateChangedDrumOutlines (const Patch& previous);
    void updateDrumOutline (const Module& drum);
    // Which notification of the document the copy follows: its change count and its view changes.
    using DocumentMark = std::pair<std::uint64_t, std::uint64_t>;
    DocumentMark documentMark() const noexcept;
    void updateUnlockMarks (const DocumentState& previous);
    void repaintSnapshotChanges (const DocumentState& previous);
    bool isStillThere (int moduleId, std::uint64_t token, const DocumentState& previous) const;

    // PatchCanvasRepaint.cpp
    void tickMacroHighlight();

    // PatchCanvasInteraction.cpp
    void expireUnlockMarks();

    // PatchCanvasDrag.cpp, PatchCanvasDragFaces.cpp: steps of a drag.
    // The document changed under the press, or its module was replaced: the gesture is void.
    bool isPressStale() const;
    bool deferredPressThresholdPassed (juce::Point<float> position) const;
    // Runs a layout edit, takes the document's state and repaints only what it changed.
    void resyncShowingChanges (const std::function<void()>& edit);
    // The armed module moves, the selection with it; false when it no longer can.
    bool startModuleMove();
    // The canvas follows a dragged cable: the socket under the pointer, a covered module raised.
    void followDraggedCable (juce::Point<float> position);
    // A drag that no gesture takes.
    void dragOverNothing();
    void feedArmedNote();
    // Starts turning the pressed control by the general dial law (ui/canvas/ControlDrag.h).
    void startControlDrag (const Module& module, int control);
    // PatchCanvasFaceGestures.cpp: what a face gesture may do to the canvas, and the canvas's steps of
    // one: the press through the kind's face press (true when the face took it), the release and the
    // cancel, each closing the gesture's undo step.
    class FaceHost;
    // What a cable drag may do to the canvas (ui/canvas/CanvasCableHost.h).
    class CableHost;
    // What a layout gesture may do to the canvas (ui/canvas/CanvasLayoutHost.h).
    class LayoutHost;
    // What a view gesture may do to the canvas (ui/canvas/CanvasViewHost.h).
    class ViewHost;
    // What the selection rectangle may do to the canvas (ui/canvas/CanvasRubberBandHost.h).
    class BandHost;
    // What a corner resize may do to the canvas (ui/canvas/CanvasCornerResizeHost.h).
    class CornerHost;
    // What a wheel edit may do to the canvas (ui/canvas/CanvasWheelEditHost.h).
    class WheelHost;
    // What the pending press asks the canvas (ui/canvas/CanvasPressHost.h), and the pending press itself:
    // every drag goes to it first.
    class PressHost;
    // Starts resizing `module` by its corner square, as its corner rule says.
    void startCornerResize (const Module& module);
    // Ends a running view pan or zoom drag without its release.
    void dropViewMove() noexcept;
    // Component pixels: where the running press began and where the pointer was last; the module under
    // the pointer at its last press or move.
    // What the press found: the press came from a finger, the control a press took.
    // The running or waiting cable drag, for the cable drag's own files (PatchCanvasCableDrag.cpp and
    // the presses on sockets); everything else asks the queries above.
    CableDrag* cableDragNow() const noexcept;
    // A new press began: only the press that started the cable drag lifts an input's cable off.
    void cableDragSeesNewPress() noexcept;
    // The time (milliseconds) since the previous edge-scroll step of the cable drag; 0 for none.
    double cableEdgeScrollInterval (double time) noexcept;
    // Ends the running layout gesture (a move or a resize) without closing its undo step (the caller
    // closes it).
    void dropLayoutGesture() noexcept;
    bool pressFace (const juce::MouseEvent&, const Module&);
    // Hands the press to a face press of the module's row and runs the gesture it starts.
    bool pressFaceWith (FacePressResult (*press) (const FacePress&), const juce::MouseEvent&, const Module&);
    // The face's buttons over its socket rows (the row's `pointer.pressOverSockets`); true when taken.
    bool pressFaceOverSockets (const juce::MouseEvent&, const Module&);
    FacePress facePressOf (const juce::MouseEvent&, const Module&);
    void releaseFace (const juce::MouseEvent&);
    void cancelFace();
    // Drops a face gesture that ended itself.
    void dropFaceIfOver();
    // A face gesture runs that follows another finger than this one.
    bool faceGestureIgnores (int finger) const noexcept;
    static FacePointer facePointerOf (const juce::MouseEvent&);
    // The router's view of a pointer event of the running press.
    GesturePointer pointerOf (const juce::MouseEvent&) const;
    // The click the press started on a button, switch or move handle (ui/canvas/ControlClick.h); null for none.
    ControlClick* runningClick() const noexcept;
    // Ends that click without its release.
    void cancelClick();
    // PatchCanvasPointerRelease.cpp: steps of a release. The touch bookkeeping (true when the lift
    // ends there), what the press left waiting (a void press, a hold, a press held back, a picker tap;
    // true when the lift ends there), then the release of what the press started: the module press's
    // clicks and the running gesture.
    bool liftEndsAtTouches (const juce::MouseEvent&);
    bool liftEndsWaitingPress (const juce::MouseEvent&);
    void releasePress (const juce::MouseEvent&);
    void endValueAndCableGestures (const juce::MouseEvent&, bool moved);
    // PatchCanvasCableDrag.cpp: the release of a cable drag, which ends it unless it waits for a tap.
    void releaseCable (juce::Point<float> position);
    // PatchCanvasKeys.cpp: Escape's steps; true when it ended something.
    bool escapeGestures();
    // PatchCanvasWheel.cpp: the wheel's zoom about the pointer, closing a wheel edit first.
    void wheelZoom (const juce::MouseEvent&, float deltaY);
    // Whether a face point lies on a control's lock mark (its press area grown by 2).
    bool isOnLockMark (const Module& module, juce::Point<float> local) const;
    // PatchCanvasDoubleClick.cpp: a double click on a single-click target does nothing more.
    bool isSingleClickTarget (const Module& module, juce::Point<float> local) const;
    bool resetDisplayElement (const juce::MouseEvent&, const Module& module, juce::Point<float> local);
    void showBackgroundMenu (juce::Point<float> position);

    // Runs a selection change now for a mouse press; a touch press keeps it for the tap's release.
    void runOrDeferSelection (std::function<void()> action);
    // PatchCanvasPointer*.cpp: the steps of a press; those returning bool took the press when true.
    bool isPanPress (const juce::MouseEvent&) const;
    bool pickerTakesPresses() const noexcept;
    void startPinch (bool keepPads);
    bool pressLockMark (const juce::MouseEvent&, const Module*);
    bool pressPad (const juce::MouseEvent&, const Module*);
    bool triageTouchPress (const juce::MouseEvent&, const Module*);
    void pressGeneral (const juce::MouseEvent&, int moduleUnderPress);
    [[nodiscard]] std::optional<Endpoint> findPressSocket (juce::Point<float> position, bool touch,
                                                           std::optional<Endpoint> filter) const;
    void closeCablePicker();
    bool pressCablePicker (const juce::MouseEvent&);
    void pressSocket (const juce::MouseEvent&);
    void pressSocketFromTouch (const juce::MouseEvent&);
    bool pressAwayFromSocketsWhileConnecting (const Module*);
    bool pressCable (const juce::MouseEvent&, const Module*);
    bool pressMoveHandle (const juce::MouseEvent&, const Module*);
    bool pressToolsAndPan (const juce::MouseEvent&, const Module*);
    // PatchCanvasRubberBand.cpp: the selection rectangle a background press draws; `menuOnClick`: a
    // release that drew no band opens the background menu.
    // How a rubber band starts: from a modifier press (rather than on the background), and whether a
    // click without a drag opens the menu.
    struct RubberBandStart
    {
        bool fromModifier = false;
        bool menuOnClick = false;
    };
    void startRubberBand (const juce::MouseEvent&, RubberBandStart how);
    bool pressFirstFaceGroup (const juce::MouseEvent&, const Module&);
    void pressModule (const juce::MouseEvent&, const Module&);
    bool pressHeaderButtons (const juce::MouseEvent&, const Module&);
    bool pressFaceElement (const juce::MouseEvent&, const Module&);
    // The Host panel's footer buttons: the plug-in chooser, the parameter panel, unloading.
    bool pressHostButtons (const juce::MouseEvent&, const Module&);
    // Ctrl or right click on an inner CV Shaper point removes it; true when it did.
    [[nodiscard]] bool removeCvShaperPointAt (juce::Point<float> position);
    void pressControl (const juce::MouseEvent&, const Module&);
    void armTouchedNote (const juce::MouseEvent&);
    void pressGroupOrBackground (const juce::MouseEvent&);

    // PatchCanvasCableLayer.cpp: what one paint of the cables reads, the layer's image cache step (false:
    // draw directly), the picker slots of a paint, and an image placed on the canvas drawn in component
    // coordinates.
    CablePaintContext makeCablePaintContext (juce::Graphics& g, bool pickerOnly);
    bool updateCableLayerImage (const CablePaintContext& context, float pixelScale);
    void updatePickerSlots();
    void drawCanvasImage (juce::Graphics& g, const juce::Image& image, juce::Point<float> topLeft, float pixelsPerUnit,
                          const OccupiedTiles& tiles);
    // The cable image's pixel under the flow layer's top-left when the layer can start as a copy of it.
    [[nodiscard]] std::optional<juce::Point<int>>
    cableImageUnderFlowLayer (juce::Rectangle<int> layerArea, juce::Rectangle<int> clip, float pixelScale) const;
    // The cables in drawing order: patch order (or the picker's order), the top cable last.
    const std::vector<int>& cableDrawingOrder (const CablePaintContext& context);
    // PatchCanvasCableFlow.cpp: the device-pixel area of this frame's flow layer, when the dots are dense
    // enough to get one; the dots, directly or into that layer, which starts from `cablesBelow` (the cable
    // image, already lined up with it) or empty; the layer's top-left on the canvas when it is to be
    // composited.
    [[nodiscard]] std::optional<juce::Rectangle<int>> flowLayerArea (float pixelScale, bool useImageCache) const;
    [[nodiscard]] std::optional<juce::Point<float>> drawFlowDots (const CablePaintContext& context, juce::Graphics& g,
                                                                  float pixelScale,
                                                                  std::optional<juce::Rectangle<int>> layerArea,
                                                                  std::optional<juce::Point<int>> cablesBelow);
    // PatchCanvasDraggedCable.cpp
    float approximateDisplayScale() const;

public:
    // PatchCanvasPaint.cpp
    // The layers of the paint pass that the canvas draws itself.
    class PaintLayers;

private:
    // What the paint pass reads of the running gesture: the module dragged in, a corner's proposed count.
    void fillGesturePaintFacts (CanvasPaintState& paintState) const;
    // The lock marks as the padlock badges read them: until when a control's padlock stays shown.
    class UnlockMarkReveals;
    // What one paint reads; valid until the canvas state changes.
    CanvasPaintState makePaintState();
    // The module of the armed value gesture while it still holds, else 0.
    std::int32_t armedGestureModule() const;

private:
    // PatchCanvasControls.cpp
    // Brings the control painter's view of the pointer, presses, note entry and MIDI learn up to date.
    void updateControlInteraction();
    // The painter's questions to the canvas (MIDI learn, MPE) and the document's pack registry.
    void installControlInteraction();

    // Tests read and set the parts through their probe (tests/support/PatchCanvasProbe.h).
    friend class test::PatchCanvasProbe;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchCanvas)
    bool groupResizeRunning() const noexcept;
    // Ends the band and puts back the selection it started from; false when none ran.
    bool cancelRubberBand();
    // A module resized by its corner square (ui/canvas/CornerResize.h, PatchCanvasCornerResize.cpp); null
    // when none is.
    const CornerResize* runningCornerResize() const noexcept;
    bool cornerResizeRunning() const noexcept;
    // Shows a panel over the whole processor editor (over the canvas where none holds it), replacing
    // and deleting any other; the panel passed may be the one already held.
    void showHostPanel (std::unique_ptr<juce::Component> panel, int moduleId, std::uint64_t token);
    // Runs a plug-in picked in the chooser in the Host module it was opened for, while that module is
    // still the same instance.
    void loadChosenPlugin (int moduleId, std::uint64_t token, const juce::PluginDescription& description);
};

// How the module's corner square resizes it.
CornerRule cornerRuleOf (const Module& module) noexcept;
// The allowed cell count of the module whose preview size lies nearest to `size`.
int nearestExpansionCount (const Module& module, juce::Point<float> size);

// A face rectangle of `module` grown by 2 on each side and mapped onto the canvas: the highlight of
// the panel element it bounds.
juce::Rectangle<float> highlightBoundsToCanvas (const Module& module, juce::Rectangle<float> area);
// The width of a group frame's resize border on screen.
int groupBorderWidth (float zoom) noexcept;
// Face-coordinate tests of panel elements.
int drumFaceButtonAt (Kind kind, juce::Point<float> local) noexcept;
bool isOnResizeSquare (const Module& module, juce::Point<float> local, const HostPluginFacts* plugins) noexcept;
// Whether a point lies on a pad's note label (never while the notes are locked).
bool padNoteLabelHit (Kind kind, bool notesLocked, int pad, juce::Point<float> local) noexcept;

// Removes, in place and keeping the order of the others, every cable that ends at an input its
// module does not show: Snapshot Switch inputs of free slots, Host sidechain inputs without a
// plug-in that takes one.
void removeCablesToAbsentInputs (DocumentState& state, const HostPluginFacts* plugins);
} // namespace tessivane
