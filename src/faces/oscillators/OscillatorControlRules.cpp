// The oscillators' control faces: the wave pickers' buttons and the controls the wave choice greys out.

#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/oscillators/OscillatorControls.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// Controls 3 and 4 take edits while the wave (control 0) is choice 3.
bool oscillatorActive (const Module& module, int c, const ControlActivityFacts&) noexcept
{
    return !(c == 3 || c == 4) || roundedFaceParameter (module, 0) == 3;
}

FaceRule noiseOption (int c) noexcept
{
    return c == 0 ? FaceRule::yes : FaceRule::general;
}

FaceRule complexOscillatorOption (int c) noexcept
{
    return c == 6 ? FaceRule::yes : FaceRule::general;
}

// The wave picker (control 5) and the range buttons (control 6).
std::optional<Rect> complexOscillatorWidget (const WidgetSlot& slot) noexcept
{
    if (slot.control == 6)
        return insetBelow (slot.cell, 10.0f, 26.0f, 84.0f);
    if (slot.control == 5)
        return wavePickerArea (slot.cell);
    return std::nullopt;
}

// A wave picker's buttons, two to a row, where the general rules do not place them as options.
std::optional<Rect> wavePickerOptionButton (const WidgetSlot& slot, int picker) noexcept
{
    if (slot.control != picker || slot.isSegmented() || slot.isOption())
        return std::nullopt;
    return wavePickerButton (slot.widget (4, 0), slot.choice);
}

std::optional<Rect> complexOscillatorOptionButton (const WidgetSlot& slot) noexcept
{
    return wavePickerOptionButton (slot, 5);
}

// The wave picker (control 0).
std::optional<Rect> oscillatorWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 0 ? std::optional<Rect> (wavePickerArea (slot.cell)) : std::nullopt;
}

std::optional<Rect> oscillatorOptionButton (const WidgetSlot& slot) noexcept
{
    return wavePickerOptionButton (slot, 0);
}

// The colour picker (control 0).
std::optional<Rect> noiseWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 0 ? std::optional<Rect> (below (slot.cell, 26.0f, 84.0f)) : std::nullopt;
}

bool firstControl (int c) noexcept
{
    return c == 0;
}
} // namespace

void addOscillatorControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::oscillator].active = &oscillatorActive;
    table[kinds::oscillator].button = &controlIs<0>;
    table[kinds::noise].optionRule = &noiseOption;
    table[kinds::noise].button = &controlIs<0>;
    table[kinds::complexOscillator].optionRule = &complexOscillatorOption;
    table[kinds::complexOscillator].button = &controlIs<5>;
    table[kinds::complexOscillator].widget = &complexOscillatorWidget;
    table[kinds::complexOscillator].optionButton = &complexOscillatorOptionButton;
    table[kinds::complexOscillator].captionAbove = &controlIs<5>;
    table[kinds::oscillator].widget = &oscillatorWidget;
    table[kinds::oscillator].optionButton = &oscillatorOptionButton;
    table[kinds::oscillator].captionAbove = &firstControl;
    table[kinds::noise].widget = &noiseWidget;
    table[kinds::noise].captionAbove = &firstControl;
}
} // namespace tessivane
