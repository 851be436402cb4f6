/*
 * Places the controls of MIDI In and MIDI Range, then has the control and panel rules complete the
 * same table.
 */
#include "faces/midi/MidiControls.h"

#include "faces/FaceGrid.h"
#include "faces/KeyboardKeys.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// Control 3 sits between 1 and 2, in rows 62 apart. midiInWidget repeats these rows 26 lower (119
// becomes 145), so both must change together.
Rect midiInControls (const ControlSlot& slot) noexcept
{
    switch (slot.control)
    {
        case 0:
            return alignToPanelBottom (slot.kind, {12, 168, 110, 114});
        case 1:
            return {136, 119, 124, 50};
        case 2:
            return {136, 243, 124, 50};
        case 3:
            return {136, 181, 124, 50};
        // Any other number gets an empty rectangle.
        default:
            return {};
    }
}

Rect midiRangeControls (const ControlSlot& slot) noexcept
{
    const auto control = slot.control;
    // Twelve controls map to keys 0 to 11: control 6 is key 0 and 17 is key 11. The control and
    // panel rules test the same range.
    if (control >= 6 && control <= 17)
        return keyboardKeyBounds (control - 6);
    if (control == 18)
        return {112, 230, 288, 28};
    // Controls 0 to 5, and any above 18, use the ordinary grid.
    return controlGridCellOnPanel (slot.kind, control);
}
} // namespace

void addMidiControls (ControlFaceTable& table) noexcept
{
    table[kinds::midiIn].place = &midiInControls;
    table[kinds::midiRange].place = &midiRangeControls;
    addMidiControlRules (table);
    addMidiPanelRules (table);
}
} // namespace tessivane
