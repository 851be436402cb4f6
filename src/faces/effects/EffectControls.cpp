/*
 * Positions the effects' controls on their faces, in module coordinates. Each placer receives a
 * slot and returns a rectangle, either from a per-control order list, from fixed rectangles or
 * from arithmetic on the control number. addEffectControls stores the placers in the shared table
 * by kind, then has the rule functions fill other members of the same entries. Order lists are
 * indexed by control number, so adding or moving a control shifts the meaning of later entries.
 */
#include "faces/effects/EffectControls.h"

#include "faces/FaceGrid.h"

#include <algorithm>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
constexpr auto syncToggle = FacePlace::syncToggle;
} // namespace

Rect tapEchoPanBadgeBounds (int tap) noexcept
{
    // The top, 141, leaves 3 below the 82-high columns that start at 56. With routing off,
    // tapEchoBounds makes the columns 101 high, down to 157, which is also the badges' bottom
    // edge.
    return {20.0f + 29.5f * (float)tap, 141, 26.5f, 16};
}

namespace
{
Rect tapEchoControls (const ControlSlot& slot) noexcept
{
    const auto kind = slot.kind;
    const auto control = slot.control;
    // Sixteen columns with gaps of 3: control 23 starts at 462.5 and ends at 489.
    if (control >= 8 && control <= 23)
        return {20.0f + 29.5f * (float)(control - 8), 56, 26.5f, 82};
    // Each tap's pan flip is the L / R badge below its column.
    if (control >= 26 && control <= 41)
        return tapEchoPanBadgeBounds (control - 26);
    // Controls 3 and 7 trade grid cells.
    switch (control)
    {
        case 3:
            return controlGridCell (kind, 7);
        case 7:
            return controlGridCell (kind, 3);
        case 24:
            return {92.5f, 220, 16, 16};
        case 25:
            return controlGridCell (kind, 0);
        default:
            return controlGridCellOnPanel (kind, control);
    }
}

Rect tapeEchoControls (const ControlSlot& slot) noexcept
{
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 5, 4, syncToggle, 0, 3, 2});
}

Rect cassetteControls (const ControlSlot& slot) noexcept
{
    if (slot.control == 0)
        return {12, 287, 496, 30};
    // Entry 0 is a filler, as control 0 has returned above. Control 5 goes to column 1, pushing 2
    // to 4 along; column 4 ends at 12 + 406.4 + 89.6 = 508, level with the strip's right edge.
    static constexpr int columnOfControl[] = {0, 0, 2, 3, 4, 1};
    const auto column = columnOfControl[std::min (slot.control, 5)];
    return {12.0f + 101.6f * (float)column, 334, 89.6f, 114};
}

Rect diodeControls (const ControlSlot& slot) noexcept
{
    // The middle control is taller because diodeWidget takes 26 off its top, leaving 112 for the
    // options.
    return fixedFaceControl (slot.control, {{12, 104, 112, 114}, {136, 98, 112, 138}, {260, 104, 112, 114}});
}

Rect chorusControls (const ControlSlot& slot) noexcept
{
    // The 236-wide strip covers two 112-wide columns and the 12 between them.
    return fixedFaceControl (
        slot.control,
        {{12, 240, 112, 114}, {12, 192, 236, 34}, {260, 192, 112, 34}, {136, 240, 112, 114}, {260, 240, 112, 114}});
}

Rect waveshaperControls (const ControlSlot& slot) noexcept
{
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 2, 5, 4, 3});
}

Rect phaserControls (const ControlSlot& slot) noexcept
{
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 2, 5, 3, 4, syncToggle, 0});
}

// The Decimator's and the Ring Modulator's faces, which order their controls alike.
Rect clockedEffectControls (const ControlSlot& slot) noexcept
{
    // Control 6 is the sync toggle; decimatorShown hides it on the Decimator, so a change here
    // must suit both kinds.
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 2, 3, 5, 4, syncToggle, 0});
}

Rect flangerControls (const ControlSlot& slot) noexcept
{
    // Controls 4 and 5 share cell 4 without overlapping, because flangerShown hides control 4.
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 2, 5, 4, 4, 6, 3, 8, syncToggle, 0});
}

Rect bbdEchoControls (const ControlSlot& slot) noexcept
{
    // Changing the phaser's order list moves these controls too.
    return phaserControls (slot); // the same knobs in the same cells
}

Rect feedbackDelayControls (const ControlSlot& slot) noexcept
{
    // Controls 0 and 2 share cell 0; feedbackDelayShown shows one of them at a time, by the sync
    // switch.
    return controlInOwnOrder (slot.kind, slot.control, {0, 2, 0, 1}, 0);
}

Rect pitchShifterControls (const ControlSlot& slot) noexcept
{
    return controlInOwnOrder (slot.kind, slot.control, {1, 2, 3, 5, 0, 4});
}

Rect pitchRelayControls (const ControlSlot& slot) noexcept
{
    // Control 6 has its own rectangle in place of a cell number, wide enough for its segmented
    // widget.
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 2, 3, 4, 5, Rect{238, 302, 214, 114}, syncToggle, 0});
}

Rect digitalDelayControls (const ControlSlot& slot) noexcept
{
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, 3, 2, syncToggle, 0});
}
} // namespace

void addEffectControls (ControlFaceTable& table) noexcept
{
    table[kinds::tapEcho].place = &tapEchoControls;
    table[kinds::tapeEcho].place = &tapeEchoControls;
    table[kinds::cassette].place = &cassetteControls;
    table[kinds::diode].place = &diodeControls;
    table[kinds::chorus].place = &chorusControls;
    table[kinds::waveshaper].place = &waveshaperControls;
    table[kinds::phaser].place = &phaserControls;
    table[kinds::decimator].place = &clockedEffectControls;
    table[kinds::ringModulator].place = &clockedEffectControls;
    table[kinds::flanger].place = &flangerControls;
    table[kinds::bbdEcho].place = &bbdEchoControls;
    table[kinds::feedbackDelay].place = &feedbackDelayControls;
    table[kinds::pitchShifter].place = &pitchShifterControls;
    table[kinds::pitchRelay].place = &pitchRelayControls;
    table[kinds::digitalDelay].place = &digitalDelayControls;
    addEffectControlRules (table);
    addEffectPanelRules (table);
}
} // namespace tessivane
