/*
 * Places the controls of four modulation kinds. The Slope Pair computes its places from the
 * control number, while the other three list theirs for controlInOwnOrder. addModulationControls
 * stores the placers, then adds the control rules to the same table.
 */
#include "faces/modulation/ModulationControls.h"

#include "faces/FaceGrid.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
constexpr auto none = FacePlace::notOnFace;
constexpr auto syncToggle = FacePlace::syncToggle;

Rect slopePairControls (const ControlSlot& slot) noexcept
{
    const auto control = slot.control;
    // Two rows of four. The integer division comes before the cast, so it gives a whole row:
    // control 5 is column 1, row 1, at x 137, y 368.
    if (control <= 7)
        return {12.0f + 125.0f * (float)(control % 4), 242.0f + 126.0f * (float)(control / 4), 113, 114};
    // Controls 8 to 11 take grid cells 0 to 3.
    if (control <= 11)
        return controlGridCell (slot.kind, control - 8);
    // This small square lies inside the rectangle of control 0.
    if (control == 12)
        return {92.5f, 260, 16, 16};
    // The same rectangle as control 0, so the two must move together.
    if (control == 13)
        return {12, 242, 113, 114};
    return controlGridCellOnPanel (slot.kind, control);
}

// Controls 0 and 4 both name place 0.
Rect lfoControls (const ControlSlot& slot) noexcept
{
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 3, syncToggle, 0, 2});
}

// The entries marked none are 3, 5, 6 and 7, the ones randomShown hides. Control 9 names place 0
// again, as control 0 does.
Rect randomControls (const ControlSlot& slot) noexcept
{
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 2, none, 3, none, none, none, syncToggle, 0});
}

Rect advancedLfoControls (const ControlSlot& slot) noexcept
{
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, Rect{436, 246, 112, 24}, syncToggle, 0, 3, 2});
}
} // namespace

void addModulationControls (ControlFaceTable& table) noexcept
{
    table[kinds::slopePair].place = &slopePairControls;
    table[kinds::lfo].place = &lfoControls;
    table[kinds::random].place = &randomControls;
    table[kinds::advancedLfo].place = &advancedLfoControls;
    addModulationControlRules (table);
}
} // namespace tessivane
