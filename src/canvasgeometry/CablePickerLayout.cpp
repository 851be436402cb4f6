/*
 * Works out entry positions relative to the picker's own top left corner, then places the whole
 * block near the anchor and shifts the centres with it. Both modes shrink the cell until the block
 * fits the area, and the radii follow from that final cell.
 */
#include "canvasgeometry/CablePickerLayout.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
CablePickerLayout layoutCablePicker (int n, bool strip, float baseCell, float displayScale, float zoom,
                                     juce::Point<float> anchor, juce::Rectangle<float> area)
{
    CablePickerLayout layout;
    n = std::max (n, 1);
    const auto growth = zoom <= 1.0f ? 1.0f : 1.0f + 0.25f * std::min (zoom - 1.0f, 1.0f);
    // Dividing by the scale cancels the canvas transform: a base cell of 34 at scale 0.5 becomes
    // 68 canvas units. Growth stops at 1.25, reached at zoom 2.
    auto cell = baseCell / std::max (displayScale, 0.05f) * growth;
    const auto width = area.getWidth(), height = area.getHeight();
    juce::Point<float> size;

    if (strip)
    {
        int columns = 1, rows = 1;
        // Ten entries with cell 34 in a 200 x 60 area need 5 columns and 2 rows, 68 high; one
        // shrink to 28.9 gives 6 columns and 57.8. The step limit ends the loop for an empty area.
        for (int step = 0; step < 200; ++step)
        {
            columns = std::clamp ((int)std::floor (width / cell), 1, n);
            rows = (n + columns - 1) / columns;
            if (!((float)columns * cell > width || (float)rows * cell > height))
                break;
            cell *= 0.85f;
        }
        size = {(float)columns * cell, (float)rows * cell};
        layout.columns = columns;
        layout.rows = rows;
        layout.stripCornerRadius = 0.38f * cell;
        for (int i = 0; i < n; ++i)
            layout.centres.push_back ({((float)(i % columns) + 0.5f) * cell, ((float)(i / columns) + 0.5f) * cell});
    }
    else
    {
        int rings = 1;
        // Ring r has room for 8r entries, so 9 entries need two rings.
        while (4 * rings * (rings + 1) < n)
            ++rings;
        const auto spacing = std::min (std::min (width, height) / (2.0f * (float)rings + 1.0f), cell);
        const auto side = 2.0f * ((float)rings + 0.48f) * spacing;
        size = {side, side};
        int left = n;
        for (int ring = 1; ring <= rings && left > 0; ++ring)
        {
            // A last ring that is not full spreads its entries evenly, clockwise from the top.
            const auto count = std::min (left, 8 * ring);
            for (int t = 0; t < count; ++t)
            {
                const auto angle = juce::MathConstants<float>::twoPi * (float)t / (float)count;
                layout.centres.push_back ({side / 2.0f + (float)ring * spacing * std::sin (angle),
                                           side / 2.0f - (float)ring * spacing * std::cos (angle)});
            }
            left -= count;
        }
        layout.rings = rings;
        cell = spacing;
    }
    layout.cell = cell;
    layout.entryRadius = 0.34f * cell;

    // Centred on the socket, then held inside the area (the area's start wins when it is too small).
    const auto hold = [] (float value, float start, float extent, float length)
    { return value < start ? start : std::min (value, start + std::max (extent - length, 0.0f)); };
    const juce::Point<float> topLeft (hold (anchor.x - size.x / 2.0f, area.getX(), width, size.x),
                                      hold (anchor.y - size.y / 2.0f, area.getY(), height, size.y));
    layout.bounds = {topLeft.x, topLeft.y, std::min (size.x, width), std::min (size.y, height)};
    // Must follow the hold, which settles the corner.
    for (auto& centre : layout.centres)
        centre += topLeft;
    return layout;
}
} // namespace tessivane
