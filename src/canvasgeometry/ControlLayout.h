#pragma once

#include "catalogue/ModuleDefinition.h"
#include "faces/FaceControls.h"
#include "faces/FaceGrid.h"
#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

// Where each control and the live display sit on a module's panel, in module coordinates (pixels at
// zoom 1, origin at the panel's top-left, before the face scale). Painters, pointer handling, value
// editors and repaints all read these, so a control is drawn, hit and repainted at one place. The
// knob grid and the kinds' hand-placed controls under it come from the faces (faces/FaceGrid.h,
// faces/FaceControls.h); this adds what an instance changes (tap lengths, resizable panels...).
// A rectangle of zero size means the parameter has no control on the panel. Nothing here allocates.
namespace tessivane
{
// The control of a parameter on a module instance (tap lengths, the quantizer's root, resizable panels).
juce::Rectangle<float> controlBounds (const Module& module, int control) noexcept;

// Controls that fill their whole cell, so their marks frame the cell rather than a dial face: the Tap
// Echo's tap levels, the Quantizer's keys and every control of the corner-resized panels.
bool controlFillsItsCell (const Module& module, int control) noexcept;

// The rectangle a control is drawn in on an instance, scale labels included where a selector has them.
juce::Rectangle<float> controlArea (const Module& module, int control) noexcept;

// The Euclidean sequencer's step count as the kind layouts take it (`parameter1Rounded`): its length
// parameter rounded, 0 where that is not a number. Other kinds' layouts ignore it.
int euclideanStepCount (const Module& module) noexcept;

// The left edge of controlArea.
float controlX (const Module& module, int control) noexcept;

// The control's rectangle grown to hold the scale labels around a selector dial.
juce::Rectangle<float> controlFaceBounds (Kind kind, int control, int parameter1Rounded, int buttons,
                                          int inputCount) noexcept;

// The square in which a control's dial is drawn, from the control's rectangle.
juce::Rectangle<float> controlDialBounds (Kind kind, int control, juce::Rectangle<float> controlRect) noexcept;
juce::Rectangle<float> controlDialBounds (Kind kind, int control) noexcept;
// The knob or dial square of a control on the kind's own layout, where its value readout is anchored.
juce::Rectangle<float> controlLabelAnchor (Kind kind, int control) noexcept;

// The text printed at one position of a selector dial.
juce::String instrumentScaleLabel (Kind kind, int control, int position);

// The box of one scale label of a selector dial, where it is printed and where a press chooses that
// position: around the dial, at the position's angle over the kind's sweep. `positions` is the
// parameter's number of choices.
juce::Rectangle<float> selectorScaleLabelBounds (Kind kind, int control, int position, int positions);

// The definition a kind's face is laid out for: its catalogue entry, or the kind's own (the Gate Buttons'
// and the channel mixers' eight-wide definitions), and whether the kind has its own.
const ModuleDefinition& faceDefinitionForKind (Kind kind) noexcept;
bool isFaceDefinitionOwn (Kind kind) noexcept;

// The parameter a control stands for (gate buttons and mixers: their eight-wide definitions).
// An index outside the definition answers a parameter with no choices.
const Parameter& parameterDefinitionForKind (Kind kind, int index) noexcept;

// A module-coordinate rectangle on the canvas: scaled by the face scale about the panel's origin and
// moved to the module's position.
juce::Rectangle<float> moduleRectToCanvas (Kind kind, juce::Point<float> modulePosition,
                                           juce::Rectangle<float> rect) noexcept;
} // namespace tessivane
