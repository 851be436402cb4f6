#pragma once

#include "catalogue/ModuleDefinition.h"
#include "faces/FaceRules.h"
#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

// What a kind's face says about its controls' values as text: what a control shows, which controls take
// a typed value and where the field opens. Every field is optional: its default is the general rule
// (canvasgeometry/ControlText.h and TypedValues.h say what each question means).
namespace tessivane
{
// A kind's own value text for a control; none: the parameter's own text.
using ValueTextRule = std::optional<juce::String> (*) (int control, float value);
// The value a measuring control shows for the engine's measured one.
using MeasuredValueRule = float (*) (const Module& module, float measured) noexcept;
// The parameter a typed value for a control sets.
using EditedParameterRule = int (*) (const Module& module, int control) noexcept;
// A kind's own typed-value field inside a control's rectangle; none: the general field.
using TypedFieldRule = std::optional<juce::Rectangle<float>> (*) (int control,
                                                                  juce::Rectangle<float> controlRect) noexcept;
// The definition a kind's face is laid out and typed for, where it is not its catalogue entry.
using FaceDefinitionRule = const ModuleDefinition& (*)() noexcept;

// One entry of a choice control's value menu: the value it sets, its text, and a separator above it.
struct ValueMenuChoice
{
    int value = 0;
    juce::String text;
    bool separatorBefore = false;
};
// A kind's own value menu for a control, from the names of the parameter's choices as the panel's
// label style prints them; empty: the choices in their own order.
using ValueMenuRule = std::vector<ValueMenuChoice> (*) (int control, const juce::StringArray& names);

struct ControlTextFace
{
    // The first controls of a measuring instrument show the engine's measured value while it is current,
    // read through `measuredValue` where the kind has one.
    int measuredControls = 0;
    MeasuredValueRule measuredValue = nullptr;
    ControlQuestion showsGeneratorFrequency = nullptr; // a dial reading the signal generator's output frequency
    ControlQuestion gain = nullptr; // a gain in the panel's gain unit (percent or decibels), typed in either
    ValueTextRule valueText = nullptr;
    ControlQuestion rangeFollowsRate = nullptr; // the maximum is two seconds of samples at the engine's rate
    ControlQuestion drawnElsewhere = nullptr;   // drawn by the kind's transport, step, key or tap painters
    ControlQuestion untyped = nullptr;          // set on the face only, never typed
    EditedParameterRule editedParameter = nullptr;
    TypedFieldRule typedField = nullptr;
    FaceDefinitionRule faceDefinition = nullptr;
    ValueMenuRule valueMenu = nullptr;
};
} // namespace tessivane
