/*
 * Turns a sequencer's control number into its rectangle on the panel, with one placer per kind.
 * Control numbers do not follow the layout, so the placers map ranges of them to steps, lanes,
 * keys or grid cells, and give an empty rectangle to a number without a place.
 * addSequencingControls stores the placers first and then lets the rule functions fill the other
 * fields of the same table.
 */
#include "faces/sequencing/SequencingControls.h"

#include "faces/FaceGrid.h"
#include "faces/KeyboardKeys.h"

#include <cmath>
#include <iterator>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

// Eight steps to a row: step 10 is column 2 of row 1, at x 115, y 148.
Rect stepSequencerCell (int step) noexcept
{
    return {12.0f + 51.5f * (float)(step % 8), 100.0f + 48.0f * (float)(step / 8), 47.5f, 43.0f};
}

Rect pinSequencerCounterWindow (int lane) noexcept
{
    return {289.0f + 122.0f * (float)lane, 110.0f, 114.0f, 52.0f};
}

namespace
{
Rect stepSequencerControls (const ControlSlot& slot) noexcept
{
    const auto control = slot.control;
    if (control <= 3)
        return {12.0f + 105.0f * (float)control, 320, 93, 114};
    if (control == 4)
        return {12, 46, 84, 40};
    if (control == 71) // the clock source, Host or Free, right of the Reset button
        return {156, 46, 104, 40};
    if (control == 21)
        return {82.5f, 338, 16, 16};
    // The same rectangle as control 0, so showing both at once would overlay them.
    if (control == 22)
        return {12, 320, 93, 114};

    // Steps 0-7 came first; the later steps' values and gates were appended after them.
    const auto valueStep = control <= 12 ? control - 5 : (control >= 23 && control <= 46 ? control - 23 + 8 : -1);
    // Controls 13 to 20 are the gates of steps 0 to 7, and 47 to 70 those of steps 8 to 31:
    // control 50 is step 11. The value and gate ranges do not overlap, so at most one of the two
    // steps is not -1.
    const auto gateStep =
        control >= 13 && control <= 20 ? control - 13 : (control >= 47 && control <= 70 ? control - 47 + 8 : -1);
    // A step's value fills the lower part of its cell; its gate sits in the cell's top right corner.
    if (valueStep >= 0)
        return stepSequencerCell (valueStep).withTrimmedLeft (2).withTrimmedTop (16).withSize (43.5f, 26);
    if (gateStep >= 0)
        return stepSequencerCell (gateStep).withTrimmedLeft (31.5f).withTrimmedTop (1).withSize (15, 14);
    return {};
}

// The step count is the slot's `parameter1Rounded`.
Rect euclideanControls (const ControlSlot& slot) noexcept
{
    const auto control = slot.control;
    if (control <= 4)
        return {12.0f + 102.0f * (float)control, 461.74f, 72, 114};
    if (control == 5)
        return {12, 46, 84, 40};
    if (control == 6)
        return {72, 479.74f, 16, 16};
    if (control == 7)
        return {12, 461.74f, 72, 114};
    if (control == 40) // the clock source, Host or Free, right of the Reset button
        return {156, 46, 104, 40};

    // Step cells sit on a ring, step 0 at the top, clockwise.
    const auto steps = slot.parameter1Rounded;
    const auto step = control - 8;
    // Steps beyond the current count have no cell, and a count of zero never reaches the division
    // below.
    if (steps <= 0 || step >= steps)
        return {};
    // With 16 steps, step 4 is a quarter turn, which centres its cell at x 410, y 276.
    const auto angle = juce::MathConstants<float>::twoPi * (float)step / (float)steps;
    // At 32 steps the centres are about 31 apart, too close for cells 34 wide.
    const auto small = steps >= 25;
    const auto width = small ? 26.0f : 34.0f;
    const auto height = small ? 16.0f : 20.0f;
    const auto centreX = 252.0f + 158.0f * std::sin (angle);
    // Subtracted because y grows downwards, which puts step 0 at the top.
    const auto centreY = 276.0f - 158.0f * std::cos (angle);
    return {centreX - width / 2.0f, centreY - height / 2.0f, width, height};
}

Rect arpeggiatorControls (const ControlSlot& slot) noexcept
{
    // Indexed by control number, so the order of the entries matters. Entry 10 repeats the place
    // of entry 0.
    static constexpr float table[][4] = {
        {12, 400, 113, 114},  {12, 176, 113, 138}, {137, 400, 113, 114}, {137, 176, 113, 110}, {262, 176, 113, 76},
        {262, 400, 113, 114}, {387, 176, 113, 76}, {12, 350, 488, 32},   {387, 400, 113, 114}, {92.5f, 418, 16, 16},
        {12, 400, 113, 114},  {132, 46, 84, 40},   {276, 46, 104, 40},
    };
    if (slot.control >= (int)std::size (table))
        return {};
    const auto& entry = table[slot.control];
    return {entry[0], entry[1], entry[2], entry[3]};
}

Rect randomNotesControls (const ControlSlot& slot) noexcept
{
    const auto kind = slot.kind;
    const auto control = slot.control;
    // Twelve keys, passed on as 0 to 11.
    if (control >= 7 && control <= 18)
        return keyboardKeyBounds (control - 7);
    switch (control)
    {
        case 19:
            return {112, 230, 288, 28};
        case 20:
            return controlGridCell (kind, 1);
        case 21:
            return {132, 46, 84, 40};
        case 22:
            return controlGridCell (kind, 8);
        case 23:
            return syncToggleBeside (controlGridCell (kind, 0));
        case 24:
            return controlGridCell (kind, 0);
        case 25:
            return {276, 46, 104, 40};
        default:
            // Controls 0 to 5 take these grid cells in turn. Control 6 is not on the face, in line
            // with randomNotesShown.
            return controlInOwnOrder (kind, control, {0, 3, 4, 2, 6, 7}, FacePlace::notOnFace);
    }
}

Rect pinSequencerControls (const ControlSlot& slot) noexcept
{
    const auto control = slot.control;
    if (control <= 3)
        return {64, 177.0f + 48.0f * (float)control, 164, 38};
    if (control == 4)
        return {64, 416, 84, 40};
    if (control == 5)
        return {792, 383.93f, 120, 104};
    if (control <= 69)
    {
        // Sixteen pins to a lane: control 30 is pin 24, the ninth pin of the second lane.
        const auto pin = control - 6;
        return {298.0f + 29.5f * (float)(pin % 16), 182.0f + 48.0f * (float)(pin / 16), 24, 28};
    }
    if (control <= 73)
        return {288.0f + 122.0f * (float)(control - 70), 383.93f, 116, 104};
    if (control <= 77)
        return {234, 185.0f + 48.0f * (float)(control - 74), 42, 22};
    // These lie exactly over controls 0 to 3. The lane's switch, 74 to 77, decides which of the
    // two takes edits, so both places must move together.
    if (control <= 81)
        return {64, 177.0f + 48.0f * (float)(control - 78), 164, 38};
    if (control <= 85)
        return {792, 172.0f + 48.0f * (float)(control - 82), 120, 48};
    return {};
}

Rect patternControls (const ControlSlot& slot) noexcept
{
    const auto kind = slot.kind;
    const auto control = slot.control;
    // Each column ends at y 318, where the step label from patternLabel ends too.
    if (control >= 7 && control <= 22)
        return {20.0f + 34.5f * (float)(control - 7), 106, 31.5f, 212};
    switch (control)
    {
        case 3:
            return {172, 46, 84, 40};
        case 4:
            return {88, 362, 16, 16};
        case 5:
            return controlGridCell (kind, 0);
        case 6:
            return {316, 46, 104, 40};
        case 23:
            return controlGridCell (kind, 3);
        case 24:
            return controlGridCell (kind, 4);
        default:
            return control <= 2 ? controlGridCell (kind, control) : Rect{};
    }
}

Rect clockUtilitiesControls (const ControlSlot& slot) noexcept
{
    // Listed in control order: control 6 is the sync toggle, control 7 goes back to cell 0, and
    // the last two have fixed places outside the grid.
    return controlInOwnOrder (
        slot.kind, slot.control,
        {0, 1, 2, 3, 5, 6, FacePlace::syncToggle, 0, Rect{276, 46, 104, 40}, Rect{132, 46, 84, 40}});
}
} // namespace

void addSequencingControls (ControlFaceTable& table) noexcept
{
    table[kinds::stepSequencer].place = &stepSequencerControls;
    table[kinds::euclideanSequencer].place = &euclideanControls;
    table[kinds::arpeggiator].place = &arpeggiatorControls;
    table[kinds::randomNotes].place = &randomNotesControls;
    table[kinds::vuraradiz].place = &pinSequencerControls;
    table[kinds::pattern].place = &patternControls;
    table[kinds::clockUtilities].place = &clockUtilitiesControls;
    addSequencingControlRules (table);
    addSequencingPanelRules (table);
}
} // namespace tessivane
