#pragma once

#include "catalogue/Kinds.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where each control of a kind's face sits. Most kinds set their controls in the knob grid in
// parameter order (faces/FaceGrid.h); a kind whose face is laid out by hand has a placer in its
// family's folder (faces/<family>/), which sets it in the one table here. The face row's `controls` is
// this placer.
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

// Every kind's placer, by kind: each family sets its own kinds' (faces/<family>/<Family>Controls.h).
using HandPlacedTable = std::array<HandPlacedControls, (std::size_t)kinds::count>;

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
