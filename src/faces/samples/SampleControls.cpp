#include "faces/samples/SampleControls.h"

#include "faces/FaceGrid.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
Rect samplePlayerControls (const ControlSlot& slot) noexcept
{
    // The trim controls (and any after them) lie over the sample display.
    return controlInOwnOrder (slot.kind, slot.control, {0, 2, 1}, Rect{26, 85, 396, 110});
}
} // namespace

void addSampleControls (ControlFaceTable& table) noexcept
{
    table[kinds::samplePlayer].place = &samplePlayerControls;
    addSampleControlRules (table);
    addSamplePanelRules (table);
}
} // namespace tessivane
