/*
 * Places the pads, the gate buttons and the snapshot control, then adds the family's other rules,
 * which fill different members of the same table entries.
 */
#include "faces/performance/PerformanceControls.h"

#include "catalogue/ModuleSize.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
float gateButtonOffset (int buttons)
{
    const auto product = 100.0f * (float)buttons;
    // One button takes the 144 minimum and gets the offset (144 - 100 + 32) / 2 = 38; from two
    // buttons on it stays 16.
    const auto strip = product < 145.0f ? 144.0f : product;
    return (strip - product + 32.0f) / 2.0f;
}

// A pad's note box, in rows of `columns` pads centred on the panel.
Rect pad (const ControlSlot& slot, int columns)
{
    const auto width = (float)moduleSize (slot.kind).first;
    // The 22 centres the 66 wide box in its 110 wide cell. In four columns, control 5 falls in
    // column 1 of row 1, at y 251.
    const auto left = (width - (118.0f * (float)(columns - 1) + 110.0f)) / 2.0f + 22.0f;
    return {left + 118.0f * (float)(slot.control % columns), 133.0f + 118.0f * (float)(slot.control / columns), 66, 25};
}

// One button per slot of the instance's `buttons`; the others are not on the face.
Rect gateButtonControls (const ControlSlot& slot) noexcept
{
    if (slot.control >= slot.buttons)
        return {};
    return {gateButtonOffset (slot.buttons) + 100.0f * (float)slot.control + 2.0f, 156, 96, 32};
}

Rect padsInTwoColumnsControls (const ControlSlot& slot) noexcept
{
    return pad (slot, 2);
}

Rect padsInFourColumnsControls (const ControlSlot& slot) noexcept
{
    return pad (slot, 4);
}

// The slot is ignored, so any control index gets this same rectangle.
Rect snapshotSwitchControls (const ControlSlot&) noexcept
{
    return {306, 50, 110, 114};
}
} // namespace

void addPerformanceControls (ControlFaceTable& table) noexcept
{
    table[kinds::gateButtons].place = &gateButtonControls;
    table[kinds::pads4].place = &padsInTwoColumnsControls;
    table[kinds::pads].place = &padsInFourColumnsControls;
    table[kinds::pads8].place = &padsInFourColumnsControls;
    table[kinds::snapshotSwitch].place = &snapshotSwitchControls;
    addPerformanceControlRules (table);
    addPerformancePanelRules (table);
}
} // namespace tessivane
