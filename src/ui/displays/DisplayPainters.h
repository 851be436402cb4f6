#pragma once

// The contract between the canvas and the kinds' faces: the face row.
//
// One table (`faceRows`, ui/faces/FaceRows.h) gives each kind a `FaceRow`, filled by the kind's family
// (faces/<family>/ui/<Family>FaceRows.cpp). The row is the user interface's counterpart of the processor
// row: the painter that draws the kind's live display into the display area of its panel, the hit test that
// tells which part of the display lies under a point, the maker of the per-module state of a display that
// keeps something between paints (cached paths, an image, a follower of the live values), the live areas
// (which parts of the face a change of the live record repaints), the press that starts the kind's own face
// gesture, the kind's hand-placed controls, its own panel elements around and over the controls, and how
// the canvas builds the panel around the face (`panel`: its form, title and socket band). The canvas never
// names a kind's face itself: its panel
// painter calls `paintModuleDisplay` for a module's display area, its repaint pass asks `liveAreasOf`, its
// pointer handling asks `displayTargetAt` and the row's press, and it keeps the per-module states in a
// `DisplayStates`. Adding a kind's face touches the kind's own face files and its family's rows, nothing
// else.
//
// Everything here runs on the message thread, inside a paint, a timer tick or a mouse handler. A row's
// functions read the module, the canvas's copy of the module's live record and their own state; a
// painter draws only inside the area it is given (the caller clips) and writes nothing but its state.

#include "catalogue/Kinds.h"
#include "catalogue/SocketLabels.h"
#include "ui/displays/FaceHover.h"
#include "ui/displays/FaceLiveRules.h"
#include "ui/displays/FacePanel.h"
#include "ui/displays/FacePointerRules.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace tessivane
{
struct Module;
struct ModulePreviewRecord;
struct SpectrumTrace;
struct QuadSpectrum;
struct VisualizerView;
struct FacePress;       // what a press on a face looks at (ui/displays/FaceGesture.h)
struct FacePressResult; // what the face made of it: nothing, a click, or its own face gesture under way
struct ControlSlot;     // which control of a kind's face, on which instance shape
struct ControlLook;     // how the face draws one control where it departs from the ordinary (ui/displays/ControlLook.h)
struct FaceStreamAsk;   // what a face's streams rule looks at (ui/displays/FaceStreams.h)
struct FaceExtrasPaint; // what a face's own panel elements are drawn from (ui/displays/FaceExtras.h)

// What a kind's display keeps for one module between paints. Made by the row's `makeState` on the
// module's first paint, it lives until the canvas forgets the module.
struct DisplayState
{
    virtual ~DisplayState() = default;
};

// What the canvas knows of one module's display besides its live record: pointer gestures and the
// markers its timer keeps. The defaults are those of a canvas with nothing under way.
struct DisplayCanvasFacts
{
    std::uint32_t heldPads = 0;                 // bit i: pad or button i is held down by the pointer or a touch
    float envelopeMarker = -1.0f;               // the ADSR's stage marker 0..1, -1 for none
    int flashedParameter = -1;                  // the parameter a canvas gesture changed lately, -1 for none
    bool mpeOff = false;                        // an MPE Controls module while MPE is off for the instance
    int pressedControl = -1;                    // the control of this module pressed at mouse-down, -1 for none
    bool socketHovered = false;                 // the pointer is on a socket (no display part is hovered then)
    bool cableDragActive = false;               // a cable is being dragged or tapped to connect
    bool drawingWaveform = false;               // the user draws this Advanced LFO's waveform
    bool granularPanelDrag = false;             // the user drags this Granular Oscillator's play position
    int renderQuality = 1;                      // the canvas's render quality 0..2
    int heldControl = -1;                       // the module's control the user's gesture holds, -1 for none
    bool graphDragged = false;                  // the user's gesture drags on the module's response graph
    int draggedHandle = -1;                     // the equaliser band whose handle the user's gesture drags, -1 for none
    SpectrumTrace* spectrum = nullptr;          // the module's live output spectrum, when the canvas analyses one
    QuadSpectrum* spectra = nullptr;            // the module's input and output spectra (equalisers, shifters)
    const VisualizerView* visualizer = nullptr; // the canvas's analysis of a Visualizer's inputs
    juce::Image* visualizerScratch = nullptr;   // the image all Visualizers share at the lowest render quality
    PatchLabelStyle labelStyle = PatchLabelStyle::notChosen;
};

// What a painter draws from. Coordinates are the module's local panel coordinates.
struct DisplayPaint
{
    juce::Graphics& g;
    const Module& module;
    juce::Rectangle<float> area;       // the module's display rectangle
    juce::Point<float> pointer;        // the pointer over this module, or (-1, -1)
    const ModulePreviewRecord& record; // the module's live record; the empty record when the engine has none
    bool fresh = false;                // the record comes from an engine that runs and published lately
    std::uint64_t connectedInputs = 0; // bit k: input k carries a cable
    double sampleRate = 0.0;           // the engine's rate (0 before it runs)
    DisplayState* state = nullptr;     // the module's state, when the row makes one
    DisplayCanvasFacts canvas{};       // the canvas's gestures and markers for the module

    // The module's state as the type its row's `makeState` made.
    template <typename State>
    State* stateAs() const noexcept
    {
        jassert (state == nullptr || dynamic_cast<State*> (state) != nullptr);
        return static_cast<State*> (state);
    }
};

// What a hit test looks at: a point in the module's local panel coordinates. Some displays lay their
// parts out over the whole panel face, so the point may lie outside `area`.
struct DisplayHit
{
    const Module& module;
    juce::Rectangle<float> area;
    juce::Point<float> point;
    const ModulePreviewRecord& record;
    DisplayState* state = nullptr;
    bool fresh = false;                // as for painting: live values count
    std::uint64_t connectedInputs = 0; // bit k: input k carries a cable
    DisplayCanvasFacts canvas{};       // the gestures under way (a dragged cable turns hover parts off)
};

// What a kind's live areas compare: the record the module's display was last painted from and the
// current one, and what the canvas knows changed between its two ticks. Coordinates are the module's
// local panel coordinates.
struct FaceLiveChange
{
    const Module& module;
    juce::Rectangle<float> area;         // the module's display rectangle, as its painter gets it
    const ModulePreviewRecord& current;  // this tick's record; the empty record when the engine has none
    const ModulePreviewRecord& previous; // the record the display was last painted from
    bool live = false;                   // the current record counts: the engine runs and published lately
    bool wasLive = false;                // the previous record counted
    std::uint32_t connectedInputs = 0;   // bit q: input q carries a cable
    bool sampleRateChanged = false;      // the engine's rate changed since the last tick
    bool spectrumChanged = false;        // the canvas's analysis of the module's signal took a new frame
    bool markerChanged = false;          // the envelope marker the canvas shows for the module moved
    bool transportRunning = false;       // the host's transport runs this tick
    bool wasTransportRunning = false;    // it ran the last tick
    double now = 0.0;                    // the tick's time (milliseconds)
    bool faceHeld = false;               // the user's face gesture holds this module's face: it repaints itself
    bool analysed = false;               // the canvas keeps an analysis of the module's inputs (a Visualizer's)
    double analysisFrameTime = -1.0;     // when that analysis last took a frame (milliseconds)
    float pixelsPerUnit = 1.0f;          // screen pixels per unit of the module's local coordinates
    // The canvas asks only whether the face moved visibly: a moving part that travelled less than half
    // a screen pixel since the display was painted counts as still (`previous` is the record painted).
    bool visibleMovesOnly = false;

    // Whether a moving part that travelled `distance` (local units) since the display was painted
    // moved: by any amount, or by at least half a screen pixel when only visible moves count. A
    // distance that is not a number always counts.
    bool moved (float distance) const noexcept;

    bool liveChanged() const noexcept { return live != wasLive; }
    // The two records are of the same module (both its own, or both the empty record).
    bool sameModule() const noexcept;
    bool patched (int input) const noexcept
    {
        return input >= 0 && input < 32 && ((connectedInputs >> input) & 1u) != 0;
    }
    // Input `input` carries a cable and the value it brings can have changed.
    bool inputMoved (int input) const noexcept;
};

// Where a kind's live areas go: the canvas repaints each area it is given (local panel coordinates).
class FaceLiveAreas
{
public:
    virtual ~FaceLiveAreas() = default;
    virtual void add (juce::Rectangle<float> area) = 0;
    // The face shows the grain snapshots the engine publishes beside the live record: the canvas takes
    // the module's newest one and repaints what it moved (`sampleInputMoved`: the sample position input
    // moved too).
    virtual void followGrains (bool sampleInputMoved) = 0;

    // False: the controls whose inputs carry a moving cable are not repainted after the kind's areas
    // (a face that repaints its controls itself, or shows none of them live).
    bool controlInputs = true;
    // Bit q: input q drives no control the face shows live, whatever its definition says.
    std::uint32_t quietInputs = 0;
};

// How the wheel and a drag turn one control of a face, where they depart from the ordinary.
struct ControlTurn
{
    bool wheelPasses =
        false;             // the wheel leaves the control alone and zooms over it (note keys, step grids, tap levels)
    bool reversed = false; // the wheel and a drag turn the value the other way
};

struct FaceRow
{
    // Draws the kind's display into `paint.area`.
    using Paint = void (*) (const DisplayPaint& paint);
    // The part of the display under the point, in the kind's own numbering (a band, a handle, a key,
    // a pad...); -1 for none.
    using HitTest = int (*) (const DisplayHit& hit);
    // The per-module state of the kind's display.
    using MakeState = std::unique_ptr<DisplayState> (*)();
    // The parts of the face that the change between the two live records repaints.
    using LiveAreas = void (*) (const FaceLiveChange& change, FaceLiveAreas& areas);
    // The kind's answer to a press on its face (ui/displays/FaceGesture.h): not taken (the canvas handles
    // it as any other press), taken as a click, or a face gesture the drag, release and cancel carry on.
    using Press = FacePressResult (*) (const FacePress& press);
    // Where one control of the kind's face sits, by hand; an empty rectangle: not on the face.
    using Controls = juce::Rectangle<float> (*) (const ControlSlot& slot);
    // How the face draws one control where it departs from the ordinary knob, selector and options.
    using ControlLookOf = ControlLook (*) (int control);
    // The streams of live data the face asks the engine for while it is in view (ui/displays/FaceStreams.h).
    using Streams = std::int32_t (*) (const FaceStreamAsk& ask);
    // Draws the kind's own panel elements around or over its controls (buttons, dividers, captions, steps).
    using Extras = void (*) (const FaceExtrasPaint& paint);
    // Draws the kind's icon on its module browser tile, in a 36-unit box from `origin` in `colour` (ARGB).
    using Glyph = void (*) (juce::Graphics& g, juce::uint32 colour, juce::Point<float> origin);

    Paint paint = nullptr;               // null: the display area stays as the panel painter left it
    HitTest hitTest = nullptr;           // null: nothing on the display can be hit
    MakeState makeState = nullptr;       // null: the display keeps nothing between paints
    LiveAreas liveAreas = nullptr;       // null: a live change repaints the whole display area
    Press press = nullptr;               // null: the face takes no press
    Controls controls = nullptr;         // null: the controls sit in the kind's knob grid in parameter order
    ControlLookOf controlLook = nullptr; // null: every control drawn the ordinary way
    Streams streams = nullptr;           // null: the general rule of ui/displays/FaceStreams.h
    // The painter draws its fixed and its moving parts apart when asked (ui/displays/DisplayLayers.h).
    bool drawsInLayers = false;
    // How the wheel and a drag turn one control of the face.
    using TurnOf = ControlTurn (*) (int control);
    TurnOf turn = nullptr; // null: every control turns the ordinary way
    // How the canvas builds the kind's panel around the face (ui/displays/FacePanel.h).
    FacePanel panel{};
    Extras extras = nullptr;       // drawn before the controls; null: none
    Extras overControls = nullptr; // drawn after the controls; null: none
    Glyph glyph = nullptr;         // null: the browser's own glyph tables draw the icon
    // What the canvas's live displays keep and follow for the kind (ui/displays/FaceLiveRules.h).
    FaceLiveRules live{};
    // Where the face departs from the ordinary panel for the pointer (ui/displays/FacePointerRules.h).
    FacePointerRules pointer{};
    // What a press at a point of the face would grab, for the hover cursor (ui/displays/FaceHover.h).
    using HoverAt = FaceHover (*) (const FaceHoverAsk& ask);
    HoverAt hover = nullptr; // null: the face has no parts of its own that a drag grabs
};

// The names the canvas and the tests first knew the row by.
using DisplayPainter = FaceRow;

// Every kind's row, by kind. A kind without a row draws nothing in its display area; a kind outside the
// catalogue (a module from a newer program) takes the table's row for it.
class FaceRowTable
{
public:
    using Rows = std::array<FaceRow, (std::size_t)kinds::count>;

    explicit FaceRowTable (const Rows& tableRows, FaceRow outsideCatalogue = {}) noexcept
        : rows (tableRows)
        , outside (outsideCatalogue)
    {
    }

    const FaceRow& operator[] (Kind kind) const noexcept
    {
        return kind >= 0 && kind < kinds::count ? rows[(std::size_t)kind] : outside;
    }

private:
    Rows rows;
    FaceRow outside;
};

using DisplayPainterTable = FaceRowTable;

// The per-module states of the displays one canvas shows, by module id.
class DisplayStates
{
public:
    // The module's state, made by its kind's row on first use; null when the row makes none. A module
    // whose kind changed gets a state of its new kind.
    DisplayState* stateFor (const DisplayPainterTable& table, const Module& module);

    // Drops the state of a module that left the patch.
    void forget (std::int32_t moduleId) { states.erase (moduleId); }
    void clear() { states.clear(); }

private:
    struct Entry
    {
        Kind kind = 0;
        std::unique_ptr<DisplayState> state;
    };
    std::map<std::int32_t, Entry> states;
};

// Draws the module's display through its kind's row; nothing when the row has no painter or the area
// is empty. The caller has clipped to the area.
void paintModuleDisplay (const DisplayPainterTable& table, const DisplayPaint& paint);

// The part of the module's display under the point (the row's numbering), or -1: nothing there, or a
// kind whose display has nothing to hit.
int displayTargetAt (const DisplayPainterTable& table, const DisplayHit& hit);

// Tells `areas` what the change repaints on the module's face through its kind's row; a kind whose row
// names no live areas repaints its whole display area.
void liveAreasOf (const FaceRowTable& table, const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane
