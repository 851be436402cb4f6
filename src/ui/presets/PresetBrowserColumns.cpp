/*
 * Computes the layout of the preset list's columns and maps x positions back to columns and
 * ratings. The functions keep no state and share one model: a star area on the left, then the
 * columns in index order, with columnLeft giving the edges that columnAt tests.
 */
#include "ui/presets/PresetBrowserColumns.h"

#include <algorithm>
#include <numeric>

namespace velmor::presetColumns
{
void fitColumns (Widths& widths, const Widths& minimums, int listWidth, int tagsWidthLimit)
{
    // Without room beyond the star area the widths stay as they are.
    if (listWidth <= starAreaWidth)
        return;
    const int available = listWidth - starAreaWidth;
    if (available < std::accumulate (minimums.begin(), minimums.end(), 0))
    {
        widths = minimums;
        return;
    }
    int sum = std::accumulate (widths.begin(), widths.end(), 0);
    if (available > sum)
    {
        // With 50 spare, tags at 80 and a limit of 100, tags takes 20 and name the other 30.
        int spare = available - sum;
        if (tagsWidthLimit >= widths[tags])
        {
            const int grow = std::min (spare, tagsWidthLimit - widths[tags]);
            widths[tags] += grow;
            spare -= grow;
        }
        widths[name] += spare;
        return;
    }
    static constexpr std::array<int, columnCount> shrinkOrder{name, tags, author, rating};
    // Takes one pixel per column in turn, so 5 too many cost name 2 and the others 1 each, unless
    // a minimum stops them.
    while (sum > available)
    {
        bool shrunk = false;
        for (auto column : shrinkOrder)
        {
            if (sum == available)
                break;
            if (widths[(size_t)column] > minimums[(size_t)column])
            {
                --widths[(size_t)column];
                --sum;
                shrunk = true;
            }
        }
        if (!shrunk)
            break;
    }
}

std::array<int, 2> dragColumnEdge (int startWidth, int startNeighbourWidth, int minimum, int neighbourMinimum, int dx)
{
    const int total = startWidth + startNeighbourWidth;
    // Widths 100 and 60 with minimums of 40 and dx 50 give 120 and 40. The sum never changes.
    const int width = std::max (std::min (startWidth + dx, total - neighbourMinimum), minimum);
    return {width, total - width};
}

int columnLeft (const Widths& widths, int column)
{
    int x = starAreaWidth;
    for (int i = 0; i < column && i < columnCount; ++i)
        x += widths[(size_t)i];
    return x;
}

int columnAt (const Widths& widths, int x)
{
    if (x < starAreaWidth)
        return -1;
    for (int column = 0; column < columnCount; ++column)
        if (x < columnLeft (widths, column + 1))
            return column;
    return -1;
}

int ratingDotsLeft (const Widths& widths)
{
    return widths[name] + 36 + (widths[rating] - 12 > 45 ? 1 : 0);
}

int ratingAt (const Widths& widths, int x, int currentRating, bool allowClear)
{
    const float offset = (float)(x - ratingDotsLeft (widths));
    int result = 5;
    if (offset < 0.0f)
        result = 0;
    else
        for (int dot = 0; dot < 4; ++dot)
            if (offset < 7.5f + 10.0f * (float)dot)
            {
                result = dot + 1;
                break;
            }
    // Choosing the current rating again clears it.
    if (result == currentRating && allowClear)
        result = 0;
    return result;
}
} // namespace velmor::presetColumns
