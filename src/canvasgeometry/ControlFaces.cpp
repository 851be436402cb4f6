/*
 * Answers where a control and its dial lie, on an instance or on the kind's layout, and what a
 * selector prints around its dial. controlBoundsForKind gives the starting rectangle;
 * controlBounds lets the kind's instance rule replace it, and controlFaceBounds grows it for a
 * selector to take in its label boxes. scalePoint places those boxes and the ones from
 * selectorScaleLabelBounds, each at its own radius. Choice texts and their number come from
 * parameterDefinitionForKind, which prefers the kind's own face definition to the catalogue's.
 */
#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "catalogue/KindTraits.h"
#include "faces/ControlValues.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"

#include <cmath>
#include <cstring>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
SelectorScale selectorScaleOf (Kind kind, int control) noexcept
{
    const auto rule = controlFaceOf (kind).selectorScale;
    return rule != nullptr ? rule (control) : SelectorScale{};
}

// The printed texts that differ from the parameter's own choice texts; null where the choice text is
// printed as it is.
const char* printedLabel (Kind kind, int control, int position) noexcept
{
    // Null and an empty text differ: null falls back to the choice text, while an empty text
    // leaves the position blank.
    const auto rule = controlFaceOf (kind).scaleLabel;
    return rule != nullptr ? rule (control, position) : nullptr;
}

bool isAttenuatorScale (Kind kind, int control) noexcept
{
    const auto rule = controlFaceOf (kind).attenuatorScale;
    return rule != nullptr && rule (control);
}

// Looks at the sources in the order instrumentScaleLabel does: attenuator numbers, printed text,
// choice text. The three must agree, or the grown face would not match the labels. Reading the
// text in place avoids building a string for each position.
bool labelHasLineBreak (Kind kind, int control, int position)
{
    if (isAttenuatorScale (kind, control))
        return false;
    if (const auto* printed = printedLabel (kind, control, position))
        return std::strchr (printed, '\n') != nullptr;
    const auto& choices = parameterDefinitionForKind (kind, control).choices;
    return position < choices.size() && choices[position].containsChar ('\n');
}

bool labelIsEmpty (Kind kind, int control, int position)
{
    if (isAttenuatorScale (kind, control))
        return false;
    if (const auto* printed = printedLabel (kind, control, position))
        return *printed == '\0';
    const auto& choices = parameterDefinitionForKind (kind, control).choices;
    return position >= choices.size() || choices[position].isEmpty();
}

// Where position `position` of `positions` lies around a dial centred at `centre`, at `radius`.
juce::Point<float> scalePoint (const SelectorScale& scale, juce::Point<float> centre, float radius, int position,
                               int positions) noexcept
{
    const auto pi = juce::MathConstants<float>::pi;
    // Runs from 0 at the first position to 1 at the last. A single position gets 0, the start of
    // the sweep, and the test avoids dividing by zero.
    const auto u = positions > 1 ? (float)position / (float)(positions - 1) : 0.0f;
    // The angle is measured clockwise from the top. A half turn runs backwards, from the right
    // over the top to the left; the other sweep goes clockwise from -136.8 to 136.8 degrees.
    // Position 2 of 5 has u = 0.5 and so angle 0, straight up, in both.
    const auto angle = scale.halfTurn ? (0.5f - u) * pi : (1.52f * u - 0.76f) * pi;
    auto point = centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius;
    // A negative nudgedPosition means that no label is shifted.
    if (scale.nudgedPosition >= 0 && position == scale.nudgedPosition)
        point.x += 6.0f;
    return point;
}

Rect withScaleLabels (Kind kind, int control, Rect rect)
{
    const auto positions = parameterDefinitionForKind (kind, control).choices.size();
    if (positions <= 0)
        return rect;

    // Taken from the rectangle as it came in. Measuring from the growing face would move the
    // centre with every label added.
    const auto dialCentre = controlDialBounds (kind, control, rect).getCentre();
    const auto scale = selectorScaleOf (kind, control);
    auto face = rect;
    for (int position = 0; position < positions; ++position)
    {
        // A blank position must not widen the face.
        if (labelIsEmpty (kind, control, position))
            continue;
        const auto centre = scalePoint (scale, dialCentre, scale.faceRadius, position, positions);
        const auto height = labelHasLineBreak (kind, control, position) ? 22.0f : scale.lineHeight;
        face = face.getUnion (Rect (scale.labelWidth, height).withCentre (centre));
    }
    return face;
}
} // namespace

Rect controlBounds (const Module& module, int control) noexcept
{
    const auto kind = module.kind;
    const auto rect =
        controlBoundsForKind (kind, control, euclideanStepCount (module), module.buttons, moduleInputCount (module));
    // The rule receives the kind's rectangle to start from, and nullopt keeps it.
    if (const auto rule = controlFaceOf (kind).instanceBounds)
        if (const auto own = rule (module, control, rect))
            return *own;
    return rect;
}

bool controlFillsItsCell (const Module& module, int control) noexcept
{
    const auto fills = controlFaceOf (module.kind).fillsCell;
    return (fills != nullptr && fills (control)) || kindTraits (module.kind).cornerResized;
}

Rect controlArea (const Module& module, int control) noexcept
{
    // The controls that fill their cell lie where the instance puts them, without scale labels.
    if (controlFillsItsCell (module, control))
        return controlBounds (module, control);
    // Starts from the kind's layout, not from controlBounds, so an instanceBounds rule has no
    // effect here on a control that does not fill its cell.
    return controlFaceBounds (module.kind, control, euclideanStepCount (module), module.buttons,
                              moduleInputCount (module));
}

int euclideanStepCount (const Module& module) noexcept
{
    return roundedFaceParameter (module, positions::euclidean::parameter::length);
}

float controlX (const Module& module, int control) noexcept
{
    return controlArea (module, control).getX();
}

Rect controlFaceBounds (Kind kind, int control, int parameter1Rounded, int buttons, int inputCount) noexcept
{
    const auto rect = controlBoundsForKind (kind, control, parameter1Rounded, buttons, inputCount);
    return isInstrumentSelector (kind, control) ? withScaleLabels (kind, control, rect) : rect;
}

Rect controlDialBounds (Kind kind, int control, Rect rect) noexcept
{
    // Asked before the selector test, so a kind can place a selector's dial itself.
    if (const auto rule = controlFaceOf (kind).dialSquare)
        if (const auto own = rule (control, rect))
            return *own;
    // A selector's dial is 64 square, 38 below the top of its rectangle.
    if (isInstrumentSelector (kind, control))
        return {rect.getCentreX() - 32.0f, rect.getY() + 38.0f, 64.0f, 64.0f};
    return knobFaceBounds (rect);
}

Rect controlDialBounds (Kind kind, int control) noexcept
{
    // Assumes a step count of 0, 4 buttons and 2 inputs. controlLabelAnchor takes 32 steps and no
    // inputs, so the two can differ for a kind whose layout depends on these.
    return controlDialBounds (kind, control, controlBoundsForKind (kind, control, 0, 4, 2));
}

Rect controlLabelAnchor (Kind kind, int control) noexcept
{
    return controlDialBounds (kind, control, controlBoundsForKind (kind, control, 32, 4, 0));
}

juce::String instrumentScaleLabel (Kind kind, int control, int position)
{
    // Position 0 prints 0 and position 3 prints -30. The position is not checked against the
    // choices here, unlike below.
    if (isAttenuatorScale (kind, control))
        return juce::String (-10 * position); // printed in 10 dB steps of attenuation
    if (const auto* printed = printedLabel (kind, control, position))
        return printed;
    const auto& choices = parameterDefinitionForKind (kind, control).choices;
    return position >= 0 && position < choices.size() ? choices[position] : juce::String();
}

Rect selectorScaleLabelBounds (Kind kind, int control, int position, int positions)
{
    // The same layout arguments as controlLabelAnchor, so the labels surround the dial square that
    // it answers.
    const auto dial = controlDialBounds (kind, control, controlBoundsForKind (kind, control, 32, 4, 0)).getCentre();
    const auto scale = selectorScaleOf (kind, control);
    // Uses labelRadius, where withScaleLabels uses faceRadius: the printed box and the box that
    // grows the face may lie at different distances. The count passed in must equal the number of
    // choices, or the angles of the two drift apart.
    const auto centre = scalePoint (scale, dial, scale.labelRadius, position, positions);
    const auto height = instrumentScaleLabel (kind, control, position).containsChar ('\n') ? 22.0f : scale.lineHeight;
    return Rect (scale.labelWidth, height).withCentre (centre);
}

const ModuleDefinition& faceDefinitionForKind (Kind kind) noexcept
{
    if (const auto own = controlFaceOf (kind).text.faceDefinition)
        return own();
    return findModuleDefinition (kind, 0, false);
}

bool isFaceDefinitionOwn (Kind kind) noexcept
{
    return controlFaceOf (kind).text.faceDefinition != nullptr;
}

const Parameter& parameterDefinitionForKind (Kind kind, int index) noexcept
{
    // Static because a reference to it is returned and must outlive the call.
    static const Parameter none;
    const auto& definition = faceDefinitionForKind (kind);
    // The negative test has to come before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= (int)definition.parameters.size())
        return none;
    return definition.parameters[(size_t)index];
}
} // namespace tessivane
