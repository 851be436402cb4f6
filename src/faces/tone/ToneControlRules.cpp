// The tone shapers' control faces: the equalisers' band controls and padlocks, the Tiltwerk's controls.

#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/tone/ToneControls.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// Controls 12 and up sit in one row under the face, 275 apart.
std::optional<Rect> fourBandParametricEqWidget (const WidgetSlot& slot) noexcept
{
    // The twelve dials get no rectangle of their own from this rule.
    if (slot.control < 12)
        return std::nullopt;
    // Control 12 starts at x 154.5, 13 at 429.5, 14 at 704.5 and 15 at 979.5. parametricEqControls
    // places the same rectangles, so the two formulas must change together.
    return Rect{154.5f + 275.0f * (float)(slot.control - 12), 386.0f, 28.0f, 26.0f};
}

std::optional<Rect> tiltwerkWidget (const WidgetSlot& slot) noexcept
{
    // Control 3 fills its whole cell, and it is also the one addToneControlRules leaves without a
    // caption.
    return slot.control == 3 ? slot.cell : below (slot.cell, 26.0f, 24.0f);
}

bool tenBandEqUncaptioned (int c) noexcept
{
    // The ten band sliders, 0..9, keep their captions.
    return c > 9;
}

std::optional<Rect> tenBandEqLabel (const WidgetSlot& slot) noexcept
{
    // Slightly narrower than the 60 wide cells graphicEqControls places.
    return faceLabelOfWidth (slot.cell, 56.0f);
}

// Controls 0..9 ride on their band's slider (their value moves them); 10..19 sit in one row at their bands.
std::optional<Rect> tenBandEqPadlock (const Module& module, int c, Rect) noexcept
{
    // Keeps both bands[] lookups below in range.
    if (!isWithin (c, 0, 19))
        return std::nullopt;
    // Must stay equal to bandFrequencies in graphicEqControls, or the padlocks drift away from
    // their sliders.
    static constexpr float bands[] = {31.5f,   63.0f,   125.0f,  250.0f,  500.0f,
                                      1000.0f, 2000.0f, 4000.0f, 8000.0f, 16000.0f};
    // Spreads 20 Hz to 20 kHz, three decades, over the 660 width of graphicEqPlot; 1000 Hz lands
    // at about 373.8.
    const auto bandX = [] (float hertz) { return 660.0f * std::log10 (hertz / 20.0f) / 3.0f; };
    if (c >= 10)
        return Rect{bandX (bands[c - 10]) + 71.5f, 419.5f, 9.0f, 9.0f};
    // With sliders on, the travel is 10 shorter at each end than the plot, 102..347 instead of
    // 92..357. Both have their middle at 224.5.
    const auto top = module.eqSliders ? 102.0f : 92.0f;
    const auto span = module.eqSliders ? 245.0f : 265.0f;
    // A NaN or infinite value counts as 0, so the padlock rests at mid-height instead of getting
    // an unusable position.
    const auto gain = std::isfinite (module.parameters[(size_t)c]) ? module.parameters[(size_t)c] : 0.0f;
    // A gain of +24 reaches the top of the span and -24 the bottom; +12 without sliders gives y
    // 158.25. The gain is not clamped here. The 75 is the plot's left edge, 54, plus 21 to clear
    // the band's line.
    const juce::Point<float> centre{bandX (bands[c]) + 75.0f, top + span / 2.0f + span * gain / -48.0f};
    return Rect{centre.x - 5.5f, centre.y - 5.5f, 11.0f, 11.0f};
}
} // namespace

void addToneControlRules (ControlFaceTable& table) noexcept
{
    auto& fourBandParametricEq = table[kinds::fourBandParametricEq];
    fourBandParametricEq.widget = &fourBandParametricEqWidget;
    // The 12 is the same boundary fourBandParametricEqWidget tests.
    fourBandParametricEq.uncaptioned = &controlsFrom<12>;
    fourBandParametricEq.padlockBesideOwnDial = true;
    table[kinds::tiltwerk].widget = &tiltwerkWidget;
    table[kinds::tiltwerk].uncaptioned = &controlIs<3>;
    table[kinds::tenBandEq].uncaptioned = &tenBandEqUncaptioned;
    table[kinds::tenBandEq].label = &tenBandEqLabel;
    table[kinds::tenBandEq].padlock = &tenBandEqPadlock;
}
} // namespace tessivane
