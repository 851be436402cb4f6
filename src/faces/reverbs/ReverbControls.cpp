/*
 * Places the resonator's and the Spring Reverb's controls, then adds the family's control and
 * panel rules.
 */
#include "faces/reverbs/ReverbControls.h"

#include "faces/FaceGrid.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
Rect resonatorControls (const ControlSlot& slot) noexcept
{
    // Controls 6 and 7 start at x 70 and 202; the order below covers only 0 to 5.
    if (slot.control >= 6)
        return {70.0f + 132.0f * (float)(slot.control - 6), 434, 112, 48};
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 2, 5, 4, 3});
}

Rect springReverbControls (const ControlSlot& slot) noexcept
{
    // The seventh entry equals the rectangle springReverbWidget returns for control 6; change both
    // together.
    return controlInOwnOrder (slot.kind, slot.control, {3, 0, 1, 2, 5, 4, Rect{232, 386, 16, 16}}, 4);
}
} // namespace

void addReverbControls (ControlFaceTable& table) noexcept
{
    table[kinds::resonator].place = &resonatorControls;
    table[kinds::springReverb].place = &springReverbControls;
    addReverbControlRules (table);
    addReverbPanelRules (table);
}
} // namespace tessivane
