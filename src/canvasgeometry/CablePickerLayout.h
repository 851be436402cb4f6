#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace tessivane
{
// Where the cable picker's entries go around a socket: on rings (radial) or in a grid (strip), at a
// size that stays the same on the display and grows a little when the canvas is zoomed in, and held
// inside the visible area.
struct CablePickerLayout
{
    juce::Rectangle<float> bounds;           // canvas coordinates, cut to the area
    std::vector<juce::Point<float>> centres; // of the entries, canvas coordinates
    float cell = 0.0f;                       // the final entry spacing
    float entryRadius = 0.0f;                // of one entry's round plug
    float stripCornerRadius = 0.0f;          // strip mode's frame
    int rings = 0;                           // radial mode
    int columns = 0, rows = 0;               // strip mode
};

// `baseCell` is 34, or 52 for touch input; `displayScale` the product of the canvas's and its
// parents' transform scales; `area` the part of the canvas the picker must stay in.
CablePickerLayout layoutCablePicker (int entryCount, bool strip, float baseCell, float displayScale, float zoom,
                                     juce::Point<float> anchor, juce::Rectangle<float> area);
} // namespace tessivane
