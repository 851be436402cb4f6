/*
 * Places the utilities' controls on their panels and registers each placer in the shared control
 * table. The rectangles here ignore the module's state; the rule functions called at the end add
 * what depends on it, such as hiding, root and panel size.
 */
#include "faces/utility/UtilityControls.h"

#include "faces/FaceGrid.h"
#include "faces/KeyboardKeys.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
Rect quantizerControls (const ControlSlot& slot) noexcept
{
    // Control 6 maps to key 0 and control 17 to key 11, before quantizerBounds shifts them by the
    // root.
    if (slot.control >= 6 && slot.control <= 17)
        return keyboardKeyBounds (slot.control - 6);
    return controlGridCellOnPanel (slot.kind, slot.control);
}

Rect vcaControls (const ControlSlot& slot) noexcept
{
    return fixedFaceControl (slot.control, {{12, 176, 118, 114}, {145, 222, 112, 56}, {145, 182, 112, 28}});
}

Rect slewGlideControls (const ControlSlot& slot) noexcept
{
    // Controls 0 and 1 share one rectangle, which works because slewGlideShown hides control 0.
    return fixedFaceControl (slot.control,
                             {{12, 176, 100, 114}, {12, 176, 100, 114}, {160, 176, 100, 114}, {116, 220, 40, 24}});
}

Rect rectifierControls (const ControlSlot&) noexcept
{
    return {24, 197, 224, 24};
}

Rect bassMonoControls (const ControlSlot&) noexcept
{
    return {12, 54, 248, 114};
}

Rect cvShaperControls (const ControlSlot& slot) noexcept
{
    return fixedFaceControl (slot.control, {{12, 350, 182, 62}, {206, 350, 182, 62}, {}});
}

Rect signalMathControls (const ControlSlot& slot) noexcept
{
    // Controls 1 and 2 both take place 1; signalMathShown shows exactly one of them, depending on
    // the cable into input 1.
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 1});
}
} // namespace

void addUtilityControls (ControlFaceTable& table) noexcept
{
    table[kinds::quantizer].place = &quantizerControls;
    table[kinds::vca].place = &vcaControls;
    table[kinds::slewGlide].place = &slewGlideControls;
    table[kinds::rectifier].place = &rectifierControls;
    table[kinds::bassMono].place = &bassMonoControls;
    table[kinds::cvShaper].place = &cvShaperControls;
    table[kinds::signalMath].place = &signalMathControls;
    addUtilityControlRules (table);
    addUtilityPanelRules (table);
}
} // namespace tessivane
