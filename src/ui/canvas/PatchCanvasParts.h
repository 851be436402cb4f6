#pragma once

// What the patch canvas keeps: its gestures and their hosts, the caches, the overlays and inline
// editors, the displays' records and the interaction state. Only the canvas's own files include it;
// tests reach it through their probe (tests/support/PatchCanvasProbe.h).

#include "ui/canvas/PatchCanvas.h"

#include "ui/canvas/ArmedNote.h"
#include "ui/canvas/BrowserDrop.h"
#include "ui/canvas/CableLayer.h"
#include "ui/canvas/CablePicker.h"
#include "ui/canvas/CanvasGuidance.h"
#include "ui/canvas/CanvasModel.h"
#include "ui/canvas/CanvasSettings.h"
#include "ui/canvas/CanvasTickPace.h"
#include "ui/canvas/ControlClick.h"
#include "ui/canvas/ControlDrag.h"
#include "ui/canvas/GestureRouter.h"
#include "ui/canvas/HeldPads.h"
#include "ui/canvas/HelpPanelSlot.h"
#include "ui/canvas/HostPanelSlot.h"
#include "ui/canvas/HostedViewRefresh.h"
#include "ui/canvas/LiveDisplays.h"
#include "ui/canvas/ModuleEditors.h"
#include "ui/canvas/ModulePress.h"
#include "ui/canvas/PanelHits.h"
#include "ui/canvas/PasteMemory.h"
#include "ui/canvas/PendingPress.h"
#include "ui/canvas/PressModifiers.h"
#include "ui/canvas/PressOrigin.h"
#include "ui/canvas/TouchTracker.h"
#include "ui/canvas/ViewController.h"
#include "ui/canvasrender/CanvasRenderer.h"
#include "ui/canvasrender/PanelControls.h"
#include "ui/displays/FaceGesture.h"
#include "ui/macros/SnapshotMorphView.h"

namespace tessivane
{
class PatchCanvas::CableInsertionBadge : public juce::Component
{
public:
    explicit CableInsertionBadge (const PatchCanvas& canvasToRead);
    void paint (juce::Graphics&) override;
    // The second line: how releasing patches the module in, and the module's name.
    static juce::String describePlan (const CableInsertionPlan& plan, Kind kind, int patchLabelStyle);

private:
    const PatchCanvas& canvas;
};

class PatchCanvas::PluginFacts : public HostPluginFacts
{
public:
    std::pair<int, int> editorSize (const Module& host) const noexcept override;
    bool hasSidechain (const Module& host) const noexcept override;
    bool panelFollowsEditor (const Module& host) const noexcept override;
    juce::String pluginName (const Module& host) const override;
    std::map<int, std::pair<int, int>> editorSizes;
};

class PatchCanvas::GuidanceHost final : public GuidanceCanvas
{
public:
    explicit GuidanceHost (PatchCanvas& owner) noexcept
        : canvas (owner)
    {
    }
    GuidanceFacts guidanceFacts() const override;
    void repaintWiringPreview() override;
    void wiringActionPressed() override;

private:
    PatchCanvas& canvas;
};

class PatchCanvas::PaintLayers final : public CanvasLayerPainters
{
public:
    explicit PaintLayers (PatchCanvas& owner)
        : canvas (owner)
    {
    }
    void layoutCables() override;
    void paintCables (juce::Graphics&, CablePaint how) override;
    void paintSocketHighlights (juce::Graphics&) override;
    void paintDragInModule (juce::Graphics&) override;
    void paintSelectionRectangle (juce::Graphics&) override;
    void paintHighlightPulses (juce::Graphics&) override; // PatchCanvasHighlightPulses.cpp
    void paintTouchReadout (juce::Graphics&) override;    // PatchCanvasTouchMarks.cpp
    void paintAutoPatchRings (juce::Graphics&) override;  // PatchCanvasTouchMarks.cpp

private:
    PatchCanvas& canvas;
};

class PatchCanvas::UnlockMarkReveals final : public PadlockReveals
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

class PatchCanvas::FaceHost final : public FaceGestureHost, public ControlDragHost, public ControlClickHost
{
public:
    explicit FaceHost (PatchCanvas& owner) noexcept
        : canvas (owner)
    {
    }
    const Module* moduleNow (int moduleId) const override;
    juce::Point<float> facePoint (const Module& module, juce::Point<float> position) const override;
    float zoom() const override;
    double sampleRate() const override;
    double now() const override;
    PatchDocument& document() override;
    void openUndoStep() override;
    void refresh() override;
    void followEdit() override;
    void repaintFace (const Module& module, juce::Rectangle<float> faceArea) override;
    void showStatus (const juce::String& message) override;
    void showCurveValue (int moduleId, int parameter) override;
    void flashParameter (int moduleId, int parameter) override;
    bool controlLive (const Module& module, int control) const override;
    void holdControl (int control) override;
    void showWavetableBrowser (int moduleId) override;
    void showSnapshots() override;
    void recallSnapshot (int slot, int moduleId, std::uint64_t token) override;
    void selectModule (int moduleId) override;
    void followDocument() override;
    void setCursor (juce::MouseCursor::StandardCursorType cursor) override;
    void seek (int moduleId, float position, std::uint64_t token) override;
    void chooseSample (int moduleId) override;
    void togglePlay (int moduleId, std::uint64_t token) override;
    void excite (int moduleId, int element, float position, std::uint64_t token) override;
    void hit (int moduleId, bool second, std::uint64_t token) override;
    int moduleUnder (juce::Point<float> position) const override;
    bool mpeEnabled() const override;
    void enableMpe() override;
    [[nodiscard]] bool sendModuleGesture (int moduleId, std::uint64_t token, const ModuleGesture& gesture) override;
    // Closes the undo step the gesture opened, once.
    void closeUndoStep() override;
    float panelWidth (const Module& module) const override;
    void showModuleHelp (int moduleId) override;

private:
    PatchCanvas& canvas;
    bool undoOpen = false;
};

struct PatchCanvas::Parts
{
    Parts (PatchCanvas& canvas, PatchDocument& document, PreviewState& preview, juce::File wavetables,
           const CanvasHosts& hosts);

    PatchCanvas& owner;
    std::function<juce::ModifierKeys()> currentModifiers = []
    { return juce::ModifierKeys::getCurrentModifiersRealtime(); };
    juce::Rectangle<int> touchReadoutArea;
    LiveDisplays live;
    std::vector<juce::Rectangle<int>> hoverRepaints;
    FlashedParameter flashedParameter;
    PasteMemory paste;
    std::unique_ptr<juce::AlertWindow> removeAllConfirmation;
    std::unique_ptr<ui::TextEntryDialog> labelDialog;
    juce::TextEditor groupTitleEditor;
    int editingGroupId = 0;
    std::optional<ValueEdit> openValueEdit;
    std::unique_ptr<ParameterValueEditor> valueEditor;
    juce::Rectangle<int> tooltipAnchor;
    std::unique_ptr<velmor::TipsUnderPointer>
        socketTooltip; // makes a SocketTooltip while the pointer is over the canvas
    std::unique_ptr<RadarHost> radarHost;
    std::unique_ptr<PatchRadar> radar;
    juce::File sampleLibraryRoot;
    std::unique_ptr<WavetableMedia> wavetableMedia;
    ModuleEditors<TextModuleEditor> textModuleEditors;
    ModuleEditors<HostEditor> hostEditors;
    HostedViewRefresh hostViews;
    // Made before the parts and overlays built from the canvas.
    Clock clock;
    CanvasModel model; // the copy and its generation, module boxes, selection and locks (ui/canvas/CanvasModel.h)
    CablePicker cablePicker{owner};
    CableInsertionBadge insertionBadge{owner};
    GuidanceHost guidanceHost{owner};
    CanvasGuidance guide;
    bool temporarySelectionTool = false;
    // Macro-target highlight.
    std::vector<MacroTarget> highlightedMacroTargets;
    std::uint64_t highlightVersion = 0;
    double highlightStartMs = 0.0;
    bool highlightPulsing = false;
    juce::RectangleList<int> macroHighlightArea;
    int hoveredModule = -1;
    bool mpeOffShown = false;
    HeldPads padsHeld;
    HostPanelSlot hostPanels;
    HelpPanelSlot help;
    std::unique_ptr<CanvasAddPicker> addPicker;
    juce::File wavetableFolder;
    juce::File savedGroupSampleFolder;
    bool savedGroupInsertReading = false;
    SnapshotMorphView snapshotMorphView{[this] { return clock(); }};
    bool followsSharedPace = false;
    CanvasTickPace tickPace{owner};
    bool helpGhostsShown = false;
    ViewController views;       // zoom, fit, focus and edge scroll (ui/canvas/ViewController.h)
    CableLayer cableLayerState; // the cable layer: layout, pictures, pointer, clock, halo, picker slots, counts
    BrowserDrop drop;           // a kind or a saved group dragged in from the browser
    DocumentMark followedDocument{~std::uint64_t{0}, ~std::uint64_t{0}};
    FaceHost faceHost{owner};
    std::unique_ptr<CableHost> cableHost;
    std::unique_ptr<LayoutHost> layoutHost;
    std::unique_ptr<ViewHost> viewHost;
    std::unique_ptr<BandHost> bandHost;
    std::unique_ptr<CornerHost> cornerHost;
    std::unique_ptr<WheelHost> wheelHost;
    std::unique_ptr<PressHost> pressHost;
    std::unique_ptr<PendingPress> pendingPress;
    GestureRouter gestures;
    TouchTracker touches;
    PressOrigin pressOrigin;
    ModulePress modulePress;
    std::optional<ArmedNote> armedNote;
    // Component pixels: where the running press began and where the pointer was last; the module under
    // the pointer at its last press or move.
    juce::Point<float> pressPosition, lastPointerPosition;
    int moduleUnderPress = 0;
    float zoomAtPress = 1.0f; // the zoom the zoom tool's last press began from
    struct ResetFlash
    {
        int module = 0;
        double until = 0.0;
    } resetFlash; // a reset button lit for a moment after its press
    // What the press found: the press came from a finger, the control a press took.
    bool pressedFromTouch = false;
    int pressedControl = -1;
    // What the canvas answers the painters and the geometry with.
    PluginFacts pluginFacts;
    PanelControlPainter controlPainter; // the panels' controls and faces
    PaintLayers paintLayers{owner};
    UnlockMarkReveals unlockReveals{owner};
    GhostPaintState ghostPaint; // the ghosts' part of the paint state, kept so a paint allocates nothing
    CanvasModuleGestures* moduleGestureHost;
    CanvasEditorCommands* editorCommandHost;
    CanvasHostedViews* hostedViewHost;
    CanvasQuestions* questionHost;
    CanvasDialogs* canvasDialogs;
    // The settings, the toolbox band, the module the picker added last and the paint pass's bookkeeping.
    CanvasSettings userSettings;
    int topInset = 0;
    int topInsetWidth = 0;
    std::int32_t lastAddedModule = 0;
    juce::RectangleList<int> requestedRepaints;
    std::int64_t separatelyPaintedAreas = 0;
    CanvasRenderer renderer;

    // Plays off the pads the fingers let go of.
    void playPadsOff (const std::vector<HeldPads::Pad>& pads);
};
} // namespace tessivane
