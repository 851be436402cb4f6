/*
 * Gives the rectangle of a control on its module's panel, worked out from the kind, the control
 * index and, for a few kinds, parameter 1, the button count or the input count.
 * controlBoundsForKind asks handPlaced first and turns to gridInOwnOrder only when that has no
 * layout for the kind. An empty rectangle means the control is not on the panel. Several controls
 * may be given the same rectangle; the tests in ControlStates.cpp then tell which of them is shown
 * or active. Nothing is stored, so the same arguments give the same place.
 */
#include "canvas/geometry/ControlLayout.h"
#include "faces/KeyboardKeys.h"
#include "catalogue/Kinds.h"

#include "catalogue/ModuleSize.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// The markers are negative because a Place keeps them in the same int as real cell numbers, which
// start at 0.
constexpr int noControl = -1;
constexpr int syncToggle = -2; // the Free/Sync toggle beside the rate knob in cell 0
constexpr int ownCell = -3;    // the control keeps the grid cell of its own index
constexpr int explicitRect = -4;

// Where a control sits on a kind that reorders its grid: a cell, the sync toggle, nothing or a
// hand-placed rectangle.
struct Place
{
    int cell = ownCell;
    Rect rect;

    // Neither constructor is explicit, so a layout list can mix cell numbers, markers and
    // rectangles, as in {0, 1, Rect{436, 246, 112, 24}, syncToggle}.
    Place (int cellIndex)
        : cell (cellIndex)
    {
    }
    Place (Rect placed)
        : cell (explicitRect)
        , rect (placed)
    {
    }
};

// A grid cell for a control; parameters whose cell would fall below the panel are not on it.
Rect gridControl (Kind kind, int index)
{
    const auto cell = controlGridCell (kind, index);
    // A cell whose bottom edge lies exactly on the panel's edge still counts as being on it.
    return cell.getBottom() <= (float)moduleSize (kind).second ? cell : Rect{};
}

// The toggle starts 24 right of the cell's centre and 18 below its top. For a cell at x 12, y 242
// and 113 wide that gives 12 + 56.5 + 24 = 92.5 and 260, the numbers slopePair writes out for its
// control 12.
Rect syncToggleBeside (Rect cell)
{
    return {cell.getX() + cell.getWidth() / 2.0f + 24.0f, cell.getY() + 18.0f, 16.0f, 16.0f};
}

Rect placeOn (Kind kind, int control, Place place)
{
    switch (place.cell)
    {
        case noControl:
            return {};
        case syncToggle:
            // Measured from cell 0 whichever control asks, so a toggle beside another cell needs a
            // rectangle of its own.
            return syncToggleBeside (controlGridCell (kind, 0));
        case ownCell:
            return gridControl (kind, control);
        case explicitRect:
            return place.rect;
        default:
            return gridControl (kind, place.cell);
    }
}

// Controls listed get their place; later controls get `later`.
Rect remapped (Kind kind, int control, std::initializer_list<Place> places, Place later = ownCell)
{
    // The list is indexed by control, so the control must not be negative; controlBoundsForKind
    // refuses those first. For lfo, control 2 gets cell 3, while control 6 lies past the six
    // entries and falls to `later`, here its own cell.
    if (control < (int)places.size())
        return placeOn (kind, control, *(places.begin() + control));
    return placeOn (kind, control, later);
}

// Entry `control` of a fixed face; higher indices repeat the last entry.
Rect fixedFace (int control, std::initializer_list<Rect> entries)
{
    // The list must not be empty, or the index would be -1. With the three entries of vca, control
    // 5 is cut back to index 2.
    const auto index = std::min (control, (int)entries.size() - 1);
    return *(entries.begin() + index);
}

// Centres the row of buttons, 100 apart, on a strip that is never narrower than 144, with 16 of
// margin at either side. One button gives (144 - 100 + 32) / 2 = 38, two give (200 - 200 + 32) / 2
// = 16.
float gateButtonOffset (int buttons)
{
    const auto product = 100.0f * (float)buttons;
    const auto strip = product < 145.0f ? 144.0f : product;
    return (strip - product + 32.0f) / 2.0f;
}

// A mixer shows at least two channels, even when the instance reports no inputs or just one.
int channelCount (int inputCount)
{
    return std::max (inputCount, 2);
}

// One knob cell per channel for the mixers with one control per channel; controls of channels the
// instance does not have are not on its panel.
Rect singleRowMixer (int control, float channelWidth, int inputCount)
{
    // Eight is the upper limit however many inputs there are. With two inputs control 2 has no
    // place; with four and a width of 96 it starts at 16 + 192 = 208.
    if (control >= 8 || control >= channelCount (inputCount))
        return {};
    return {16.0f + channelWidth * (float)control, 114.0f, channelWidth, 114.0f};
}

// Two knobs per channel (upper and lower row) and a master knob after the last channel.
Rect twoRowMixer (int control, float channelWidth, int inputCount)
{
    const auto channels = channelCount (inputCount);
    // The master knob sits at index 4, in the middle of the channel controls, so it must be taken
    // out before the channel is worked out. Its place moves with the channels: two of width 140
    // put it at 16 + 280 + 12 = 308.
    if (control == 4)
        return {16.0f + channelWidth * (float)channels + 12.0f, 114.0f, 112.0f, 114.0f};
    if (control >= 17)
        return {};
    // Controls 0 to 3 run by row: 0 and 1 are the upper knobs of channels 0 and 1, 2 and 3 the
    // lower ones. From 5 on they run by channel: 5 and 6 are the upper and lower knobs of channel
    // 2, and 16 is the lower knob of channel 7.
    const auto channel = control < 4 ? control % 2 : 2 + (control - 5) / 2;
    const auto lower = control < 4 ? control >= 2 : (control - 5) % 2 == 1;
    if (channel >= channels)
        return {};
    return {16.0f + channelWidth * (float)channel, lower ? 240.0f : 114.0f, channelWidth, 114.0f};
}

Rect cvMixer (int control, int inputCount)
{
    const auto channels = channelCount (inputCount);
    if (control == 2)
        return {};
    if (control == 3)
        return {16.0f + 140.0f * (float)channels + 12.0f, 114.0f, 112.0f, 114.0f};
    // Indices 2 and 3 are already dealt with above, so control 4 becomes channel 2 and control 5
    // channel 3. Without those earlier returns, 2 and 3 would land on channels 0 and 1.
    const auto channel = control < 2 ? control : control - 2;
    if (channel >= channels)
        return {};
    return {16.0f + 140.0f * (float)channel, 114.0f, 140.0f, 114.0f};
}

Rect midiIn (int control)
{
    switch (control)
    {
        case 0:
            return alignToPanelBottom (kinds::midiIn, {12, 168, 110, 114});
        case 1:
            return {136, 119, 124, 50};
        case 2:
            return {136, 243, 124, 50};
        // Control 3 lies between 1 and 2: the tops are 119, 181 and 243, so index order is not the
        // order on the panel.
        case 3:
            return {136, 181, 124, 50};
        default:
            return {};
    }
}

Rect stepSequencer (int control)
{
    if (control <= 3)
        return {12.0f + 105.0f * (float)control, 320, 93, 114};
    if (control == 4)
        return {12, 46, 84, 40};
    if (control == 71) // the clock source, Host or Free, right of the Reset button
        return {156, 46, 104, 40};
    if (control == 21)
        return {82.5f, 338, 16, 16};
    // The same rectangle as control 0, with control 21 as the small toggle beside it.
    if (control == 22)
        return {12, 320, 93, 114};

    // Steps 0-7 came first; the later steps' values and gates were appended after them.
    const auto valueStep = control <= 12 ? control - 5 : (control >= 23 && control <= 46 ? control - 23 + 8 : -1);
    // Both numbers stay -1 unless the control falls in their ranges, so at most one of them is
    // set. Control 12 is the value of step 7 and 23 that of step 8; control 20 is the gate of step
    // 7 and 47 that of step 8.
    const auto gateStep =
        control >= 13 && control <= 20 ? control - 13 : (control >= 47 && control <= 70 ? control - 47 + 8 : -1);
    // A step's value fills the lower part of its cell; its gate sits in the cell's top right corner.
    if (valueStep >= 0)
        return stepSequencerCell (valueStep).withTrimmedLeft (2).withTrimmedTop (16).withSize (43.5f, 26);
    if (gateStep >= 0)
        return stepSequencerCell (gateStep).withTrimmedLeft (31.5f).withTrimmedTop (1).withSize (15, 14);
    return {};
}

Rect euclidean (int control, int steps)
{
    if (control <= 4)
        return {12.0f + 102.0f * (float)control, 461.74f, 72, 114};
    if (control == 5)
        return {12, 46, 84, 40};
    if (control == 6)
        return {72, 479.74f, 16, 16};
    // Lies exactly on control 0; control 6 is the toggle beside the two.
    if (control == 7)
        return {12, 461.74f, 72, 114};
    // Must be tested before the ring, where index 40 would otherwise count as step 32.
    if (control == 40) // the clock source, Host or Free, right of the Reset button
        return {156, 46, 104, 40};

    // Step cells sit on a ring, step 0 at the top, clockwise.
    const auto step = control - 8;
    // Steps beyond the current count have no cell. Refusing a count of 0 also keeps the division
    // below from dividing by zero.
    if (steps <= 0 || step >= steps)
        return {};
    // Sine for x and minus cosine for y start the ring at the top, since y grows downwards. With
    // four steps, step 0 is centred at (252, 118) and step 1 at (410, 276), to the right.
    const auto angle = juce::MathConstants<float>::twoPi * (float)step / (float)steps;
    // With 32 steps, neighbours on the ring are about 31 apart, so near the top cells 34 wide
    // would overlap, while cells 26 wide fit.
    const auto small = steps >= 25;
    const auto width = small ? 26.0f : 34.0f;
    const auto height = small ? 16.0f : 20.0f;
    const auto centreX = 252.0f + 158.0f * std::sin (angle);
    const auto centreY = 276.0f - 158.0f * std::cos (angle);
    return {centreX - width / 2.0f, centreY - height / 2.0f, width, height};
}

Rect tapEcho (int control)
{
    // Sixteen columns, one per tap, 29.5 apart and 26.5 wide, which leaves a gap of 3.
    if (control >= 8 && control <= 23)
        return {20.0f + 29.5f * (float)(control - 8), 56, 26.5f, 82};
    // Each tap's pan flip is the L / R badge below its column.
    if (control >= 26 && control <= 41)
        return tapEchoPanBadgeBounds (control - 26);
    switch (control)
    {
        // Controls 3 and 7 trade grid cells. Control 25 below shares cell 0 with control 0, and 24
        // is the toggle beside them.
        case 3:
            return controlGridCell (kinds::tapEcho, 7);
        case 7:
            return controlGridCell (kinds::tapEcho, 3);
        case 24:
            return {92.5f, 220, 16, 16};
        case 25:
            return controlGridCell (kinds::tapEcho, 0);
        default:
            return gridControl (kinds::tapEcho, control);
    }
}

} // namespace

// Uses the same x and width as the tap's column in tapEcho, so the two must change together. The
// column ends at 56 + 82 = 138, and the badge starts 3 below it. The tap counts from 0 and is not
// checked here.
Rect tapEchoPanBadgeBounds (int tap) noexcept
{
    return {20.0f + 29.5f * (float)tap, 141, 26.5f, 16};
}

namespace
{
Rect slopePair (int control)
{
    // Two rows of four: control 5 is column 1 of row 1, at x 12 + 125 = 137 and y 242 + 126 = 368.
    if (control <= 7)
        return {12.0f + 125.0f * (float)(control % 4), 242.0f + 126.0f * (float)(control / 4), 113, 114};
    // These four come later by index but sit on the first grid cells, so control 8 takes cell 0.
    if (control <= 11)
        return controlGridCell (kinds::slopePair, control - 8);
    if (control == 12)
        return {92.5f, 260, 16, 16};
    // The same rectangle as control 0; the toggle of control 12 stands beside it.
    if (control == 13)
        return {12, 242, 113, 114};
    return gridControl (kinds::slopePair, control);
}

Rect arpeggiator (int control)
{
    // One row per control, as x, y, width and height, so the order of the rows is the order of the
    // parameters. Row 10 repeats row 0, and row 9 is the toggle beside that cell.
    static constexpr float table[][4] = {
        {12, 400, 113, 114},  {12, 176, 113, 138}, {137, 400, 113, 114}, {137, 176, 113, 110}, {262, 176, 113, 76},
        {262, 400, 113, 114}, {387, 176, 113, 76}, {12, 350, 488, 32},   {387, 400, 113, 114}, {92.5f, 418, 16, 16},
        {12, 400, 113, 114},  {132, 46, 84, 40},   {276, 46, 104, 40},
    };
    // Taken from the table's own size, so a row added at the end is reachable without a change
    // here.
    if (control >= (int)std::size (table))
        return {};
    const auto& entry = table[control];
    return {entry[0], entry[1], entry[2], entry[3]};
}

Rect quantizer (int control)
{
    // Twelve controls become keys 0 to 11; the key shapes come from the shared keyboard layout.
    if (control >= 6 && control <= 17)
        return keyboardKeyBounds (control - 6);
    return gridControl (kinds::quantizer, control);
}

Rect midiRange (int control)
{
    if (control >= 6 && control <= 17)
        return keyboardKeyBounds (control - 6);
    if (control == 18)
        return {112, 230, 288, 28};
    return gridControl (kinds::midiRange, control);
}

Rect randomNotes (int control)
{
    // The keys start at 7 here, not at 6 as in quantizer and midiRange, so the offset differs as
    // well.
    if (control >= 7 && control <= 18)
        return keyboardKeyBounds (control - 7);
    switch (control)
    {
        case 19:
            return {112, 230, 288, 28};
        case 20:
            return controlGridCell (kinds::randomNotes, 1);
        case 21:
            return {132, 46, 84, 40};
        case 22:
            return controlGridCell (kinds::randomNotes, 8);
        case 23:
            return syncToggleBeside (controlGridCell (kinds::randomNotes, 0));
        case 24:
            // Shares cell 0 with control 0, and control 23 is the toggle beside them.
            return controlGridCell (kinds::randomNotes, 0);
        case 25:
            return {276, 46, 104, 40};
        default:
            // Reached by controls 0 to 6 and by those past 25. The list moves control 3 to cell 2
            // and control 1 to cell 3; control 6 has no entry and so no place, which agrees with
            // isControlShown.
            return remapped (kinds::randomNotes, control, {0, 3, 4, 2, 6, 7}, noControl);
    }
}

Rect pinSequencer (int control)
{
    // The ranges are tested in rising order, so each test needs only its upper end; moving one out
    // of turn would let it catch controls meant for another.
    if (control <= 3)
        return {64, 177.0f + 48.0f * (float)control, 164, 38};
    if (control == 4)
        return {64, 416, 84, 40};
    if (control == 5)
        return {792, 383.93f, 120, 104};
    if (control <= 69)
    {
        // Four rows of sixteen pins, row by row. Control 25 is pin 19, so column 3 of row 1, at x
        // 298 + 88.5 = 386.5 and y 182 + 48 = 230.
        const auto pin = control - 6;
        return {298.0f + 29.5f * (float)(pin % 16), 182.0f + 48.0f * (float)(pin / 16), 24, 28};
    }
    if (control <= 73)
        return {288.0f + 122.0f * (float)(control - 70), 383.93f, 116, 104};
    if (control <= 77)
        return {234, 185.0f + 48.0f * (float)(control - 74), 42, 22};
    // The same four rectangles as controls 0 to 3; isControlActive uses switches 74 to 77 to tell
    // which of each pair is in use.
    if (control <= 81)
        return {64, 177.0f + 48.0f * (float)(control - 78), 164, 38};
    if (control <= 85)
        return {792, 172.0f + 48.0f * (float)(control - 82), 120, 48};
    return {};
}

Rect pattern (int control)
{
    // Sixteen tall columns, one per step, 34.5 apart with a gap of 3 between them.
    if (control >= 7 && control <= 22)
        return {20.0f + 34.5f * (float)(control - 7), 106, 31.5f, 212};
    switch (control)
    {
        case 3:
            return {172, 46, 84, 40};
        case 4:
            return {88, 362, 16, 16};
        case 5:
            // Shares cell 0 with control 0. Controls 23 and 24 below go to cells 3 and 4, which
            // are free because indices 3 and 4 are placed by hand.
            return controlGridCell (kinds::pattern, 0);
        case 6:
            return {316, 46, 104, 40};
        case 23:
            return controlGridCell (kinds::pattern, 3);
        case 24:
            return controlGridCell (kinds::pattern, 4);
        default:
            return control <= 2 ? controlGridCell (kinds::pattern, control) : Rect{};
    }
}

Rect gateButton (int control, int buttons)
{
    if (control >= buttons)
        return {};
    // Each button takes 96 of its 100 and leaves 2 at either side. With two buttons the offset is
    // 16, so they start at 18 and 118.
    return {gateButtonOffset (buttons) + 100.0f * (float)control + 2.0f, 156, 96, 32};
}

Rect pad (Kind kind, int control)
{
    const auto columns = kind == kinds::pads4 ? 2 : 4;
    const auto width = (float)moduleSize (kind).first;
    // Centres the whole group on the panel: columns 118 apart, the last one 110 wide. The added 22
    // then centres the 66 wide control within its 110, since 22 + 66 + 22 = 110.
    const auto left = (width - (118.0f * (float)(columns - 1) + 110.0f)) / 2.0f + 22.0f;
    return {left + 118.0f * (float)(control % columns), 133.0f + 118.0f * (float)(control / columns), 66, 25};
}

Rect graphicEq (int control)
{
    static constexpr float bandFrequencies[] = {31.5f, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    // The twenty controls are two rows over the same ten bands, so control 13 is the lower box of
    // band 3. Indices past 19 repeat the last box.
    const auto index = std::min (control, 19);
    const auto band = index % 10;
    // Places the bands on a logarithmic scale, 220 to a decade, starting from 20 at x 24. Band 6
    // at 2000 gives 24 + 220 * 2 = 464. Neighbouring bands are an octave or nearly so apart, about
    // 66, which leaves room for boxes 60 wide.
    const auto x = 24.0f + 220.0f * std::log10 (bandFrequencies[band] / 20.0f);
    return index < 10 ? Rect{x, 366, 60, 42} : Rect{x, 414, 60, 20};
}

Rect parametricEq (int control)
{
    const auto index = std::min (control, 15);
    // One small box for each of the four bands, 275 apart. That is the width of a band's group
    // below: three knobs of 82.333 and a gap of 28. The two spacings must stay equal for the boxes
    // to line up.
    if (index >= 12)
        return {154.5f + 275.0f * (float)(index - 12), 386, 28, 26};
    // The whole-number division adds the gap once per finished group of three, so control 3 starts
    // at 16 + 247 + 28 = 291.
    return {16.0f + 82.333f * (float)index + 28.0f * (float)(index / 3), 414, 82.333f, 114};
}

Rect cassette (int control)
{
    if (control == 0)
        return {12, 287, 496, 30};
    // Control 5 is drawn in column 1, between control 1 in column 0 and control 2 in column 2.
    // Entry 0 is only there to keep the indices in step, as control 0 has returned already.
    static constexpr int columnOfControl[] = {0, 0, 2, 3, 4, 1};
    const auto column = columnOfControl[std::min (control, 5)];
    return {12.0f + 101.6f * (float)column, 334, 89.6f, 114};
}

Rect sequentialSwitch (int control, int inputCount)
{
    // The pair moves right by 24 for each input above four: 4 inputs give x 40 and 8 give 136.
    // Counts outside 4 to 16 are placed like the nearest end of that range.
    const auto x = 40.0f + 24.0f * (float)(juce::jlimit (4, 16, inputCount) - 4);
    return control == 0 ? Rect{x, 176, 104, 114} : Rect{x + 120.0f, 176, 312, 114};
}

// Kinds laid out by hand; nullopt for the grid kinds.
std::optional<Rect> handPlaced (Kind kind, int control, int parameter1Rounded, int buttons, int inputCount)
{
    // Each case is one kind's hand-laid face; the grid kinds need no case.
    switch (kind)
    {
        case kinds::midiIn:
            return midiIn (control);
        case kinds::stepSequencer:
            return stepSequencer (control);
        case kinds::euclideanSequencer:
            // For this kind parameter 1 is the number of steps on the ring, so the cells move
            // whenever it changes.
            return euclidean (control, parameter1Rounded);
        case kinds::tapEcho:
            return tapEcho (control);
        case kinds::slopePair:
            return slopePair (control);
        case kinds::arpeggiator:
            return arpeggiator (control);
        case kinds::quantizer:
            return quantizer (control);
        case kinds::midiRange:
            return midiRange (control);
        case kinds::randomNotes:
            return randomNotes (control);
        case kinds::vuraradiz:
            return pinSequencer (control);
        case kinds::pattern:
            return pattern (control);
        case kinds::gateButtons:
            return gateButton (control, buttons);
        case kinds::pads:
        case kinds::pads4:
        case kinds::pads8:
            return pad (kind, control);
        case kinds::mixer:
            // Mixer and stereoMixer differ only in the channel width, as do the two advanced
            // mixers below.
            return singleRowMixer (control, 96.0f, inputCount);
        case kinds::stereoMixer:
            return singleRowMixer (control, 140.0f, inputCount);
        case kinds::advancedMixer:
            return twoRowMixer (control, 140.0f, inputCount);
        case kinds::stereoAdvancedMixer:
            return twoRowMixer (control, 184.0f, inputCount);
        case kinds::cvMixer:
            return cvMixer (control, inputCount);
        case kinds::tenBandEq:
            return graphicEq (control);
        case kinds::fourBandParametricEq:
            return parametricEq (control);
        case kinds::cassette:
            return cassette (control);
        case kinds::sequentialSwitch:
            return sequentialSwitch (control, inputCount);
        case kinds::trioGenerator203:
            return fixedFace (control, {{24, 102, 224, 252},
                                        {260, 100, 100, 152},
                                        {260, 258, 100, 82},
                                        {206, 391.93f, 140, 108},
                                        {38, 384, 140, 136}});
        case kinds::analyzer2107:
            return fixedFace (control, {{116, 220, 280, 320},
                                        {16, 302, 100, 124},
                                        {396, 302, 100, 108},
                                        {16, 439.93f, 100, 108},
                                        {396, 439.93f, 100, 108},
                                        {384, 106, 112, 108}});
        case kinds::filter3550:
            return fixedFace (control, {{40, 61.93f, 200, 216},
                                        {400, 61.93f, 200, 216},
                                        {244, 90, 152, 92},
                                        {272, 156, 96, 80},
                                        {272, 193.93f, 96, 84},
                                        {272, 188, 96, 84}});
        case kinds::scope2:
            return fixedFace (control, {{30, 391.93f, 112, 108},
                                        {170, 391.93f, 112, 108},
                                        {312, 88, 112, 108},
                                        {312, 390, 112, 52},
                                        {328, 314, 104, 48},
                                        {312, 220, 112, 108},
                                        {312, 454, 112, 52}});
        // Entry 4 overlaps entry 3, running from 76 to 148 where the other starts at 104, but
        // isControlShown hides control 4 on this kind.
        case kinds::noiseGenerator1405:
            return fixedFace (control, {{272, 160, 164, 124},
                                        {24, 104, 108, 108},
                                        {144, 160, 128, 124},
                                        {444, 104, 108, 108},
                                        {444, 76, 108, 72}});
        case kinds::sineRandom1024:
            return fixedFace (control, {{116, 236, 280, 320},
                                        {16, 224, 100, 124},
                                        {384, 104, 112, 108},
                                        {396, 473.93f, 100, 108},
                                        {396, 224, 100, 124},
                                        {16, 366, 100, 108},
                                        {396, 350, 100, 124},
                                        {16, 490, 100, 80}});
        case kinds::waveAnalyzer3581a:
            return fixedFace (control, {{580, 76, 188, 108},
                                        {436, 216, 112, 108},
                                        {28, 421.93f, 112, 108},
                                        {548, 232, 100, 84},
                                        {28, 348, 112, 64},
                                        {156, 421.93f, 112, 108},
                                        {284, 421.93f, 112, 108},
                                        {656, 340, 112, 108},
                                        {656, 216, 112, 108},
                                        {436, 340, 112, 108},
                                        {548, 344, 100, 84},
                                        {164, 348, 112, 64},
                                        {436, 460, 100, 64},
                                        {548, 445.93f, 100, 84},
                                        {548, 444, 100, 84}});
        case kinds::lockIn124a:
            return fixedFace (control, {{32, 76, 188, 236},
                                        {640, 347.93f, 124, 108},
                                        {224, 204, 100, 108},
                                        {224, 76, 100, 108},
                                        {70, 347.93f, 112, 108},
                                        {352, 76, 120, 108},
                                        {352, 204, 120, 108},
                                        {352, 347.93f, 120, 108}});
        // Entry 10 repeats entry 0, and entry 9 is the toggle beside it: 386 + 70 + 24 = 480
        // across and 68 + 18 = 86 down.
        case kinds::geigerCounter:
            return fixedFace (control, {{386, 68, 140, 114},
                                        {386, 200, 140, 114},
                                        {358, 330, 196, 70},
                                        {34, 414, 140, 114},
                                        {218, 414, 140, 114},
                                        {402, 414, 140, 114},
                                        alignToPanelBottom (kinds::geigerCounter, {34, 0, 140, 114}),
                                        alignToPanelBottom (kinds::geigerCounter, {218, 0, 140, 114}),
                                        {402, 542, 140, 44},
                                        {480, 86, 16, 16},
                                        {386, 68, 140, 114},
                                        {402, 596, 140, 44}});
        case kinds::vca:
            return fixedFace (control, {{12, 176, 118, 114}, {145, 222, 112, 56}, {145, 182, 112, 28}});
        case kinds::oscillator:
            if (control <= 1)
                return controlGridCell (kind, control);
            // Controls 2 to 4 form a row of three below the grid cells; higher indices repeat the
            // third place.
            return Rect{12.0f + 97.33f * (float)(std::min (control, 4) - 2), 302, 85.33f, 114};
        case kinds::slewGlide:
            return fixedFace (control,
                              {{12, 176, 100, 114}, {12, 176, 100, 114}, {160, 176, 100, 114}, {116, 220, 40, 24}});
        case kinds::sidechainInput:
            // The control index plays no part here, so whichever one is asked for gets this
            // rectangle. The rectifier, bassMono and snapshotSwitch cases work the same way.
            return Rect{77, 121, 118, 114};
        case kinds::diode:
            return fixedFace (control, {{12, 104, 112, 114}, {136, 98, 112, 138}, {260, 104, 112, 114}});
        case kinds::chorus:
            return fixedFace (control, {{12, 240, 112, 114},
                                        {12, 192, 236, 34},
                                        {260, 192, 112, 34},
                                        {136, 240, 112, 114},
                                        {260, 240, 112, 114}});
        case kinds::audioMultiOut:
            return fixedFace (control, {{256, 144, 112, 114}, {400, 144, 112, 114}});
        case kinds::rectifier:
            return Rect{24, 197, 224, 24};
        case kinds::bassMono:
            return Rect{12, 54, 248, 114};
        case kinds::snapshotSwitch:
            return Rect{306, 50, 110, 114};
        case kinds::cvShaper:
            // The empty last entry also answers for higher indices, so only controls 0 and 1 are
            // on the panel.
            return fixedFace (control, {{12, 350, 182, 62}, {206, 350, 182, 62}, {}});
        default:
            return std::nullopt;
    }
}

// Kinds on the knob grid whose controls are not in parameter order.
Rect gridInOwnOrder (Kind kind, int control)
{
    // Each case is one grid kind whose controls sit in its own order, not the catalogue's.
    switch (kind)
    {
        case kinds::adsrEnvelope:
            return remapped (kind, control, {0, 1, 2, 3, noControl, noControl, noControl, 4}, noControl);
        case kinds::lfo:
            return remapped (kind, control, {0, 1, 3, syncToggle, 0, 2});
        case kinds::tapeEcho:
            return remapped (kind, control, {0, 1, 5, 4, syncToggle, 0, 3, 2});
        case kinds::samplePlayer:
            // Controls from 3 on all fall to the one wide rectangle, but isControlShown shows only
            // 0 to 2.
            return remapped (kind, control, {0, 2, 1}, Rect{26, 85, 396, 110});
        case kinds::quadPeakFilter:
            return remapped (kind, control, {0, 1, 3, 4, 5, 2});
        case kinds::waveshaper:
            return remapped (kind, control, {0, 1, 2, 5, 4, 3});
        case kinds::phaser:
            return remapped (kind, control, {0, 1, 2, 5, 3, 4, syncToggle, 0});
        case kinds::random:
            return remapped (kind, control, {0, 1, 2, noControl, 3, noControl, noControl, noControl, syncToggle, 0});
        case kinds::advancedLfo:
            return remapped (kind, control, {0, 1, Rect{436, 246, 112, 24}, syncToggle, 0, 3, 2});
        case kinds::decimator:
        case kinds::ringModulator:
            return remapped (kind, control, {0, 1, 2, 3, 5, 4, syncToggle, 0});
        case kinds::dahdEnvelope:
            return remapped (kind, control, {1, 2, 3, noControl, noControl, 0}, noControl);
        case kinds::visualizer:
            return remapped (kind, control, {0, Rect{169, 398, 145, 60}, 2, 3, 4, Rect{169, 480, 145, 158}, 6, 7, 4});
        case kinds::resonator:
            // Controls 6 and 7 are option buttons beside each other, at x 70 and 202. The early
            // return means the list below only has to cover 0 to 5.
            if (control >= 6)
                return {70.0f + 132.0f * (float)(control - 6), 434, 112, 48};
            return remapped (kind, control, {0, 1, 2, 5, 4, 3});
        case kinds::flanger:
            // Controls 4 and 5 both have cell 4; isControlShown hides 4, along with 6 and 8, so
            // they do not collide on the face.
            return remapped (kind, control, {0, 1, 2, 5, 4, 4, 6, 3, 8, syncToggle, 0});
        case kinds::springReverb:
            // syncToggle works from cell 0 only, so the small box of control 6 is given by hand.
            // From control 7 on, cell 4 is shared with control 5.
            return remapped (kind, control, {3, 0, 1, 2, 5, 4, Rect{232, 386, 16, 16}}, 4);
        case kinds::clockUtilities:
            return remapped (kind, control,
                             {0, 1, 2, 3, 5, 6, syncToggle, 0, Rect{276, 46, 104, 40}, Rect{132, 46, 84, 40}});
        case kinds::bbdEcho:
            return remapped (kind, control, {0, 1, 2, 5, 3, 4, syncToggle, 0});
        case kinds::feedbackDelay:
            return remapped (kind, control, {0, 2, 0, 1}, 0);
        case kinds::signalMath:
            return remapped (kind, control, {0, 1, 1});
        case kinds::pitchShifter:
            return remapped (kind, control, {1, 2, 3, 5, 0, 4});
        case kinds::pitchRelay:
            return remapped (kind, control, {0, 1, 2, 3, 4, 5, Rect{238, 302, 214, 114}, syncToggle, 0});
        case kinds::complexOscillator:
            return remapped (kind, control, {2, 6, 10, 14, 0, 4, 8, 1, 5, 9, 13, 3});
        case kinds::digitalDelay:
            return remapped (kind, control, {0, 1, 3, 2, syncToggle, 0});
        case kinds::tiltwerk:
            return remapped (kind, control, {0, 1, Rect{260, 176, 112, 50}, Rect{260, 260, 112, 40}});
        default:
            return gridControl (kind, control);
    }
}
} // namespace

Rect controlBoundsForKind (Kind kind, int control, int parameter1Rounded, int buttons, int inputCount) noexcept
{
    // The helpers index their lists and tables by control without a lower check, so negative
    // indices must stop here.
    if (control < 0)
        return {};
    // An empty rectangle from a hand-laid kind is a final answer and does not fall through to the
    // grid; only nullopt does.
    if (const auto placed = handPlaced (kind, control, parameter1Rounded, buttons, inputCount))
        return *placed;
    return gridInOwnOrder (kind, control);
}

Rect stepSequencerCell (int step) noexcept
{
    // Eight cells to a row. Step 9 is column 1 of row 1, at x 12 + 51.5 = 63.5 and y 100 + 48 =
    // 148. The value and gate boxes in stepSequencer are cut from this cell, so they move with it.
    return {12.0f + 51.5f * (float)(step % 8), 100.0f + 48.0f * (float)(step / 8), 47.5f, 43.0f};
}

// The place of control 0 stands for the knob row, using the same fixed 32, 4 and 0 as
// isOptionControl because no instance is at hand.
Rect knobRowCell (Kind kind) noexcept
{
    return controlBoundsForKind (kind, 0, 32, 4, 0);
}
} // namespace tessivane
