/*
 * Installs placers for two oscillator kinds, then the family's other rules. The remaining
 * oscillator kinds get no placer here.
 */
#include "faces/oscillators/OscillatorControls.h"

#include "faces/FaceGrid.h"

#include <algorithm>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
Rect oscillatorControls (const ControlSlot& slot) noexcept
{
    if (slot.control <= 1)
        return controlGridCell (slot.kind, slot.control);
    // Controls 2, 3 and 4 stand at x 12, 109.33 and 206.66; min sends a higher index to the last
    // of these.
    return {12.0f + 97.33f * (float)(std::min (slot.control, 4) - 2), 302, 85.33f, 114};
}

Rect complexOscillatorControls (const ControlSlot& slot) noexcept
{
    return controlInOwnOrder (slot.kind, slot.control, {2, 6, 10, 14, 0, 4, 8, 1, 5, 9, 13, 3});
}
} // namespace

void addOscillatorControls (ControlFaceTable& table) noexcept
{
    table[kinds::oscillator].place = &oscillatorControls;
    table[kinds::complexOscillator].place = &complexOscillatorControls;
    addOscillatorControlRules (table);
}
} // namespace tessivane
