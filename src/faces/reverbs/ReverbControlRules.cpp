// The reverbs' and resonators' control faces: the Hall Reverb's hold while the engine follows it, the
// Spring Reverb's switch and the resonators' buttons.

#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/reverbs/ReverbControls.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// The hold takes edits while it is switched on, or while the engine reports it holding.
bool hallReverbActive (const Module& module, int c, const ControlActivityFacts& facts) noexcept
{
    if (c != 5 || isFaceSwitchOn (module, 7))
        return true;
    return facts.liveDataCurrent && (facts.liveFlags & 8) != 0 && facts.liveRecordFilled && facts.liveHold > 0.5f;
}

FaceRule springReverbSwitch (int c) noexcept
{
    return c == 0 ? FaceRule::yes : FaceRule::general;
}

FaceRule resonatorOption (int c) noexcept
{
    return c == 6 || c == 7 ? FaceRule::yes : FaceRule::general;
}

// The polarity draws its own column of buttons below the caption.
FaceRule combResonatorOption (int c) noexcept
{
    return c == 3 ? FaceRule::no : FaceRule::general;
}

// The freeze: buttons 92 wide.
std::optional<Rect> diffuserWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 5 ? std::optional<Rect> (centredBelow (slot.cell, 92.0f, 26.0f, 56.0f)) : std::nullopt;
}

// The polarity: two buttons 72 wide.
std::optional<Rect> combResonatorWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 3 ? std::optional<Rect> (centredBelow (slot.cell, 72.0f, 26.0f, 56.0f)) : std::nullopt;
}

std::optional<Rect> combResonatorOptionButton (const WidgetSlot& slot) noexcept
{
    return slot.control == 3 ? stackedOptionButton (slot) : std::nullopt;
}

// The transient and chorus switches fill their cells.
std::optional<Rect> resonatorWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 6 || slot.control == 7 ? std::optional<Rect> (slot.cell) : std::nullopt;
}

bool resonatorUncaptioned (int c) noexcept
{
    return c == 6 || c == 7;
}

std::optional<Rect> springReverbWidget (const WidgetSlot& slot) noexcept
{
    if (slot.control == 6)
        return Rect{232.0f, 386.0f, 16.0f, 16.0f};
    if (slot.control == 0)
        return Rect{slot.cell.getCentreX() - 38.0f, slot.cell.getY() + 36.0f, 76.0f, 24.0f};
    return std::nullopt;
}
} // namespace

void addReverbControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::hallReverb].active = &hallReverbActive;
    table[kinds::springReverb].switchRule = &springReverbSwitch;
    table[kinds::resonator].optionRule = &resonatorOption;
    table[kinds::combResonator].optionRule = &combResonatorOption;
    table[kinds::combResonator].button = &controlIs<3>;
    table[kinds::diffuser].widget = &diffuserWidget;
    table[kinds::combResonator].widget = &combResonatorWidget;
    table[kinds::combResonator].optionButton = &combResonatorOptionButton;
    table[kinds::resonator].widget = &resonatorWidget;
    table[kinds::resonator].uncaptioned = &resonatorUncaptioned;
    table[kinds::springReverb].widget = &springReverbWidget;
}
} // namespace tessivane
