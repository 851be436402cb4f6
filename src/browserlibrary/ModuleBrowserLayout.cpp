/*
 * Turns widths and heights into the browser's column count, picker size and button rectangles with
 * integer arithmetic alone. No function here keeps state or relies on an earlier call, so the
 * order of calls is free. The toolbar and the search box are shared out from a running remainder,
 * so a narrow space shrinks the parts served last to nothing instead of making them overlap.
 */
#include "browserlibrary/ModuleBrowserLayout.h"

#include <algorithm>

namespace tessivane
{
int pickerColumns (int usableWidth)
{
    if (usableWidth < 172)
        return 1;
    // Each column needs 170 once 2 is taken off: 342 gives two columns, 512 gives three, and wider
    // grids stay at three.
    const int width = std::max (usableWidth, 3) - 2;
    return std::clamp (width / 170, 1, 3);
}

int pickerHeight (bool hasText, int contentHeight, int maximumHeight)
{
    if (!hasText)
        return collapsedPickerHeight;
    return std::min (std::max (contentHeight, 78) + 152, maximumHeight);
}

PickerSize pickerSizeFor (int canvasWidth, int canvasHeight)
{
    // The canvas is limited before the margin of 48 comes off, so the width ends between 1 and 600
    // and the height between 1 and 520.
    return {std::min (std::max (canvasWidth, 49), 648) - 48, std::min (std::max (canvasHeight, 49), 568) - 48};
}

juce::Rectangle<int> keepInside (juce::Rectangle<int> callOut, juce::Rectangle<int> canvas)
{
    auto x = callOut.getX(), y = callOut.getY();
    if (x < canvas.getX())
        x = canvas.getX();
    else if (const auto limit = std::max (canvas.getX(), canvas.getRight() - callOut.getWidth()); x > limit)
        x = limit;
    if (y < canvas.getY())
        y = canvas.getY();
    else if (const auto limit = std::max (canvas.getY(), canvas.getBottom() - callOut.getHeight()); y > limit)
        y = limit;
    return callOut.withPosition (x, y);
}

juce::Rectangle<int> searchBoxBounds (bool picker, bool pickerHasText, int width)
{
    if (!picker)
        return {14, 10, width - 28, 28};
    return pickerHasText ? juce::Rectangle<int> (12, 36, width - 24, 40) : juce::Rectangle<int> (12, 6, width - 56, 32);
}

SearchBoxParts searchBoxParts (juce::Rectangle<int> box)
{
    const int x = box.getX() + 2, y = box.getY() + 2;
    const int innerWidth = std::max (0, box.getWidth() - 4), innerHeight = std::max (0, box.getHeight() - 4);
    // The clear button is served first, then the magnifier, and the field gets the rest: a box 100
    // wide leaves 96, split into 24, 24 and 48.
    const int clearWidth = std::min (24, innerWidth);
    const int remaining = innerWidth - clearWidth;
    const int glyphWidth = std::min (24, remaining);
    return {{x + glyphWidth, y, remaining - glyphWidth, innerHeight}, {x + remaining, y, clearWidth, innerHeight}};
}

SavedGroupToolbar savedGroupToolbar (int width, int rowHeight)
{
    const int buttonHeight = std::max (0, rowHeight - 2);
    const int span = std::max (width - 12, 6);
    int remainder = span - 6, x = 9;
    const auto take = [&] (int wanted)
    {
        const int taken = std::min (wanted, remainder);
        remainder -= taken;
        return taken;
    };
    const auto button = [&]
    {
        const int w = take (24);
        juce::Rectangle<int> bounds (x, 46, w, buttonHeight);
        x += w;
        return bounds;
    };
    SavedGroupToolbar toolbar;
    toolbar.import = button();
    x += take (4);
    toolbar.exportButton = button();
    x += take (4);
    toolbar.sort = button();
    const int folderWidth = std::min (24, remainder);
    // Placed from the right edge: at width 240 sort ends at 89 and this button spans 207 to 231.
    toolbar.openFolder = {span - folderWidth + 3, 46, folderWidth, buttonHeight};
    return toolbar;
}

SavedGroupRowButtons savedGroupRowButtons (int width, int height)
{
    const int r = width < 4 ? 0 : width - 3;
    const int b = std::min (r, 26);
    // A slot under 5 becomes 4, so that d - 4 gives a width of 0 and not a negative one. At width
    // 240 the buttons span 192 to 214 and 215 to 237.
    const int d = b < 5 ? 4 : b;
    const int y = (height - 36) / 2 + 3;
    return {{r - b - d + 7, y, d - 4, 30}, {r - b + 4, y, d - 4, 30}};
}
} // namespace tessivane
