/*
 * Gives nine instrument kinds a hand-made layout, one placer function per kind. A placer receives
 * a ControlSlot and hands its control number, with a list of places, to fixedFaceControl or, for
 * the Visualizer, to controlInOwnOrder. The position in a list is the control number, so the lists
 * follow the order of the module's controls and not the order seen on the face.
 * addInstrumentControls stores the placers in the shared table by kind, then runs the two rule
 * functions on the same table. The placers keep no state.
 */
#include "faces/instruments/InstrumentControls.h"

#include "faces/FaceGrid.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// The rectangles are x, y, width and height. Control 0 spans x 24 to 248, which leaves 12 before
// the column that starts at 260.
Rect generator203Controls (const ControlSlot& slot) noexcept
{
    return fixedFaceControl (slot.control, {{24, 102, 224, 252},
                                            {260, 100, 100, 152},
                                            {260, 258, 100, 82},
                                            {206, 391.93f, 140, 108},
                                            {38, 384, 140, 136}});
}

// Control 0 spans x 116 to 396, and the side columns meet it exactly: the left one ends at 16 +
// 100 = 116 and the right one starts at 396. Widening it means moving both columns.
Rect analyzer2107Controls (const ControlSlot& slot) noexcept
{
    return fixedFaceControl (slot.control, {{116, 220, 280, 320},
                                            {16, 302, 100, 124},
                                            {396, 302, 100, 108},
                                            {16, 439.93f, 100, 108},
                                            {396, 439.93f, 100, 108},
                                            {384, 106, 112, 108}});
}

// Down the right column the controls run 2, 5, 4, 3, 6, so sorting the list by height would give
// controls each other's places.
Rect scope2Controls (const ControlSlot& slot) noexcept
{
    return fixedFaceControl (slot.control, {{30, 391.93f, 112, 108},
                                            {170, 391.93f, 112, 108},
                                            {312, 88, 112, 108},
                                            {312, 390, 112, 52},
                                            {328, 314, 104, 48},
                                            {312, 220, 112, 108},
                                            {312, 454, 112, 52}});
}

// From left to right the face shows controls 1, 2, 0 and 3. Control 2 ends at 144 + 128 = 272,
// just where control 0 begins.
Rect noiseGenerator1405Controls (const ControlSlot& slot) noexcept
{
    return fixedFaceControl (
        slot.control,
        {{272, 160, 164, 124}, {24, 104, 108, 108}, {144, 160, 128, 124}, {444, 104, 108, 108}, {444, 76, 108, 72}});
}

// Control 0 fills x 116 to 396 between two columns. Going down, the left column holds 1, 5 and 7,
// and the right one 2, 4, 6 and 3.
Rect sineRandom1024Controls (const ControlSlot& slot) noexcept
{
    return fixedFaceControl (slot.control, {{116, 236, 280, 320},
                                            {16, 224, 100, 124},
                                            {384, 104, 112, 108},
                                            {396, 473.93f, 100, 108},
                                            {396, 224, 100, 124},
                                            {16, 366, 100, 108},
                                            {396, 350, 100, 124},
                                            {16, 490, 100, 80}});
}

// Fifteen entries, for controls 0 to 14. The last two cover nearly the same spot, 1.93 apart in y,
// so a move of one concerns the other.
Rect waveAnalyzer3581aControls (const ControlSlot& slot) noexcept
{
    return fixedFaceControl (slot.control, {{580, 76, 188, 108},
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
}

// Control 3 stands above control 2 in the column at x 224, while 5, 6 and 7 run downwards in the
// column at x 352.
Rect lockIn124aControls (const ControlSlot& slot) noexcept
{
    return fixedFaceControl (slot.control, {{32, 76, 188, 236},
                                            {640, 347.93f, 124, 108},
                                            {224, 204, 100, 108},
                                            {224, 76, 100, 108},
                                            {70, 347.93f, 112, 108},
                                            {352, 76, 120, 108},
                                            {352, 204, 120, 108},
                                            {352, 347.93f, 120, 108}});
}

Rect geigerCounterControls (const ControlSlot& slot) noexcept
{
    // Only controls 6 and 7 need the kind: their height on the face comes from alignToPanelBottom,
    // while their x of 34 and 218 lines them up with controls 3 and 4.
    const auto kind = slot.kind;
    // Controls 0 and 10 have the same rectangle, and the 16 by 16 square of control 9 lies inside
    // it (x 480 to 496 within 386 to 526). Moving one means moving all three.
    return fixedFaceControl (slot.control, {{386, 68, 140, 114},
                                            {386, 200, 140, 114},
                                            {358, 330, 196, 70},
                                            {34, 414, 140, 114},
                                            {218, 414, 140, 114},
                                            {402, 414, 140, 114},
                                            alignToPanelBottom (kind, {34, 0, 140, 114}),
                                            alignToPanelBottom (kind, {218, 0, 140, 114}),
                                            {402, 542, 140, 44},
                                            {480, 86, 16, 16},
                                            {386, 68, 140, 114},
                                            {402, 596, 140, 44}});
}

Rect visualizerControls (const ControlSlot& slot) noexcept
{
    // Plain numbers and rectangles can be mixed here. Controls 4 and 8 both name place 4, and the
    // rectangles of controls 1 and 5 share one column, the second starting 22 below the end of the
    // first (458 to 480).
    return controlInOwnOrder (slot.kind, slot.control,
                              {0, Rect{169, 398, 145, 60}, 2, 3, 4, Rect{169, 480, 145, 158}, 6, 7, 4});
}
} // namespace

// A new placer takes effect only once it is stored here under its kind.
void addInstrumentControls (ControlFaceTable& table) noexcept
{
    table[kinds::trioGenerator203].place = &generator203Controls;
    table[kinds::analyzer2107].place = &analyzer2107Controls;
    table[kinds::scope2].place = &scope2Controls;
    table[kinds::noiseGenerator1405].place = &noiseGenerator1405Controls;
    table[kinds::sineRandom1024].place = &sineRandom1024Controls;
    table[kinds::waveAnalyzer3581a].place = &waveAnalyzer3581aControls;
    table[kinds::lockIn124a].place = &lockIn124aControls;
    table[kinds::geigerCounter].place = &geigerCounterControls;
    table[kinds::visualizer].place = &visualizerControls;
    addInstrumentControlRules (table);
    // This writes text and panel fields, so the placers stored above stay as they are. It also
    // sets a field for filter3550, which gets no placer here.
    addInstrumentPanelRules (table);
}
} // namespace tessivane
