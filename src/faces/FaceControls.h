#pragma once

#include "catalogue/Kinds.h"
#include "faces/FaceControlText.h"
#include "faces/FaceEnvelopes.h"
#include "faces/FaceExpansion.h"
#include "faces/FacePanels.h"
#include "faces/FaceRules.h"
#include "model/Cable.h"
#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What a kind's face says about its controls: where each sits, what widget it is drawn as and when it
// shows or takes edits. Most kinds set their controls in the knob grid in parameter order
// (faces/FaceGrid.h) and follow the general rules; a kind whose face departs from them has its rules in
// its family's folder (faces/<family>/), which sets them in its record of the one table here. The face
// row's `controls` is the record's placer.
namespace tessivane
{
// One control of a kind's face, on an instance of a given shape.
struct ControlSlot
{
    Kind kind = 0;
    int control = 0;
    int parameter1Rounded = 0; // the Euclidean sequencer's step count; other faces ignore it
    int buttons = 0;           // the Gate Buttons' button count
    int inputCount = 0;        // the mixers' and the Sequential Switch's inputs
};

// Where the control sits on the face; an empty rectangle: not on the face.
using HandPlacedControls = juce::Rectangle<float> (*) (const ControlSlot& slot);

// The canvas states that make a control active beside its module's own values.
struct ControlActivityFacts
{
    int voiceCount = 1;
    int renderQuality = 1;        // 0, 1 or 2
    bool liveDataCurrent = false; // the engine published module data within the last 250 ms
    std::uint8_t liveFlags = 0;   // the module's live flags (bit 3: its live record is being followed)
    bool liveRecordFilled = false;
    float liveHold = 0.0f; // the hall reverb's live hold state
};

// Whether an instance shows a control; `cables` are the patch's.
using ShownRule = bool (*) (const Module& module, const std::vector<Cable>& cables, int control) noexcept;
// Whether an instance's control takes edits.
using ActiveRule = bool (*) (const Module& module, int control, const ControlActivityFacts& facts) noexcept;
// Whether an instance's control may be held by an armed value gesture.
using ArmRule = bool (*) (const Module& module, int control) noexcept;

// The general answers about a control that a kind's widget rules may ask for (the canvas's control
// states and face geometry, canvasgeometry/ControlStates.h and ControlFaceGeometry.h, fill them).
struct GeneralControlRules
{
    bool (*option) (Kind kind, int control) noexcept = nullptr;
    bool (*segmented) (Kind kind, int control) noexcept = nullptr;
    bool (*switchControl) (Kind kind, int control) noexcept = nullptr;
    bool (*selector) (Kind kind, int control) noexcept = nullptr;
    int (*choices) (Kind kind, int control) noexcept = nullptr;
    juce::Rectangle<float> (*widget) (Kind kind, int control, int buttons, int inputs) noexcept = nullptr;
};

// One control as the widget rules see it: its layout cell (at the Euclidean step count 32, four gate
// buttons and no extra inputs), the instance shape, and the general rules to ask. A label rule reads
// the kind, the control and the cell only.
struct WidgetSlot
{
    Kind kind = 0;
    int control = 0;
    juce::Rectangle<float> cell;
    int buttons = 4;
    int inputs = 0;
    int mode = 0;   // a caption's `mode` (parameter 1 rounded)
    int choice = 0; // an option button's choice
    GeneralControlRules general;

    bool isOption() const noexcept { return general.option (kind, control); }
    bool isSegmented() const noexcept { return general.segmented (kind, control); }
    bool isSwitch() const noexcept { return general.switchControl (kind, control); }
    bool isSelector() const noexcept { return general.selector (kind, control); }
    int choices() const noexcept { return general.choices (kind, control); }
    // The control's widget rectangle for a gate-button count and an input count.
    juce::Rectangle<float> widget (int buttonCount, int inputCount) const noexcept
    {
        return general.widget (kind, control, buttonCount, inputCount);
    }
};
// A kind's own rectangle for the slot; none: the general rule places it.
using WidgetRule = std::optional<juce::Rectangle<float>> (*) (const WidgetSlot& slot) noexcept;
// A kind's own padlock badge of an instance's control in `cell` (the control's rectangle on the instance).
using PadlockRule = std::optional<juce::Rectangle<float>> (*) (const Module& module, int control,
                                                               juce::Rectangle<float> cell) noexcept;
// A rectangle placed on an instance's own control rectangle (a panel that follows its own size).
using InstanceCellRule = juce::Rectangle<float> (*) (juce::Rectangle<float> instanceCell) noexcept;

// How a selector dial prints its scale around the dial: the positions sweep from -0.76 to 0.76 of a
// half turn about the top, or half a turn from the right to the left (`halfTurn`).
struct SelectorScale
{
    float labelRadius = 40.0f; // where each label is printed and pressed
    float faceRadius = 40.0f;  // the radius the control's area reserves for the labels
    float labelWidth = 28.0f;
    float lineHeight = 12.0f; // a label of one line; one of two lines is 22 high
    bool halfTurn = false;
    int nudgedPosition = -1; // a position printed 6 further right; -1: none
};
using SelectorScaleRule = SelectorScale (*) (int control) noexcept;
// A kind's own printed text for a scale position; null: the parameter's choice text.
using ScaleLabelRule = const char* (*)(int control, int position) noexcept;
// A kind's own control rectangle on an instance, from the rectangle its layout gives (`kindRect`).
using InstanceBoundsRule = std::optional<juce::Rectangle<float>> (*) (const Module& module, int control,
                                                                      juce::Rectangle<float> kindRect) noexcept;
// A kind's own dial square inside a control's rectangle.
using DialSquareRule = std::optional<juce::Rectangle<float>> (*) (int control, juce::Rectangle<float> rect) noexcept;

// One kind's control face. Every rule is optional: null means the kind follows the general rule
// (canvasgeometry/ControlStates.h says what each question means).
struct ControlFace
{
    // Where each control sits; null: the knob grid in parameter order.
    HandPlacedControls place = nullptr;
    // The widget a control is drawn and operated as.
    ControlRule switchRule = nullptr;
    ControlRule optionRule = nullptr;
    ControlQuestion segmented = nullptr; // options side by side across the cell
    ControlQuestion button = nullptr;    // buttons beside the option controls
    ControlQuestion selector = nullptr;  // the instruments' rotary selector switches
    // What an instance shows and lets the user edit.
    ShownRule shown = nullptr;
    ActiveRule active = nullptr;
    ArmRule armable = nullptr; // the controls an armed value gesture may hold on an instance
    // A macro's marker on a control the instance hides marks the whole panel (the control stands in for
    // another one in its cell, and the marker would name the wrong one).
    bool markersOnShownControlsOnly = false;
    // The rectangles inside a control's cell (canvasgeometry/ControlFaceGeometry.h says what each is).
    WidgetRule widget = nullptr;
    WidgetRule caption = nullptr;
    ControlQuestion uncaptioned = nullptr;  // the control prints its name on its own face, or carries none
    ControlQuestion captionAbove = nullptr; // a switch whose caption heads its cell, as a dial's does
    WidgetRule label = nullptr;
    WidgetRule optionButton = nullptr;
    PadlockRule padlock = nullptr;
    ControlQuestion dialInSmallCell = nullptr; // a dial whose padlock sits beside it in a cell up to 60 high
    bool padlockBesideOwnDial = false;         // the padlock sits beside the kind's own dial square
    bool hidesSyncToggle = false;              // a tempo-syncable kind that shows no Free/Sync toggle
    // A kind whose controls follow its own panel size places its widgets and captions on the instance.
    InstanceCellRule instanceWidget = nullptr;
    InstanceCellRule instanceCaption = nullptr;
    // Where an instance moves its controls (its own size, a root key, a routing), and the controls that
    // then fill their cell.
    InstanceBoundsRule instanceBounds = nullptr;
    ControlQuestion fillsCell = nullptr;
    // The dial square and a selector's scale.
    DialSquareRule dialSquare = nullptr;
    SelectorScaleRule selectorScale = nullptr;
    ScaleLabelRule scaleLabel = nullptr;
    ControlQuestion attenuatorScale = nullptr; // printed in 10 dB steps of attenuation
    // The values' texts and typing, the panel's fixed elements, the sizes it comes in and its envelope
    // handles.
    ControlTextFace text;
    PanelFace panel;
    ExpansionFace expansion;
    EnvelopeFace envelope;
};

// Every kind's control face, by kind: each family fills its own kinds' (faces/<family>/<Family>Controls.h).
using ControlFaceTable = std::array<ControlFace, (std::size_t)kinds::count>;

// The kind's control face; an empty record (every rule general) for a kind outside the catalogue.
const ControlFace& controlFaceOf (Kind kind) noexcept;

// The kind's hand-placed controls; null for a kind on the grid in parameter order (and for a kind
// outside the catalogue).
HandPlacedControls handPlacedControlsOf (Kind kind) noexcept;

// The control of a parameter for a kind. `parameter1Rounded` is the Euclidean sequencer's step count.
juce::Rectangle<float> controlBoundsForKind (Kind kind, int control, int parameter1Rounded, int buttons,
                                             int inputCount) noexcept;

// The layout cell the face geometry reads: the Euclidean step count 32, four gate buttons, no extra inputs.
juce::Rectangle<float> faceLayoutCell (Kind kind, int control) noexcept;

// The value label below a control: the kind's own, else a box centred on the cell's value line, 76 wide
// (an instrument's as wide as its cell allows, up to 112).
juce::Rectangle<float> faceLabelBounds (Kind kind, int control) noexcept;

// A value label `width` wide, centred on the value line of `cell`.
juce::Rectangle<float> faceLabelOfWidth (juce::Rectangle<float> cell, float width) noexcept;

// The rule the instrument faces engrave under a control's label: as wide as the label, 36 below the
// top of the control's cell.
juce::Rectangle<float> engravedLabelRule (const WidgetSlot& slot) noexcept;

// Option button `slot.choice` of a column of buttons 28 high below the caption, where the general rules
// do not place the control's choices as options or side by side; none otherwise.
[[nodiscard]] std::optional<juce::Rectangle<float>> stackedOptionButton (const WidgetSlot& slot) noexcept;

// The cell of a kind's first large knob, the rate knob that a tempo-syncable kind shares with its
// division control: control 0's cell of the kind's layout, wherever the layout puts it.
juce::Rectangle<float> knobRowCell (Kind kind) noexcept;
} // namespace tessivane
