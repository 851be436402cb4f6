/*
 * Places the envelopes' grid controls through order lists indexed by control number, and registers
 * them with the family's other rules.
 */
#include "faces/envelopes/EnvelopeControls.h"

#include "faces/FaceGrid.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
constexpr auto none = FacePlace::notOnFace;

Rect adsrEnvelopeControls (const ControlSlot& slot) noexcept
{
    // The three unplaced controls, 4 to 6, are those adsrEnvelopeShown hides.
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 2, 3, none, none, none, 4}, none);
}

Rect dahdEnvelopeControls (const ControlSlot& slot) noexcept
{
    // Control 5 comes first, moving 0 to 2 one cell along.
    return controlInOwnOrder (slot.kind, slot.control, {1, 2, 3, none, none, 0}, none);
}
} // namespace

void addEnvelopeControls (ControlFaceTable& table) noexcept
{
    table[kinds::adsrEnvelope].place = &adsrEnvelopeControls;
    table[kinds::dahdEnvelope].place = &dahdEnvelopeControls;
    addEnvelopeControlRules (table);
    addEnvelopeHandleRules (table);
}
} // namespace tessivane
