#include "faces/filters/FilterControls.h"

#include "faces/FaceGrid.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
Rect filter3550Controls (const ControlSlot& slot) noexcept
{
    return fixedFaceControl (slot.control, {{40, 61.93f, 200, 216},
                                            {400, 61.93f, 200, 216},
                                            {244, 90, 152, 92},
                                            {272, 156, 96, 80},
                                            {272, 193.93f, 96, 84},
                                            {272, 188, 96, 84}});
}

Rect quadPeakFilterControls (const ControlSlot& slot) noexcept
{
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 3, 4, 5, 2});
}
} // namespace

void addFilterControls (ControlFaceTable& table) noexcept
{
    table[kinds::filter3550].place = &filter3550Controls;
    table[kinds::quadPeakFilter].place = &quadPeakFilterControls;
    addFilterControlRules (table);
}
} // namespace tessivane
