#pragma once

#include "catalogue/Kinds.h"
#include "model/Cable.h"
#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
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

// A kind's own answer to a question about one of its controls; `general`: the general rule answers.
enum class FaceRule : std::uint8_t
{
    general,
    yes,
    no
};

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

// A kind's answer about one of its controls: yes or no, or yes / no / the general rule.
using ControlQuestion = bool (*) (int control) noexcept;
using ControlRule = FaceRule (*) (int control) noexcept;
// Whether an instance shows a control; `cables` are the patch's.
using ShownRule = bool (*) (const Module& module, const std::vector<Cable>& cables, int control) noexcept;
// Whether an instance's control takes edits.
using ActiveRule = bool (*) (const Module& module, int control, const ControlActivityFacts& facts) noexcept;

// One kind's control face. Every rule is optional: null means the kind follows the general rule
// (canvas/geometry/ControlStates.h says what each question means).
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

// The cell of a kind's first large knob, the rate knob that a tempo-syncable kind shares with its
// division control: control 0's cell of the kind's layout, wherever the layout puts it.
juce::Rectangle<float> knobRowCell (Kind kind) noexcept;
} // namespace tessivane
