// The MIDI kinds' control faces: MIDI In's controls for a mono voice and the MIDI Range's keys.

#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/midi/MidiControls.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// Controls 2 and 3 take edits with one voice, or in mono mode.
bool midiInActive (const Module& module, int c, const ControlActivityFacts& facts) noexcept
{
    return !(c == 2 || c == 3) || facts.voiceCount == 1 || module.voiceMode == VoiceMode::mono;
}

// The key controls are drawn as keyboard keys.
FaceRule midiRangeOption (int c) noexcept
{
    if (isWithin (c, 6, 17))
        return FaceRule::no;
    return c == 18 ? FaceRule::yes : FaceRule::general;
}

// The first control just above the socket strip, the others in one column beside it.
std::optional<Rect> midiInWidget (const WidgetSlot& slot) noexcept
{
    const auto c = slot.control;
    if (c == 0)
        return below (alignToPanelBottom (slot.kind, {12.0f, 133.0f, 110.0f, 114.0f}), 26.0f, 24.0f);
    const auto y = c == 1 ? 145.0f : c == 3 ? 207.0f : 269.0f;
    return Rect{136.0f, y, 124.0f, 24.0f};
}

// The keys fill their cells; the mode is a pair of buttons 92 wide.
std::optional<Rect> midiRangeWidget (const WidgetSlot& slot) noexcept
{
    if (isWithin (slot.control, 6, 17))
        return slot.cell;
    if (slot.control == 5)
        return centredBelow (slot.cell, 92.0f, 26.0f, 56.0f);
    return std::nullopt;
}

bool midiRangeUncaptioned (int c) noexcept
{
    return isWithin (c, 6, 18);
}
} // namespace

void addMidiControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::midiIn].active = &midiInActive;
    table[kinds::midiIn].segmented = &controlIs<2>;
    table[kinds::midiRange].segmented = &controlIs<18>;
    table[kinds::midiRange].optionRule = &midiRangeOption;
    table[kinds::midiIn].widget = &midiInWidget;
    table[kinds::midiRange].widget = &midiRangeWidget;
    table[kinds::midiRange].uncaptioned = &midiRangeUncaptioned;
}
} // namespace tessivane
