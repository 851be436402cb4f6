#pragma once

#include "faces/FaceGrid.h"
#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

// The rectangles drawn and hit inside a control's layout cell: the widget (dial area, value box,
// switch strip or option area), the caption above it, the value label below it, each option button,
// a knob's dial square and the padlock badge. Module coordinates, before the face scale; the layout
// cells themselves come from ControlLayout.h. Pure computations that allocate nothing.
namespace tessivane
{
// The widget rectangle of a control for a kind, a gate-button count and an input count.
juce::Rectangle<float> controlDialGeometry (Kind kind, int control, int buttons, int inputs) noexcept;
// The same for a module instance (the cv-shaper's controls follow its own size).
juce::Rectangle<float> moduleControlDialGeometry (const Module& module, int control) noexcept;

// The caption above a control; empty where the control has none. `mode` is parameter 1 rounded.
juce::Rectangle<float> controlCaptionBounds (Kind kind, int control, int mode, int inputs) noexcept;
juce::Rectangle<float> moduleControlCaptionBounds (const Module& module, int control) noexcept;

// The value label below a control.
juce::Rectangle<float> controlLabelBounds (Kind kind, int control) noexcept;

// The 76 x 20 box centred under a control cell, on its value line: where an ordinary knob's value is
// typed.
juce::Rectangle<float> typedValueBox (juce::Rectangle<float> cell) noexcept;

// The rectangle of option button `option` of a control.
juce::Rectangle<float> controlOptionBounds (Kind kind, int control, int option, int inputs) noexcept;

// The dial square a knob draws inside a layout cell.
juce::Rectangle<float> knobFaceBounds (juce::Rectangle<float> cell) noexcept;

// The 16 x 16 Free/Sync toggle of a tempo-syncable kind, on the top right of its rate knob's dial
// (`knobRowCell`); empty for kinds without a sync parameter and for the Decimator, which shows none.
juce::Rectangle<float> syncToggleBounds (Kind kind) noexcept;

// The padlock badge of a control: a square of at most 14 (9 in cells up to 60 high).
juce::Rectangle<float> controlHitBounds (const Module& module, int control) noexcept;

// True when one of the list's non-empty rectangles overlaps `r` (strictly); false for an empty list or r.
bool anyRectangleIntersects (const juce::Rectangle<int>* list, int count, juce::Rectangle<int> r) noexcept;
} // namespace tessivane
