/*
 * Resolves a control's rectangle for a particular module and the dial and scale labels within it.
 * controlBounds starts from the kind's layout and applies what the instance changes, such as the
 * root note, the routing or a resized panel. controlArea builds on it for controls that fill their
 * cell and otherwise uses controlFaceBounds, which widens a selector's cell until its scale labels
 * fit. The label texts come from printedLabel first and from the parameter's choices second, and
 * the geometry asks the same source because line breaks and empty texts affect the boxes.
 */
#include "canvas/geometry/ControlFaceGeometry.h"
#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/ControlStates.h"
#include "faces/KeyboardKeys.h"
#include "catalogue/Kinds.h"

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
int roundedParameter (const Module& module, int index)
{
    // A value that is not finite gives 0, and the clamp comes before the rounding so that the
    // result fits an int. 2.6 gives 3.
    const auto value = module.parameters[(size_t)index];
    return std::isfinite (value) ? juce::roundToInt (juce::jlimit (-1.0e6f, 1.0e6f, value)) : 0;
}

// Controls that follow a panel's own size move with its right and bottom edges.
Rect followResizedPanel (Rect rect, int control, float widthChange, float heightChange)
{
    // The width change is split between two columns. When a panel grows by 40, control 0 stays at
    // its left edge and control 1 moves 20 right, and both become 20 wider. The height change
    // moves every control down in full.
    const auto moved = rect.translated ((float)control * widthChange / 2.0f, heightChange);
    return moved.withWidth (std::max (0.0f, moved.getWidth() + widthChange / 2.0f));
}

bool isTapLengthControl (const Module& module, int control)
{
    return module.kind == kinds::tapEcho && control >= 8 && control <= 23;
}

bool isQuantizerKey (const Module& module, int control)
{
    return module.kind == kinds::quantizer && control >= 6 && control <= 17;
}

// The printed texts that differ from the parameter's own choice texts; null where the choice text is
// printed as it is.
const char* printedLabel (Kind kind, int control, int position)
{
    static constexpr const char* noiseTypes[] = {"White\nwide",  "White\n20k",      "Pink",
                                                 "Pink\n-10 dB", "Ext.\n-3 dB/oct", "Compr.\nonly"};
    static constexpr const char* averaging[] = {"Off", "3", "10", "30", "100", "300", "1000"};

    // A position outside the table gives an empty text, not null, so callers print nothing and do
    // not fall back to the choice text.
    if (kind == kinds::noiseGenerator1405 && control == 0)
        return position >= 0 && position < (int)std::size (noiseTypes) ? noiseTypes[position] : "";
    // The two noise instruments print their averaging speeds as the number of readings averaged.
    if ((kind == kinds::noiseGenerator1405 && control == positions::noise_generator_1405::parameter::speed) ||
        (kind == kinds::sineRandom1024 && control == positions::sine_random_1024::parameter::speed))
        return position >= 0 && position < (int)std::size (averaging) ? averaging[position] : "";
    // Only this one position is replaced; the others return null and print their choice text.
    if (kind == kinds::sineRandom1024 && control == 1 && position == 5)
        return "Wide\nnoise";
    if (kind == kinds::analyzer2107 && position == 5)
        return "Max.\n45 dB";
    return nullptr;
}

bool isAttenuatorScale (Kind kind, int control)
{
    // The Sine-Random 1024 and the Trio Generator 203 print their attenuator in 10 dB steps.
    return (kind == kinds::sineRandom1024 && control == positions::sine_random_1024::parameter::attenuator) ||
           (kind == kinds::trioGenerator203 && control == positions::generator_203::parameter::attenuator);
}

bool labelHasLineBreak (Kind kind, int control, int position)
{
    // Attenuator labels are numbers made from the position, so they have neither line breaks nor
    // empty places, and the choice texts must not be consulted.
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
    // A position past the last choice counts as empty, so no box is reserved for it.
    return position >= choices.size() || choices[position].isEmpty();
}

// Returns the smallest rectangle that holds both the cell and a box for each label that has text.
// It can therefore start left of or above the cell.
Rect withScaleLabels (Kind kind, int control, Rect rect)
{
    const auto positions = parameterDefinitionForKind (kind, control).choices.size();
    // Without choices there is no scale, and the cell is returned as it is.
    if (positions <= 0)
        return rect;

    const auto dialCentre = controlDialBounds (kind, control, rect).getCentre();
    const auto pi = juce::MathConstants<float>::pi;
    const auto noiseTypes = kind == kinds::noiseGenerator1405 && control == 0;
    const auto radius = noiseTypes ? 44.0f : kind == kinds::trioGenerator203 ? 48.0f : 40.0f;
    const auto labelWidth = noiseTypes                                      ? 52.0f
                            : kind == kinds::sineRandom1024 && control == 1 ? 40.0f
                            : kind == kinds::analyzer2107                   ? 36.0f
                            : kind == kinds::trioGenerator203               ? 23.0f
                                                                            : 28.0f;
    auto face = rect;
    for (int position = 0; position < positions; ++position)
    {
        if (labelIsEmpty (kind, control, position))
            continue;
        // Runs from 0 at the first position to 1 at the last. A single position takes 0, which
        // avoids dividing by zero.
        const auto u = positions > 1 ? (float)position / (float)(positions - 1) : 0.0f;
        // Angles count clockwise from straight up. Most scales run from about -137 to +137
        // degrees, but the Trio's runs the other way, from the right (+90) over the top to the
        // left (-90).
        const auto angle = kind == kinds::trioGenerator203 ? (0.5f - u) * pi : (1.52f * u - 0.76f) * pi;
        auto centre = dialCentre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius;
        // The fifth label of this scale sits 6 further right; selectorScaleLabelBounds makes the
        // same shift.
        if (noiseTypes && position == 4)
            centre.x += 6.0f;
        const auto height = labelHasLineBreak (kind, control, position) ? 22.0f
                            : kind == kinds::trioGenerator203           ? 11.0f
                                                                        : 12.0f;
        face = face.getUnion (Rect (labelWidth, height).withCentre (centre));
    }
    return face;
}
} // namespace

// Gives the control's cell on this instance. The quantizer keys and tap lengths are placed without
// the kind's layout; the other controls start from it, and two resizable kinds are then adjusted.
Rect controlBounds (const Module& module, int control) noexcept
{
    const auto kind = module.kind;
    if (isQuantizerKey (module, control))
    {
        // The controls are scale degrees counted from the root, so the keys they cover move with
        // it: with root 2, control 6 lies on key 2 and control 7 on key 3.
        const auto root = roundedParameter (module, positions::quantizer::parameter::root);
        return keyboardKeyBounds (control - 6 + root);
    }
    if (isTapLengthControl (module, control))
    {
        // Sixteen columns 29.5 apart and 26.5 wide, which leaves a gap of 3. With routing above
        // 0.5 they are 82 high instead of 101.
        const auto height = module.parameters[positions::tap_echo::parameter::routing] > 0.5f ? 82.0f : 101.0f;
        return {20.0f + 29.5f * (float)(control - 8), 56.0f, 26.5f, height};
    }

    const auto inputCount = moduleInputCount (module);
    const auto rect = controlBoundsForKind (kind, control, euclideanStepCount (module), module.buttons, inputCount);
    if (kind == kinds::bouncePad && std::isfinite (module.padSize))
    {
        // The layout is drawn for a pad size of 244, so only the difference is applied: size 304
        // moves the controls down by 60. A size that is not finite leaves the layout alone.
        const auto change = module.padSize - 244.0f;
        return followResizedPanel (rect, control, change, change);
    }
    // An empty rectangle must stay empty. Widening it with the panel would give an area to a
    // control that has none.
    if (kind == kinds::cvShaper && !rect.isEmpty() && std::isfinite (module.shaperWidth) &&
        std::isfinite (module.shaperHeight))
        return followResizedPanel (rect, control, module.shaperWidth - 400.0f, module.shaperHeight - 522.0f);
    return rect;
}

bool controlFillsItsCell (const Module& module, int control) noexcept
{
    return isTapLengthControl (module, control) || isQuantizerKey (module, control) || isCornerResizedKind (module.kind);
}

Rect controlArea (const Module& module, int control) noexcept
{
    // The controls that fill their cell lie where the instance puts them, without scale labels.
    if (controlFillsItsCell (module, control))
        return controlBounds (module, control);
    // These arguments match the ones controlBounds uses, so both start from the same cell.
    return controlFaceBounds (module.kind, control, euclideanStepCount (module), module.buttons,
                              moduleInputCount (module));
}

// Reads this parameter index whatever the module's kind, so the result is a step count for the
// Euclidean only. Other kinds pass it along in the same place, and the module must have a
// parameter at that index.
int euclideanStepCount (const Module& module) noexcept
{
    return roundedParameter (module, positions::euclidean::parameter::length);
}

float controlX (const Module& module, int control) noexcept
{
    return controlArea (module, control).getX();
}

Rect controlFaceBounds (Kind kind, int control, int parameter1Rounded, int buttons, int inputCount) noexcept
{
    const auto rect = controlBoundsForKind (kind, control, parameter1Rounded, buttons, inputCount);
    // Only selectors have a scale around the dial; for other controls the face is the plain cell.
    return isInstrumentSelector (kind, control) ? withScaleLabels (kind, control, rect) : rect;
}

// Returns the dial's square inside the given cell. Single controls with their own size or height
// are tested first, and what is left falls through to knobFaceBounds, which goes by the cell's
// height.
Rect controlDialBounds (Kind kind, int control, Rect rect) noexcept
{
    const auto x = rect.getX();
    const auto y = rect.getY();
    const auto w = rect.getWidth();
    const auto h = rect.getHeight();
    const auto cx = x + w / 2.0f;
    const auto square = [] (float left, float top, float side) { return Rect{left, top, side, side}; };

    if (kind == kinds::vuraradiz)
    {
        if (control == 5)
            return square (cx - 24.0f, y + 24.0f, 48.0f);
        if (control >= 70 && control <= 73)
            return square (cx - 22.0f, y + 26.0f, 44.0f);
        // A 32 square placed 6 from the cell's left edge and centred on its height, which suits a
        // low, wide cell.
        if (control >= 82 && control <= 85)
            return square (x + 6.0f, y + h / 2.0f - 16.0f, 32.0f);
    }
    if (isInstrumentSelector (kind, control))
    {
        // The Trio's dial is 80 wide and the other selectors' 64. Scale labels are placed from the
        // centre of this square, so moving it moves the scale.
        if (kind == kinds::trioGenerator203)
            return square (cx - 40.0f, y + 28.0f, 80.0f);
        return square (cx - 32.0f, y + (kind == kinds::noiseGenerator1405 ? 48.0f : 38.0f), 64.0f);
    }
    if (kind == kinds::filter3550 && control == 2)
        return square (cx - 26.0f, y + 38.0f, 52.0f);
    if (kind == kinds::filter3550 && control == 4)
        return square (cx - 26.0f, y + 10.0f, 52.0f);

    return knobFaceBounds (rect);
}

Rect controlDialBounds (Kind kind, int control) noexcept
{
    // Uses a fixed set of layout arguments because no module is at hand. For a kind whose layout
    // depends on them, pass the cell to the other overload.
    return controlDialBounds (kind, control, controlBoundsForKind (kind, control, 0, 4, 2));
}

Rect controlLabelAnchor (Kind kind, int control) noexcept
{
    return controlDialBounds (kind, control, controlBoundsForKind (kind, control, 32, 4, 0));
}

juce::String instrumentScaleLabel (Kind kind, int control, int position)
{
    // Position 3 prints "-30" and position 0 prints "0".
    if (isAttenuatorScale (kind, control))
        return juce::String (-10 * position); // printed in 10 dB steps of attenuation
    if (const auto* printed = printedLabel (kind, control, position))
        return printed;
    const auto& choices = parameterDefinitionForKind (kind, control).choices;
    // A position outside the choices gives an empty text, negative ones included.
    return position >= 0 && position < choices.size() ? choices[position] : juce::String();
}

// Places the box of one label around the dial; positions is the number of places on the scale. The
// box is centred on its point of the circle, so wider labels grow equally to both sides.
Rect selectorScaleLabelBounds (Kind kind, int control, int position, int positions)
{
    const auto trio = kind == kinds::trioGenerator203;
    const auto noiseTypes = kind == kinds::noiseGenerator1405 && control == 0;
    const auto dial = controlDialBounds (kind, control, controlBoundsForKind (kind, control, 32, 4, 0)).getCentre();
    // With five positions, position 1 gives u = 0.25, which on the Trio is 45 degrees to the right
    // of straight up.
    const auto u = positions > 1 ? (float)position / (float)(positions - 1) : 0.0f;
    const auto pi = juce::MathConstants<float>::pi;
    const auto angle = trio ? (0.5f - u) * pi : (1.52f * u - 0.76f) * pi;
    const auto radius = trio ? 49.0f : noiseTypes ? 43.0f : 40.0f;
    auto centre = dial + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius;
    if (noiseTypes && position == 4)
        centre.x += 6.0f;
    const auto width = trio                                            ? 23.0f
                       : noiseTypes                                    ? 52.0f
                       : kind == kinds::sineRandom1024 && control == 1 ? 40.0f
                       : kind == kinds::analyzer2107                   ? 36.0f
                                                                       : 28.0f;
    // Two-line texts get 22. The height comes from the text that is printed, so a changed label
    // text can change its box.
    const auto height = instrumentScaleLabel (kind, control, position).containsChar ('\n') ? 22.0f
                        : trio                                                             ? 11.0f
                                                                                           : 12.0f;
    return Rect (width, height).withCentre (centre);
}

const Parameter& parameterDefinitionForKind (Kind kind, int index) noexcept
{
    // An index outside the definition gets this shared default entry, so callers can use the
    // reference without testing it first.
    static const Parameter none;
    // The written return type matters: without it the lambda would return a copy of the
    // definition, and the reference returned at the end would point into an object that is gone.
    const auto& definition = [kind]() -> const ModuleDefinition&
    {
        if (kind == kinds::gateButtons)
            return gateButtonsDefinition (8);
        // Channel mixers are looked up with a count of 8, like the gate buttons above, so indexes
        // of the larger forms are found too.
        return findModuleDefinition (kind, isChannelMixerKind (kind) ? 8 : 0, false);
    }();
    if (index < 0 || index >= (int)definition.parameters.size())
        return none;
    return definition.parameters[(size_t)index];
}
} // namespace tessivane
