#pragma once

// The pointer rules of a kind's face: where its face departs from the ordinary panel for the canvas's
// pointer handling (which of its elements a click operates, which controls answer where, what a drag on
// a control does, what a double click resets, what a finger's value bubble shows). A row leaves a rule
// null where its face behaves as every panel does; the canvas asks the rules and names no kind itself.
//
// Everything here runs on the message thread, inside the canvas's mouse handlers and its paint.

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tessivane
{
struct Module;
struct Cable;
class HostPluginFacts;
class PatchDocument;
struct PanelResizeRule; // model/PanelResizeRule.h
struct FacePress;       // ui/displays/FaceGesture.h
struct FacePressResult; // ui/displays/FaceGesture.h

// Where in the canvas's walk over a panel an element is asked for: the header row (asked while the
// panel is minimised or bypassed too), the face before its controls, or the face after its controls
// (elements that a control drawn over them wins against).
enum class FacePass
{
    header,
    face,
    afterControls
};

// What an element hit test looks at. `local` is in the module's face units.
struct FaceElementAsk
{
    const Module& module;
    juce::Point<float> local;
    FacePass pass = FacePass::face;
    const HostPluginFacts* plugins = nullptr;
    bool mpeEnabled = false; // MPE is on for the instance (its enable button is gone then)
};

// What a finger's value bubble over a control shows, where the face departs from the control's label.
struct FaceReadoutAsk
{
    const Module& module;
    int control = -1;
    std::optional<juce::Point<float>> local; // the finger in face units while it is down
    const std::vector<Cable>& cables;
    double sampleRate = 0.0;
};

struct FaceReadout
{
    bool shown = true;                            // false: the control gets no bubble
    std::optional<juce::Rectangle<float>> anchor; // the face rectangle the bubble stands above
    std::optional<float> value;                   // the value shown, when it is not the parameter's
};

// What a double click on the face does beside the ordinary focus and reset of controls.
struct FaceDoubleClick
{
    bool singleClickOnly = false; // the point operates on single clicks only: the double click does nothing
    bool facePart = false;        // the point is a part of the face with its own reset: no focus toggle
    int resets = 0;               // how many of `values` the double click sets, in one undo step
    std::array<std::pair<int, float>, 2> values{};
};

struct FacePointerRules
{
    // The element under the point that a click operates, for the canvas's highlight; nullopt for none.
    using ElementAt = std::optional<juce::Rectangle<float>> (*) (const FaceElementAsk& ask);
    // A control answering at a spot of its own, before the face's controls are asked; -1 for none.
    using ControlAt = int (*) (const Module& module, juce::Point<float> local);
    // The control a press on `control`'s cell operates (a linked set of dials turns one of them).
    using ControlOf = int (*) (const Module& module, int control);
    // A yes or no about one control of the face.
    using ControlTest = bool (*) (int control);
    // The status line a click on a two-way switch shows; null for none.
    using SwitchHint = const char* (*)(int control);
    // A played note may set this note control of the module now (its step is among the live ones).
    using NoteStepLive = bool (*) (const Module& module, int control);
    // The most a control drag may set the control to, at the engine's rate.
    using ValueLimit = float (*) (int control, float value, double sampleRate);
    using Readout = FaceReadout (*) (const FaceReadoutAsk& ask);
    using DoubleClickAt = FaceDoubleClick (*) (const FaceElementAsk& ask);
    // A press on the face's buttons that sit over its socket rows, asked before the sockets (as the
    // row's press is asked after them); `FacePress::socketUnder` tells whether a socket is there too.
    using PressOverSockets = FacePressResult (*) (const FacePress& press);
    // Whether a click on a two-way control ended on it (a key of a keyboard face); nullopt: where the
    // control's dial is.
    using ToggleHit = std::optional<bool> (*) (const Module& module, int control, juce::Point<float> local);
    // The value a click on a two-way control stores (the face may show it otherwise than its value).
    using ToggledValue = float (*) (const Module& module, int control);
    // A button control's option chosen by a click, as the face stores it; false: the option is stored
    // as the control's value.
    using ChooseOption = bool (*) (PatchDocument& document, const Module& module, int control, int option,
                                   double sampleRate);

    ElementAt elementAt = nullptr;
    PressOverSockets pressOverSockets = nullptr;
    ControlAt controlAt = nullptr;
    ControlOf controlOf = nullptr;
    // Controls whose value readout does not also answer on the control's face (the face presses them for
    // themselves); null: every readout does.
    ControlTest readoutOnlyInField = nullptr;
    SwitchHint switchHint = nullptr;
    // The note controls a played note sets (a sequencer's steps); null: none.
    ControlTest noteControl = nullptr;
    NoteStepLive noteStepLive = nullptr;
    // Controls a drag turns the other way (down and left raise them).
    ControlTest reversedDrag = nullptr;
    ValueLimit valueLimit = nullptr;
    ToggleHit toggleHit = nullptr;
    // Null: a click flips the control between 0 and 1.
    ToggledValue toggledValue = nullptr;
    ChooseOption chooseOption = nullptr;
    Readout readout = nullptr;
    DoubleClickAt doubleClick = nullptr;

    // The status line of the face's reset button; null: the sequencers' "step one" message.
    const char* resetMessage = nullptr;
    // The status line of the header's randomise button.
    const char* randomiseMessage = nullptr;
    // The face's own elements answer presses while the module is bypassed.
    bool editableWhileBypassed = false;
    // The header carries a move handle; false: the whole header moves the panel.
    bool moveHandle = true;
    // The corner square resizes the panel to a display size of its own (a text note, a host panel).
    bool resizedToOwnSize = false;
    // A drag on the display moves something on the face (a puck), so a press there is the face's.
    bool displayDragged = false;
    // The corner square resizes a square face in steps of its own, by the document's rule the kind
    // states for its side (null: the corner does not resize it).
    const PanelResizeRule* squareCornerSteps = nullptr;
    // The corner square sizes the panel freely, snapped to the layout grid (a text note).
    bool snappedCornerSize = false;
    // The corner square sizes the panel in whole steps of its grid.
    bool steppedCornerSize = false;
    // The face shows whether the instrument's MPE is on (and offers to switch it on while it is off).
    bool showsMpeState = false;
};
} // namespace tessivane
