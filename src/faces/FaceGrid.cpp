/*
 * Computes the rectangles that faces are laid out with, working down from a kind's display to the
 * knob grid beneath it and then to single controls. The grid takes its top from the display's
 * bottom, so moving a display moves the cells below it as well. Hand-ordered faces come back to
 * the same cells through their list of places. No state is kept: each result follows from the
 * arguments and the catalogue's records and sizes. An empty rectangle serves as the answer for
 * something that is not shown.
 */
#include "faces/FaceGrid.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleSize.h"
#include "faces/tone/ToneFaceAreas.h"
#include "model/ModuleGeometry.h"

#include <algorithm>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
constexpr float displayTop = 48.0f;
constexpr float panelMargin = 12.0f;
constexpr float cellGap = 12.0f;
constexpr float cellHeight = 114.0f;
constexpr float rowPitch = cellHeight + cellGap;
constexpr float gridBelowDisplay = 18.0f;
constexpr float lfoLastColumnWidth = 112.0f; // the LFOs' last column holds the wider shape selector

float panelWidth (Kind kind)
{
    return (float)moduleSize (kind).first;
}

// Counts outside 4 to 16 are clamped, so the width runs from 512 to 1088.
float sequentialSwitchWidth (int inputCount)
{
    return 320.0f + 48.0f * (float)juce::jlimit (4, 16, inputCount);
}

// Where the kind's catalogue record places its display; numbers that name no kind show none.
const DisplayPlacement& displayPlacement (Kind kind)
{
    // Static, because the function returns a reference that must outlive the call.
    static constexpr DisplayPlacement noDisplay;
    const auto* record = findKindRecord (kind);
    return record != nullptr ? record->display : noDisplay;
}

Rect placeOn (Kind kind, int control, FacePlace place)
{
    switch (place.cell)
    {
        case FacePlace::notOnFace:
            return {};
        case FacePlace::syncToggle:
            // Measured from grid cell 0, without the check that the cell fits on the panel.
            return syncToggleBeside (controlGridCell (kind, 0));
        case FacePlace::ownCell:
            return controlGridCellOnPanel (kind, control);
        case FacePlace::byHand:
            return place.rect;
        default:
            return controlGridCellOnPanel (kind, place.cell);
    }
}
} // namespace

Rect displayBoundsForKind (Kind kind, int inputCount, int buttons) noexcept
{
    // The mixers' and Gate Buttons' displays grow with their channel or button count.
    switch (kind)
    {
        case kinds::mixer:
        case kinds::advancedMixer:
        case kinds::stereoMixer:
        case kinds::stereoAdvancedMixer:
        {
            // The width before both margins are taken off; the lower bound of 0 keeps a small
            // count from giving a negative width.
            const auto width = 156.0f + mixerChannelWidth (kind) * (float)inputCount;
            return {panelMargin, 44, std::max (0.0f, width - 2.0f * panelMargin), 52};
        }
        case kinds::cvMixer:
            // Fewer than two inputs still get the two-input width, 288.
            return {panelMargin, 44, 140.0f * (float)std::max (inputCount, 2) + 8.0f, 52};
        case kinds::passiveMixer:
            return {panelMargin, 44, std::max (0.0f, 48.0f * (float)inputCount + 152.0f), 52};
        case kinds::gateButtons:
            // A single button sits centred in the one-button panel.
            return {buttons <= 1 ? 44.0f : 22.0f, 56, std::max (0.0f, 100.0f * (float)buttons - 12.0f), 88};
        default:
            break;
    }

    const auto& placement = displayPlacement (kind);
    switch (placement.form)
    {
        case DisplayPlacement::Form::placed:
            return {placement.x, placement.y, placement.width, placement.height};
        case DisplayPlacement::Form::strip:
        {
            // The Sequential Switch's strip spans its panel, which grows with its inputs.
            const auto width = kind == kinds::sequentialSwitch ? sequentialSwitchWidth (inputCount) : panelWidth (kind);
            return {panelMargin, displayTop, width - 2.0f * panelMargin, placement.height};
        }
        case DisplayPlacement::Form::none:
            break;
    }
    return {};
}

Rect liveHistoryDisplayArea (Kind kind) noexcept
{
    // The equalisers and the Tiltwerk draw their history over their own face area, not their display strip.
    if (const auto plot = toneShaperHistoryArea (kind))
        return *plot;
    // Inside the display's frame, above its label strip (the Pitch Shifter's strip is taller).
    const auto display = displayBoundsForKind (kind, 2, 4);
    const auto innerWidth = std::max (display.getWidth() - 14.0f, 0.0f);
    const auto innerHeight = std::max (display.getHeight() - 12.0f, 0.0f);
    const auto strip = kind == kinds::pitchShifter ? 22.0f : 16.0f;
    // Taking off at most the inner height keeps a low display from going negative. A display 52
    // high leaves 40 inside, 24 above a 16 strip and a plot 20 high.
    const auto aboveStrip = innerHeight - std::min (innerHeight, strip);
    return {display.getX() + 12.0f, display.getY() + 8.0f, std::max (innerWidth - 10.0f, 0.0f),
            std::max (aboveStrip - 4.0f, 0.0f)};
}

int controlGridColumns (Kind kind) noexcept
{
    const auto* record = findKindRecord (kind);
    return record != nullptr ? record->controlColumns : ordinaryControlColumns;
}

Rect controlGridCell (Kind kind, int index) noexcept
{
    const auto columns = controlGridColumns (kind);
    const auto margin = kind == kinds::mpeControls ? 22.0f : panelMargin;
    const auto gaps = cellGap * (float)(columns - 1);
    const auto inner = panelWidth (kind) - 2.0f * margin - gaps;
    // The LFOs' last column holds their wider shape selector.
    const auto lfoLike = kind == kinds::lfo || kind == kinds::advancedLfo;
    // For the LFOs, the other columns share what the last one leaves. Elsewhere the split is even:
    // four columns on a panel 320 wide get (320 - 24 - 36) / 4 = 65 each.
    const auto cellWidth = lfoLike ? (inner - lfoLastColumnWidth) / (float)(columns - 1) : inner / (float)columns;

    // Negative indices fall back to cell 0. With four columns, index 5 is column 1 of row 1.
    const auto safeIndex = std::max (index, 0);
    const auto column = safeIndex % columns;
    const auto row = safeIndex / columns;
    // The display is asked for with a fixed two inputs and four buttons, so the cells stay put
    // whatever shape an instance has.
    const auto top =
        kind == kinds::randomNotes ? 288.0f : displayBoundsForKind (kind, 2, 4).getBottom() + gridBelowDisplay;
    const auto width = lfoLike && column == columns - 1 ? lfoLastColumnWidth : cellWidth;
    return {margin + (cellWidth + cellGap) * (float)column, top + rowPitch * (float)row, width, cellHeight};
}

Rect controlGridCellOnPanel (Kind kind, int index) noexcept
{
    const auto cell = controlGridCell (kind, index);
    // A cell ending exactly at the panel's bottom still counts; one that overlaps it is dropped
    // whole, not clipped.
    return cell.getBottom() <= (float)moduleSize (kind).second ? cell : Rect{};
}

float valueLineOffset (float cellHeight) noexcept
{
    // A cell 114 high gives 94, and one 104 high gives 88 instead of 84.
    return cellHeight >= 100.0f && cellHeight <= 108.0f ? 88.0f : cellHeight - 20.0f;
}

Rect alignToPanelBottom (Kind kind, Rect rect) noexcept
{
    const auto panelHeight = (float)moduleSize (kind).second;
    const auto socketStrip = kind == kinds::midiIn ? 150.0f : 78.0f;
    const auto dialHeight = valueLineOffset (rect.getHeight());
    // The incoming y is ignored. Dividing 26 by the face scale keeps that gap the same size once
    // the face is scaled. At scale 1, a panel 400 high puts a 114 cell at 400 - 78 - 26 - 20 - 94
    // = 182.
    return rect.withY (panelHeight - socketStrip - 26.0f / faceScale (kind) - 20.0f - dialHeight);
}

Rect syncToggleBeside (Rect cell) noexcept
{
    return {cell.getX() + cell.getWidth() / 2.0f + 24.0f, cell.getY() + 18.0f, 16.0f, 16.0f};
}

Rect controlInOwnOrder (Kind kind, int control, std::initializer_list<FacePlace> places, FacePlace later) noexcept
{
    // The control indexes the list directly, so it must not be negative. With places {2, 0, 1},
    // control 0 takes cell 2, and control 3 takes `later`.
    if (control < (int)places.size())
        return placeOn (kind, control, *(places.begin() + control));
    return placeOn (kind, control, later);
}

Rect fixedFaceControl (int control, std::initializer_list<Rect> entries) noexcept
{
    // The list needs at least one entry; with three, control 5 gets entry 2.
    const auto index = std::min (control, (int)entries.size() - 1);
    return *(entries.begin() + index);
}
} // namespace tessivane
