#pragma once

#include "catalogue/Kinds.h"

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>

// The knob grid every face places its controls on, and the few ways a family's hand-placed controls
// depart from it (a reordered grid, a fixed face of rectangles, the Free/Sync toggle). Module
// coordinates: pixels at zoom 1, origin at the panel's top-left, before the face scale. A rectangle of
// zero size means the control is not on the panel. Nothing here allocates.
namespace tessivane
{
// The live display area of a kind; empty for kinds without a display.
juce::Rectangle<float> displayBoundsForKind (Kind kind, int inputCount, int buttons) noexcept;

// The number of columns of a kind's knob grid.
int controlGridColumns (Kind kind) noexcept;

// The area of a display that shows a running history (the shifters' and equalisers' live curves).
juce::Rectangle<float> liveHistoryDisplayArea (Kind kind) noexcept;

// Cell `index` of a kind's knob grid: 114 high, 12 apart, rows 126 apart, starting 18 below the display.
juce::Rectangle<float> controlGridCell (Kind kind, int index) noexcept;

// Cell `index` of the kind's grid, or empty when that cell would fall below the panel.
juce::Rectangle<float> controlGridCellOnPanel (Kind kind, int index) noexcept;

// How far below the top of a control cell of this height its 20-px value line starts: the cell's last
// 20 px, except that a cell 100 to 108 high keeps the line 88 below its top.
float valueLineOffset (float cellHeight) noexcept;

// The rectangle moved down so that its dial sits just above the socket strip.
juce::Rectangle<float> alignToPanelBottom (Kind kind, juce::Rectangle<float> rect) noexcept;

// The Free/Sync toggle beside a rate knob's cell.
juce::Rectangle<float> syncToggleBeside (juce::Rectangle<float> cell) noexcept;

// Where a control sits on a face that reorders its grid: a cell of the grid (its index), one of the
// marks below, or a rectangle placed by hand.
struct FacePlace
{
    static constexpr int notOnFace = -1;
    static constexpr int syncToggle = -2; // the Free/Sync toggle beside the rate knob in cell 0
    static constexpr int ownCell = -3;    // the cell of the control's own index
    static constexpr int byHand = -4;

    int cell = ownCell;
    juce::Rectangle<float> rect;

    FacePlace (int cellIndex) noexcept
        : cell (cellIndex)
    {
    }
    FacePlace (juce::Rectangle<float> placed) noexcept
        : cell (byHand)
        , rect (placed)
    {
    }
};

// The control's place on a reordered grid: the controls listed get their place, later ones `later`.
juce::Rectangle<float> controlInOwnOrder (Kind kind, int control, std::initializer_list<FacePlace> places,
                                          FacePlace later = FacePlace::ownCell) noexcept;

// Entry `control` of a face laid out as a fixed list; higher indices repeat the last entry.
juce::Rectangle<float> fixedFaceControl (int control, std::initializer_list<juce::Rectangle<float>> entries) noexcept;
} // namespace tessivane
