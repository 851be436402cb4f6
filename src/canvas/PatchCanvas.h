#pragma once

#include "canvas/CableLayerState.h"
#include "canvas/CablePicker.h"
#include "canvas/CanvasDisplayCaches.h"
#include "canvas/CanvasHelpPanel.h"
#include "canvas/DrumWaveformCache.h"
#include "canvas/LiveBallistics.h"
#include "canvas/LiveDataIntake.h"
#include "canvas/PointerGesture.h"
#include "canvas/WiringSuggestionCard.h"
#include "canvas/geometry/CableLayout.h"
#include "canvas/geometry/HitTesting.h"
#include "canvas/render/CanvasRenderer.h"
#include "canvas/render/PanelControls.h"
#include "displays/ResponseDisplays.h"
#include "engine/PreviewState.h"
#include "model/FeedbackConnection.h"
#include "model/PatchDocument.h"
#include "model/SuggestedWiring.h"
#include "modules/performance/BouncePad.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// The patch canvas: the zoomable component on which the whole patch is seen and edited.
//
// It never draws from the live document. It keeps its own copy of the document state (`state`),
// taken whenever the document announces a change, and edits the patch only through PatchDocument
// operations. It reads the engine only through the preview state, and tells the engine which live
// displays and socket lights are on screen through the visible-display table.
//
// The class is spread over one source file per topic, so that each part can grow on its own:
//   PatchCanvas.cpp            construction and teardown, child overlays, resize and visibility,
//                              the timer tick, cable style, the wiring card's preview and apply
//   PatchCanvasView.cpp        view transform, zoom, fit, module focus, pointer tool, render quality
//   PatchCanvasDocument.cpp    the copy of the document and everything that follows a change
//   PatchCanvasRepaint.cpp     repaints of patch changes, snapshot rows and macro-target highlights
//   PatchCanvasCables.cpp      the cable layout cache and display-area visibility
//   PatchCanvasDisplays.cpp    the visible-display table published to the engine
//   PatchCanvasInteraction.cpp gesture resets, cable-drag cancel, the socket under the pointer, the
//                              wheel parameter gesture, the remembered connection, playback state
//   PatchCanvasHelpPanel.cpp   placement of the module help panel
//   PatchCanvasPaint.cpp       the paint pass: what it reads of the canvas, and the canvas's own layers
//   PatchCanvasCableLayer.cpp  the cable layer: emphasis, bodies, badges and its image cache
//   PatchCanvasCableFlow.cpp   signal-flow routes and dots
//   PatchCanvasSocketHighlights.cpp  lit jacks of patched sockets and of a cable being made
//   PatchCanvasDraggedCable.cpp      the cable being dragged and the drop preview's connections
//   PatchCanvasControls.cpp    what the panels' control painter reads of the canvas's interaction state
//   PatchCanvasLive.cpp        the animation pass: the engine's live data, socket lights, the record merge
//   PatchCanvasLiveRepaint.cpp which display areas the live data changed, kind by kind
//   PatchCanvasLiveSpectra.cpp the spectrum analysers and the Visualizer's spectrogram
//   PatchCanvasLiveGrains.cpp  the granular faces' grain snapshots
//   PatchCanvasLiveFacts.cpp   what the painters read of the live copy
//   PatchCanvasPointer.cpp     the press entry: touch bookkeeping, the press order, the general rule
//   PatchCanvasPointerSockets.cpp  presses on sockets, cables and the picker; making a connection
//   PatchCanvasPointerModules.cpp  presses on modules, their buttons, pads, controls and displays,
//                              on groups and on the background
//   PatchCanvasPointerDisplays.cpp presses on module displays: waveforms, playheads, pucks, envelopes
//   PatchCanvasPointerRelease.cpp  the cable drag's steering and drop that a press starts
//   PatchCanvasHitTests.cpp    what lies under a point: panel elements, cables, groups, controls
// Keyboard, drag-and-drop and command handling join as further files of their own.
namespace tessivane
{
class PatchCanvas : public juce::Component, public juce::ChangeListener, public juce::Timer, public juce::AsyncUpdater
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

    // The user's cable appearance.
    struct CableStyle
    {
        float thickness = 1.0f;
        float opacity = 1.0f;
        float slack = 1.0f;
        int pickerMode = 1; // 0 bypass, 1 radial, 2 strip

        bool operator== (const CableStyle&) const = default;
    };

    // Pointer tools.
    static constexpr int handTool = 0;
    static constexpr int selectionTool = 1;
    static constexpr int zoomTool = 2;

    static constexpr float minimumZoom = 0.1f;
    static constexpr float maximumZoom = 2.0f;
    static constexpr float maximumFitZoom = 1.25f;
    static constexpr int timerIntervalMs = 33;
    static constexpr int fastTimerIntervalMs = 22; // render quality 2
    static constexpr double wheelGestureMs = 250.0;
    static constexpr double unlockMarkMs = 3000.0;
    static constexpr double highlightPulseMs = 650.0;
    static constexpr double highlightLengthMs = 2100.0;

    PatchCanvas (PatchDocument& document, PreviewState& preview, juce::File wavetableFolder);
    ~PatchCanvas() override;

    //==============================================================================
    // Owner callbacks, filled by the editor window; an empty one makes its step a no-op.

    std::function<void (int moduleId, int parameterIndex)> onStartMidiLearn;
    std::function<void()> onCancelMidiLearn;
    std::function<void()> onShowMacros;
    std::function<bool (int moduleId, int parameterIndex)> isMidiLearnTarget;
    std::function<void()> onUnlockCables;
    std::function<void (Patch, juce::String)> onSaveGroup;
    std::function<void (juce::String)> onSavedGroupInserted;
    std::function<void (juce::String)> onStatusMessage;
    std::function<bool()> isMpeEnabled;
    std::function<void()> onEnableMpe;
    std::function<void (int moduleId, bool play, std::uint64_t token)> onModulePlay;
    std::function<void (int moduleId, float position, std::uint64_t token)> onModuleSeek;
    std::function<void (int moduleId, int element, float position, std::uint64_t token)> onModuleExcite;
    std::function<bool (int moduleId, int pad, bool down, std::uint64_t token)> onPadGesture;
    std::function<bool (int moduleId, std::uint64_t token, BouncePad::Gesture)> onBouncePadGesture;
    std::function<void (int moduleId, bool second, std::uint64_t token)> onModuleHit;
    std::function<void (int moduleId, std::uint64_t token)> onModuleReset;
    std::function<void (int slot, std::uint64_t revision, SnapshotSwitchSource)> onSnapshotRecall;
    std::function<void()> onShowSnapshots;
    std::function<void (std::function<void (bool)>)> onAskAutoPatchOnRemove;
    std::function<void (std::function<void (std::optional<FeedbackDelayPlacement>)>)> onChooseFeedbackHandling;
    // Seams of the press for what other parts of the editor own; an empty one skips its step.
    std::function<void()> onCommitValueEntry; // commits the inline value editor
    std::function<void()> onCommitGroupTitle; // commits the group title editor
    std::function<void (int moduleId, juce::Point<float> position)> onModuleMenu;
    std::function<void (int moduleId, int control, juce::Point<float> position)> onParameterMenu;
    std::function<void (int groupId, juce::Point<float> position)> onGroupMenu;
    std::function<void (int moduleId, int control)> onPadNoteMenu;
    std::function<void (int moduleId)> onShowWavetableBrowser;
    std::function<int()> noteFeedValue; // the engine's note feed counter, read when a note is armed

    //==============================================================================
    // Component

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void handleAsyncUpdate() override;
    void timerCallback() override;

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
    int effectivePointerTool() const noexcept { return temporarySelectionTool ? selectionTool : pointerTool; }
    void setRenderQuality (int quality);
    // The view that fits the starter patch into the area below the toolbox band.
    View starterPatchView() const;
    // Starts panning the view from where it is.
    void beginViewPan();
    // Takes the document's state into the canvas copy at once.
    void syncCanvasState();

    //==============================================================================
    // The document copy (PatchCanvasDocument.cpp)

    // The document changed: copy its state and bring everything that depends on it in step.
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    //==============================================================================
    // Repaints (PatchCanvasRepaint.cpp)

    void repaintPatchChanges (const Patch& previous);
    // What repaintPatchChanges repaints after `previous`: none for the whole canvas, else the region.
    std::optional<juce::RectangleList<int>> patchChangeRegion (const Patch& previous) const;
    // Room left around the cables of a moved module, in canvas units.
    static float cableRepaintPad (float thickness, float zoom, bool animating) noexcept;
    void repaintSnapshotSlotRows (int slot);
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
    void repaintChangedControls();
    // Installs the highlight of macro targets (the macro panel's reveal).
    void highlightMacroTargets (std::vector<MacroTarget> targets);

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
    void paintCables (juce::Graphics& g, bool useImageCache, bool pickerOnly);
    void drawCables (const CablePaintContext& context, juce::Graphics& g, const juce::RectangleList<int>* repaintList);
    void drawCable (const CablePaintContext& context, juce::Graphics& g, int index,
                    const juce::RectangleList<int>* repaintList);
    CableEmphasis cableEmphasis (int index, const CableGeometry& record,
                                 const std::optional<juce::Rectangle<float>>& targetArea) const;
    // The area of the panel element under the pointer that dims the cables crossing it (canvas units).
    std::optional<juce::Rectangle<float>> hoverTargetArea() const;
    // The record a cable is drawn along: its picker entry's while the picker shows one, else its own;
    // null when the picker alone is drawn and has none.
    const CableGeometry* cableRecordInEffect (const CablePaintContext& context, int index) const;
    // The cable a gesture has taken up: it is neither drawn nor animated.
    std::optional<Cable> liftedCable() const;

    // Signal flow: routes and repaint areas for the view, and the dots of one cable.
    void updateCableAnimation();
    void drawCableFlows (const CablePaintContext& context, juce::Graphics& g);
    void paintCableFlow (const CablePaintContext& context, juce::Graphics& g, int index);
    // The timer's step of the cables: advances the flow's phase and repaints its runs; repaints the
    // cables while their flash fades and ends it once its deadline has passed.
    void tickCableAnimation();
    // Switches the signal-flow display on or off.
    void setSignalFlow (bool on);

    // Patched sockets lit in their signal colours, and the sockets of a cable being made.
    void paintSocketHighlights (juce::Graphics& g);
    void paintSocketHighlight (juce::Graphics& g, std::int32_t moduleId, juce::Colour colour, bool hovered,
                               std::optional<int> ringType, juce::Point<float> centre, int level);

    // The cable being dragged out of a socket, and its free end (canvas coordinates).
    void paintDraggedCable (juce::Graphics& g);
    juce::Point<float> draggedCableEnd() const;
    // The connections a module dropped from the browser would make; under the cables, then over them.
    void paintDropPreview (juce::Graphics& g, bool overCables);

    //==============================================================================
    // Visible displays (PatchCanvasDisplays.cpp)

    // Recomputes which displays and outputs are on screen and publishes the table when it changed (a
    // canvas that is not showing publishes an all-zero table).
    void updateVisibleDisplays();
    // The table for the canvas as it stands, sorted by module id; marks which socket links are lit.
    VisibleDisplayTable visibleDisplayTable();

    //==============================================================================
    // Live data (PatchCanvasLive.cpp, PatchCanvasLiveRepaint.cpp, PatchCanvasLiveFacts.cpp)

    // The timer's animation pass: the live-data copy, socket lights and the live displays.
    void runAnimationPass();
    void takeLiveData();
    void updateSocketLights();
    // The spectra of the filters, shifters and equalisers, then the Visualizer's analysis.
    void advanceSpectrumDisplays();
    void advanceVisualizers();
    void writeSpectrogramColumn (VisualizerView& view, const Module& module);
    void runLiveDisplayPass();
    // The module's live record in the table the painters read (the empty record when there is none).
    const LiveModuleData& liveRecordOf (const Module& module) const;
    const LiveModuleTable& frontLiveTable() const noexcept { return liveData->frontTable(); }
    // Repaints one area of a module's face (module coordinates) when it can be seen, grown by 1 px.
    void addDisplayArea (const Module& module, juce::Rectangle<float> area);
    // The repaint pass: the areas of every visible module's face that the new live data changed.
    void repaintLiveDisplays();
    // The granular kinds' rule: takes a new grain snapshot and repaints what it changed.
    void repaintGrainDisplay (const Module& module, bool sampleInputMoved);
    // Repaints a Host module whose status line (the plug-in's status and the latency readout) changed.
    void refreshHostStatusTexts();

    // The engine's copy and the live passes' results (per position in the module vector).
    std::unique_ptr<LiveDataIntake> liveData = std::make_unique<LiveDataIntake>();
    std::array<std::uint8_t, previewModuleSlots> spectrumChanged{};
    std::array<std::uint8_t, previewModuleSlots> markerChanged{};
    bool anySpectrumActive = false;
    bool stillDecaying = false;
    bool animating = false; // a live display may still change
    // The areas the last animation pass repainted (component pixels).
    std::vector<juce::Rectangle<int>> liveRepaints;
    std::map<int, juce::String> hostStatusTexts; // the status line last drawn on each Host module

    //==============================================================================
    // Gestures (PatchCanvasInteraction.cpp)

    // Abandons a cable drag or tap-to-connect; a picker opened by a press stays with `keepPicker`.
    void cancelCableDrag (bool keepPicker);
    // Ends every pending pointer gesture.
    void resetInteractionState (bool keepControlGestures, bool keepPicker);
    std::optional<Endpoint> socketUnderPointer (juce::Point<float> position) const;
    // Writes a wheel step's value into the document inside the control's wheel gesture.
    void applyWheelParameterStep (int moduleId, int parameterIndex, float value);
    void closeWheelGesture();

    // The remembered connection (the last one made or picked).
    struct RememberedConnection
    {
        Endpoint from, to;
        bool feedback = false;
        bool valid = false;
    };
    static bool connectionWasLost (const std::vector<Module>& oldModules, const std::vector<Module>& newModules,
                                   const std::vector<Cable>& newCables, const RememberedConnection& connection);

    //==============================================================================
    // Pointer presses (PatchCanvasPointer*.cpp)

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    // The one entry of every press; `fromTouch` for a finger or pen of a touch screen.
    void handleMouseDown (const juce::MouseEvent& event, bool fromTouch);
    // The selection change of a press on a module (0: clear the selection).
    void selectClickedModule (int moduleId);
    // Runs a selection change now for a mouse press; a touch press keeps it for the tap's release.
    void runOrDeferSelection (std::function<void()> action);
    void showStatus (const juce::String& message);
    // Connects the cable being made to `target`, asking how to break a feedback loop it closes.
    // True when connected, already connected, or the question was handed to the window.
    bool connectCable (Endpoint target);
    // Selects the cable of the canvas copy with these ends and says what it is.
    void selectCable (const Cable& cable);
    void startDragFromPickerEntry (int entry);
    // The socket a dragged cable would connect to if released at a component point.
    std::optional<Endpoint> cableDropTargetAt (juce::Point<float> position);
    // Opens the picker over the socket a dragged cable hovers, or closes one a hover opened.
    void updateHoverCablePicker();

    //==============================================================================
    // What lies under a point (PatchCanvasHitTests.cpp); points in component coordinates.

    // The highlight area (canvas units) of the panel element under a point; what `findTargetAt` calls.
    std::optional<juce::Rectangle<float>> panelElementAt (juce::Point<float> position) const;
    // The cable under a point, -1 for none; panel elements come first.
    int cableAt (juce::Point<float> position);
    // The group whose frame holds the point, 0 for none.
    int groupAt (juce::Point<float> position) const;
    bool isEmptyBackgroundAt (juce::Point<float> position);
    // The control of `module` a press at the point operates, -1 for none.
    int controlAt (const Module& module, juce::Point<float> position) const;
    // The topmost module whose panel holds a component point, 0 for none.
    int moduleIdAt (juce::Point<float> position) const;
    // A component point in the module's face coordinates.
    juce::Point<float> facePoint (const Module& module, juce::Point<float> position) const;
    // The minimum socket radius of a pointer search (touch grows it).
    float socketSearchRadius (bool touch, bool dragging) const;

    //==============================================================================
    // Module help panel (PatchCanvasHelpPanel.cpp)

    // Takes over the help panel and adds it as a hidden child, above the canvas's other children.
    void setHelpPanel (std::unique_ptr<CanvasHelpPanel> panel);
    void layoutModuleHelpPanel();

    //==============================================================================
    // Cable style and the wiring card (PatchCanvas.cpp)

    void setCableStyle (CableStyle style);
    void endWiringPreview();
    // The wiring card's first button: preview, then apply, the starter patch or the suggested wiring.
    void previewOrApplyWiring();

    // What the host module's loaded plug-in tells the geometry (editor size, sidechain).
    const HostPluginFacts& plugins() const noexcept { return pluginFacts; }
    // The size a hosted plug-in's editor reported for a Host module; not positive: none.
    void setReportedEditorSize (int moduleId, int width, int height);

    //==============================================================================
    // State. Members are named as the rest of the canvas reads them; the window sets the few flags
    // and insets it owns directly.

    // The monotonic clock in milliseconds; tests replace it.
    Clock clock;

    PatchDocument& document;
    PreviewState& preview;
    juce::File wavetableFolder;

    // The canvas copy of the document state, with cables to hidden inputs removed. Its view fields
    // are the canvas's view transform.
    DocumentState state;

    // Child overlays.
    CablePicker cablePicker{*this};
    WiringSuggestionCard wiringCard;
    WiringSuggestionCard modWheelCard;
    std::unique_ptr<CanvasHelpPanel> helpPanel; // installed by the module browser's help
    juce::Point<int> helpPanelOrigin;           // where the last layout measured the panel from
    juce::Point<int> helpPanelFreeSize;
    bool helpPreviewActive = false; // a help-panel connection is being previewed

    // Band at the top of the canvas covered by the window's toolbox (its height + 24, width + 24).
    int topInset = 0;
    int topInsetWidth = 0;

    // Window flags.
    bool radarEnabled = true;
    double radarRevealUntil = 0.0;
    bool cablesLocked = false;
    double cablesLockFlashUntil = 0.0;
    bool ownsShortcutKeys = true;
    bool temporarySelectionTool = false;

    // View tools.
    int pointerTool = handTool;
    int renderQuality = 1;
    int patchLabelStyle = 2;
    double lastAnimationPassMs = 0.0;
    double lastShowingCheckMs = 0.0;
    bool viewPanActive = false;
    juce::Point<float> viewOffsetAtPress;
    std::optional<View> savedView; // module focus: the view to go back to
    View zoomedView{32.0f, 24.0f, 1.0f};
    int zoomedModuleId = 0;

    // Cable appearance and the cable layer.
    CableStyle cableStyle;
    CableLayoutCache cableLayout;
    juce::Image cableLayerImage; // the painted cable layer; dropped by every layout pass
    CableLayerKey cableLayerKey; // what cableLayerImage was rendered for
    bool cableAnimation = false; // the cables animate the signal flow
    double flowStartMs = 0.0;
    float flowPhase = 0.0f; // 0..1: the dots' place between two spacings
    std::optional<FlowViewKey> flowViewKey;         // dropped by every layout pass
    std::vector<juce::Rectangle<int>> flowRepaintList; // component pixels the timer repaints for the dots
    FlowDotCache flowDots;
    double cableFlashUntil = 0.0; // the cables' halo fades until then (milliseconds); 0 for none
    std::vector<SocketJackCache> socketJackCaches; // one per connected socket of the layout
    std::uint64_t socketJackGeneration = 0;       // the layout generation they belong to
    std::vector<int> pickerSlots;                  // per cable: its picker entry, -1 for none
    std::vector<int> drawingOrder;                 // kept so that a paint allocates nothing
    std::uint64_t cablesDrawn = 0;                 // cable bodies drawn since construction
    std::uint64_t flowLayersOverCables = 0;        // flow layers that started as a copy of the cable image
    CableGestureFacts cableGesture;
    std::optional<DropPreview> dropPreview;
    std::vector<juce::Rectangle<float>> editorAreas; // embedded plug-in editors (canvas units)
    // The highlight area of the panel element at a component point; empty until the canvas resolves
    // pointer targets.
    std::function<std::optional<juce::Rectangle<float>> (juce::Point<float>)> findTargetAt;

    // The paint pass. Its renderer keeps the background image, the module image cache (the panels)
    // and the per-cable paint flags.
    CanvasRenderer renderer;

    // Per-module display caches (module id -> state).
    std::map<int, SpectrumDisplay> spectrumDisplays;
    std::map<int, QuadSpectrumDisplay> quadSpectrumDisplays;
    // What the response displays draw of those analysers: their levels with the displays' own caches.
    mutable std::map<int, SpectrumTrace> spectrumTraces;
    mutable std::map<int, QuadSpectrum> quadSpectrumTraces;
    // What the panel painters read of the live copy and the analysers.
    const LiveModuleSource& livePaintSource() const noexcept;
    std::map<int, VisualizerView> visualizerStates;
    mutable juce::Image visualizerScratch; // shared by the Visualizers drawn at the lowest render quality
    std::map<int, DisplayAnimation> displayAnimations;
    std::map<int, DrumWaveformCache> drumWaveformCaches;
    DisplayStates displayStates;          // what each kind's display painter keeps per module
    std::map<int, EnvelopeMarker> envelopeMarkers; // the ADSR display's stage marker
    juce::Image displayImage;

    // Visible displays.
    VisibleDisplayTable publishedDisplays{};
    bool displaysShowing = false;

    // Macro-target highlight.
    std::vector<MacroTarget> highlightedMacroTargets;
    std::uint64_t highlightVersion = 0;
    double highlightStartMs = 0.0;
    bool highlightPulsing = false;
    juce::RectangleList<int> macroHighlightArea;

    // Lock marks: (module id, parameter index) -> when the mark of an unlocked control ends.
    std::map<std::pair<int, int>, double> unlockMarks;

    // Selection and focus.
    std::set<int> selection;
    int focusedModuleId = 0;
    int selectedCableIndex = -1;

    // Pointer gesture state that a document change may end.
    int pressState = 0; // 0 while no press is tracked
    bool pressedFromTouch = false;
    int gestureModule = 0;                          // module the current pointer gesture acts on
    std::map<int, juce::Point<float>> movedModules; // start positions of the modules a move drags
    std::optional<Endpoint> cableDragSource;        // a cable is being dragged from this socket
    std::optional<Endpoint> cableDragAnchor;        // the socket where a tap-to-connect started
    bool cableDragLive = false;        // the drag has moved far enough to show a cable
    bool cableDragGestureOpen = false; // the drag opened a document gesture
    bool cancelCableOnRelease = false;
    std::optional<Endpoint> tapConnectSource; // tap-to-connect: the first socket tapped
    std::optional<Cable> movingCable;         // the cable a drag lifted off a socket
    std::optional<Cable> resourcingCable;     // the cable whose source a drag moves
    std::optional<Cable> pickedPlug;          // the cable picked from the picker
    bool insertingModule = false;
    std::optional<Endpoint> hoveredDropSocket;
    int hoveredModule = -1, hoveredSocket = -1, hoveredControl = -1;
    int pressedControl = -1;
    RememberedConnection rememberedConnection;

    // The pointer gesture a press started (PatchCanvasPointer*.cpp).
    PointerGesture gesture;

    // Controls being dragged: (module id, parameter index) -> last value.
    std::map<std::pair<int, int>, float> draggedControls;
    std::function<void (int moduleId, int parameterIndex, float value)> onControlGestureEnded;
    std::optional<float> pendingMacroValue; // a macro-value drag in progress
    std::function<void (float)> onMacroValueDragEnded;

    // The parameter armed for the on-screen keyboard.
    struct ArmedParameter
    {
        int moduleId = 0;
        int parameterIndex = 0;
        std::uint64_t token = 0;
        std::uint64_t documentVersion = 0;
        std::int32_t noteWord = 0;
    };
    std::optional<ArmedParameter> armedParameter;

    // Pads held down, by pointer source index.
    struct HeldPad
    {
        int moduleId = 0;
        int pad = 0;
        std::uint64_t token = 0;
    };
    std::map<int, HeldPad> heldPads;

    // A running puck gesture on a Bounce Pad.
    struct BouncePadHold
    {
        int moduleId = 0;
        std::uint64_t token = 0;
        juce::Point<float> position; // normalised
    };
    std::optional<BouncePadHold> bouncePadGesture;

    int buttonFlash = 0;  // module whose face button shows a press flash
    int valueReadout = 0; // module whose parameter shows a value readout

    // The plug-in panel open over a Host module.
    std::unique_ptr<juce::Component> hostPanel;
    int hostPanelModule = 0;
    std::uint64_t hostPanelToken = 0;

    // The wheel gesture on one control.
    struct WheelGesture
    {
        int module = 0;
        int parameter = -1;
        double deadline = 0.0;
    };
    WheelGesture wheelGesture;

    // Guidance cards.
    int modWheelHintState = 1; // 1 waiting for the mod wheel, 2 hint shown, 3 dismissed
    std::uint32_t lastModWheelCounter = 0;
    Patch starterPatch;
    std::vector<Cable> suggestedCables;
    std::uint64_t suggestionRevision = 0; // the document version the suggestion was made against
    bool suggestionsEnabled = true;
    bool wiringPreviewShown = false;
    bool wiringDismissed = false;
    bool starterPatchOffered = false;

private:
    class PluginFacts : public HostPluginFacts
    {
    public:
        std::pair<int, int> editorSize (const Module& host) const noexcept override;
        bool hasSidechain (const Module& host) const noexcept override;
        std::map<int, std::pair<int, int>> editorSizes;
    };

    // PatchCanvas.cpp
    void installChildCallbacks();
    // The wiring card's counts and label: the starter patch's, else the suggested cables'.
    void showWiringCounts();
    double now() const { return clock(); }
    void publishDisplayTable (const VisibleDisplayTable& table);
    bool isPublishedTableZero() const noexcept;

    // PatchCanvasView.cpp
    // The view that fits `bounds` (patch coordinates) into the area below the toolbox band.
    View fitView (juce::Rectangle<float> bounds, float maximum) const;

    // PatchCanvasDocument.cpp (steps of the change callback)
    void followPickerAcrossChange (const DocumentState& previous);
    void releaseStalePads (const DocumentState& previous);
    void pruneDisplayStates (const DocumentState& previous);
    void updateDrumOutlines (bool onScreenOnly);
    void updateDrumOutline (const Module& drum);
    void updateUnlockMarks (const DocumentState& previous);
    void repaintSnapshotChanges (const DocumentState& previous);
    bool isStillThere (int moduleId, std::uint64_t token, const DocumentState& previous) const;

    // PatchCanvasRepaint.cpp
    void tickMacroHighlight();

    // PatchCanvasInteraction.cpp
    void expireUnlockMarks();

    // PatchCanvasPointer*.cpp: the steps of a press; those returning bool took the press when true.
    bool isPanPress (const juce::MouseEvent&) const;
    bool pickerTakesPresses() const noexcept;
    void startPinch (bool keepPads);
    bool pressLockMark (const juce::MouseEvent&, const Module*);
    bool pressPad (const juce::MouseEvent&, const Module*);
    bool triageTouchPress (const juce::MouseEvent&, const Module*);
    void pressGeneral (const juce::MouseEvent&, int moduleUnderPress);
    std::optional<Endpoint> findPressSocket (juce::Point<float> position, bool touch, std::optional<Endpoint> filter) const;
    void closeCablePicker();
    bool pressCablePicker (const juce::MouseEvent&);
    void pressSocket (const juce::MouseEvent&);
    void pressSocketFromTouch (const juce::MouseEvent&);
    bool pressAwayFromSocketsWhileConnecting (const Module*);
    bool pressCable (const juce::MouseEvent&, const Module*);
    bool pressMoveHandle (const juce::MouseEvent&, const Module*);
    bool pressToolsAndPan (const juce::MouseEvent&, const Module*);
    void startRubberBand (const juce::MouseEvent&, bool fromModifier);
    bool pressFirstFaceGroup (const juce::MouseEvent&, const Module&);
    void pressModule (const juce::MouseEvent&, const Module&);
    bool pressHeaderButtons (const juce::MouseEvent&, const Module&);
    bool pressFaceElement (const juce::MouseEvent&, const Module&);
    void pressXyPad (const juce::MouseEvent&, const Module&);
    bool pressModuleDisplay (const juce::MouseEvent&, const Module&);
    bool pressLevelBars (const juce::MouseEvent&, const Module&);
    void pressControl (const juce::MouseEvent&, const Module&);
    void armTouchedNote (const juce::MouseEvent&);
    void pressGroupOrBackground (const juce::MouseEvent&);

    // PatchCanvasCableLayer.cpp: what one paint of the cables reads, the layer's image cache step (false:
    // draw directly), the picker slots of a paint, and an image placed on the canvas drawn in component
    // coordinates.
    CablePaintContext makeCablePaintContext (juce::Graphics& g, bool pickerOnly);
    bool updateCableLayerImage (const CablePaintContext& context, float pixelScale);
    void updatePickerSlots();
    void drawCanvasImage (juce::Graphics& g, const juce::Image& image, juce::Point<float> topLeft, float pixelsPerUnit);
    // The cable image's pixel under the flow layer's top-left when the layer can start as a copy of it.
    std::optional<juce::Point<int>> cableImageUnderFlowLayer (juce::Rectangle<int> layerArea, juce::Rectangle<int> clip,
                                                              float pixelScale) const;
    // The cables in drawing order: patch order (or the picker's order), the top cable last.
    const std::vector<int>& cableDrawingOrder (const CablePaintContext& context);
    int pickerCableIndex (int entry) const noexcept;
    // PatchCanvasCableFlow.cpp: the device-pixel area of this frame's flow layer, when the dots are dense
    // enough to get one; the dots, directly or into that layer, which starts from `cablesBelow` (the cable
    // image, already lined up with it) or empty; the layer's top-left on the canvas when it is to be
    // composited.
    std::optional<juce::Rectangle<int>> flowLayerArea (float pixelScale, bool useImageCache) const;
    std::optional<juce::Point<float>> drawFlowDots (const CablePaintContext& context, juce::Graphics& g,
                                                    float pixelScale, std::optional<juce::Rectangle<int>> layerArea,
                                                    std::optional<juce::Point<int>> cablesBelow);
    // PatchCanvasDraggedCable.cpp
    float approximateDisplayScale() const;

    // PatchCanvasPaint.cpp
    // The layers of the paint pass that the canvas draws itself.
    class PaintLayers final : public CanvasLayerPainters
    {
    public:
        explicit PaintLayers (PatchCanvas& owner)
            : canvas (owner)
        {
        }
        void layoutCables() override;
        void paintCables (juce::Graphics&, bool useImageCache, bool pickerOnly) override;
        void paintSocketHighlights (juce::Graphics&) override;

    private:
        PatchCanvas& canvas;
    };
    // The lock marks as the padlock badges read them: until when a control's padlock stays shown.
    class UnlockMarkReveals final : public PadlockReveals
    {
    public:
        explicit UnlockMarkReveals (const PatchCanvas& owner)
            : canvas (owner)
        {
        }
        double revealedUntil (std::int32_t moduleId, int control) const noexcept override;
        bool hasAnyReveal (std::int32_t moduleId) const noexcept override;

    private:
        const PatchCanvas& canvas;
    };
    // What one paint reads; valid until the canvas state changes.
    CanvasPaintState makePaintState();
    // The module of the armed value gesture while it still holds, else 0.
    std::int32_t armedGestureModule() const;

    // PatchCanvasLiveFacts.cpp: the painters' view of the live copy.
    class LiveFacts final : public LiveModuleSource
    {
    public:
        explicit LiveFacts (const PatchCanvas& owner)
            : canvas (owner)
        {
        }
        LiveModuleFacts facts (const Module& module) const override;
        const ModulePreviewRecord* record (const Module& module) const override;
        float envelopeMarker (const Module& module) const override;
        void addAnalysisFacts (const Module& module, int renderQuality, DisplayCanvasFacts& facts) const override;

    private:
        const PatchCanvas& canvas;
    };
    LiveFacts liveFacts{*this};

    // PatchCanvasControls.cpp
    // Brings the control painter's view of the pointer, presses, note entry and MIDI learn up to date.
    void updateControlInteraction();

    PluginFacts pluginFacts;
    PanelControlPainter controlPainter; // the panels' controls and faces
    PaintLayers paintLayers{*this};
    UnlockMarkReveals unlockReveals{*this};
    GhostPaintState ghostPaint; // the ghosts' part of the paint state, kept so a paint allocates nothing

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchCanvas)
};

// A face rectangle of `module` grown by 2 on each side and mapped onto the canvas: the highlight of
// the panel element it bounds.
juce::Rectangle<float> highlightBoundsToCanvas (const Module& module, juce::Rectangle<float> area);
// The width of a group frame's resize border on screen.
int groupBorderWidth (float zoom) noexcept;
// Face-coordinate tests of panel elements.
int drumFaceButtonAt (Kind kind, juce::Point<float> local) noexcept;
bool isOnResizeSquare (const Module& module, juce::Point<float> local, const HostPluginFacts* plugins) noexcept;
int choiceOptionAt (Kind kind, int control, int inputs, juce::Point<float> local);
// The Advanced LFO's loop handle under a face point: 0 none, 1 start, 2 end.
int lfoLoopHandleAt (int loopStart, int loopEnd, juce::Point<float> local) noexcept;
// Whether a point lies on a pad's note label (never while the notes are locked).
bool padNoteLabelHit (Kind kind, bool notesLocked, int pad, juce::Point<float> local) noexcept;

// Whether the engine reports the Sample Player as playing; `fallback` while its record is being written
// or is not there.
bool isSamplePlayerPlaying (const PreviewState& preview, int moduleId, std::uint64_t token, bool fallback);

// The spectrum area of the frequency and pitch shifters (module coordinates).
juce::Rectangle<float> shifterSpectrumArea (Kind kind) noexcept;

// Removes, in place and keeping the order of the others, every cable that ends at an input its
// module does not show: Snapshot Switch inputs of free slots, Host sidechain inputs without a
// plug-in that takes one.
void removeCablesToAbsentInputs (DocumentState& state, const HostPluginFacts* plugins);
} // namespace tessivane
