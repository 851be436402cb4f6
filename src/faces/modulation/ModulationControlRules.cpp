// The modulation sources' control faces: the Random's hidden controls and the wave and mode buttons.

#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/modulation/ModulationControls.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// These four are the controls that randomControls marks as not on the face. Showing one of them
// needs a place there as well as a change here.
bool randomShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return !isAnyOf (c, {3, 5, 6, 7});
}

std::optional<Rect> randomWidget (const WidgetSlot& slot) noexcept
{
    // The explicit optional is needed because a plain Rect and nullopt have no common type in a
    // conditional expression. An empty result means this rule places nothing for the control.
    return slot.control == 4 ? std::optional<Rect> (centredBelow (slot.cell, 72.0f, 26.0f, 84.0f)) : std::nullopt;
}

// Handles the same control that the button rule and randomWidget name, so the three must keep the
// same number.
std::optional<Rect> randomOptionButton (const WidgetSlot& slot) noexcept
{
    return slot.control == 4 ? stackedOptionButton (slot) : std::nullopt;
}

// The wave picker (control 2).
std::optional<Rect> lfoWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 2 ? std::optional<Rect> (wavePickerArea (slot.cell)) : std::nullopt;
}

std::optional<Rect> lfoOptionButton (const WidgetSlot& slot) noexcept
{
    // Gives no place when the slot is drawn as segments or as options, so the picker's layout
    // applies only to its own buttons.
    if (slot.control != 2 || slot.isSegmented() || slot.isOption())
        return std::nullopt;
    // The slot's choice selects which of the picker's buttons is placed.
    return wavePickerButton (slot.widget (4, 0), slot.choice);
}

// Only the wave picker has its caption above it.
bool lfoCaptionAbove (int c) noexcept
{
    return c == 2;
}
} // namespace

// Control 2 is a button on the LFO but segmented on the Advanced LFO, so their rules are set apart
// even though the number is the same.
void addModulationControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::random].shown = &randomShown;
    table[kinds::random].button = &controlIs<4>;
    table[kinds::advancedLfo].segmented = &controlIs<2>;
    table[kinds::lfo].button = &controlIs<2>;
    table[kinds::random].widget = &randomWidget;
    table[kinds::random].optionButton = &randomOptionButton;
    table[kinds::lfo].widget = &lfoWidget;
    table[kinds::lfo].optionButton = &lfoOptionButton;
    table[kinds::lfo].captionAbove = &lfoCaptionAbove;
}
} // namespace tessivane
