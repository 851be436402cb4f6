/*
 * Places the controls of the two equalisers and the Tiltwerk at fixed panel coordinates. Each
 * placer turns a control number into a rectangle, and addToneControls enters the placers in the
 * shared table, then has the widget and panel rules fill other fields of the same entries. The
 * equaliser placers clamp high control numbers to their last control.
 */
#include "faces/tone/ToneControls.h"

#include "faces/FaceGrid.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
Rect graphicEqControls (const ControlSlot& slot) noexcept
{
    static constexpr float bandFrequencies[] = {31.5f, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    const auto index = std::min (slot.control, 19);
    const auto band = index % 10;
    // Puts the cell's centre on the band's line in graphicEqPlot: 31.5 Hz gives x 67.4 and centre
    // 97.4, which is 54 + 43.4.
    const auto x = 24.0f + 220.0f * std::log10 (bandFrequencies[band] / 20.0f);
    return index < 10 ? Rect{x, 366, 60, 42} : Rect{x, 414, 60, 20};
}

Rect parametricEqControls (const ControlSlot& slot) noexcept
{
    const auto index = std::min (slot.control, 15);
    if (index >= 12)
        return {154.5f + 275.0f * (float)(index - 12), 386, 28, 26};
    // The integer division adds a gap of 28 after every three dials, so dial 3 starts at about
    // 291. Three dials and a gap make the 275 step used above.
    return {16.0f + 82.333f * (float)index + 28.0f * (float)(index / 3), 414, 82.333f, 114};
}

Rect tiltwerkControls (const ControlSlot& slot) noexcept
{
    return controlInOwnOrder (slot.kind, slot.control, {0, 1, Rect{260, 176, 112, 50}, Rect{260, 260, 112, 40}});
}
} // namespace

void addToneControls (ControlFaceTable& table) noexcept
{
    table[kinds::tenBandEq].place = &graphicEqControls;
    table[kinds::fourBandParametricEq].place = &parametricEqControls;
    table[kinds::tiltwerk].place = &tiltwerkControls;
    addToneControlRules (table);
    addTonePanelRules (table);
}
} // namespace tessivane
