#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
// Whether two rectangle lists hold the same rectangles in the same order: what a stored region is
// compared by before anything is repainted or re-applied for it.
template <typename Value>
bool sameRegion (const juce::RectangleList<Value>& a, const juce::RectangleList<Value>& b)
{
    if (a.getNumRectangles() != b.getNumRectangles())
        return false;
    for (int i = 0; i < a.getNumRectangles(); ++i)
        if (a.getRectangle (i) != b.getRectangle (i))
            return false;
    return true;
}
} // namespace tessivane
