/*
 * Pure arithmetic between editor sizes and scales, with no state kept between calls. Sizes start
 * from a stored host size or a stored scale, and a plug-in's can then be shrunk to the screen.
 * Scales come from the tighter of the two side ratios.
 */
#include "ui/editor/EditorSizing.h"

#include <algorithm>
#include <cmath>

namespace tessivane::editor
{
double textSizeFactor (int textSizeIndex) noexcept
{
    constexpr int percent[] = {100, 110, 125};
    return percent[std::clamp (textSizeIndex, 0, 2)] / 100.0;
}

juce::Point<int> referenceSize (bool standalone, int textSizeIndex) noexcept
{
    if (standalone)
        return {standaloneDesignWidth, standaloneDesignHeight};
    const double factor = textSizeFactor (textSizeIndex);
    return {(int)std::lround (pluginDesignWidth * factor), (int)std::lround (pluginDesignHeight * factor)};
}

// The stored scale is a ceiling on both side ratios: content of 660 x 750 against 1320 x 750, with
// stored scale and text factor 1, gives 0.5.
double windowScale (juce::Point<int> content, juce::Point<int> reference, double textFactor,
                    double storedScale) noexcept
{
    const double width = std::max (content.x, 1);
    const double height = std::max (content.y, 1);
    return textFactor * std::min (height / reference.y, std::min (width / reference.x, storedScale));
}

juce::Point<int> editorSize (bool standalone, juce::Point<int> storedHostSize, double storedScale) noexcept
{
    // One side that is zero, negative or over the maximum discards the whole pair. A usable 800 x
    // 600 becomes 858 x 600, since each side is raised on its own.
    const bool usable = storedHostSize.x > 0 && storedHostSize.y > 0 &&
                        std::max (storedHostSize.x, storedHostSize.y) <= pluginMaximumSide;
    // Halves go to the even neighbour, so "Small" (0.75) is 990 x 562.
    if (standalone || !usable)
        return {(int)std::nearbyint (standaloneDesignWidth * storedScale),
                (int)std::nearbyint (standaloneDesignHeight * storedScale)};
    return {std::max (storedHostSize.x, pluginMinimumWidth), std::max (storedHostSize.y, pluginMinimumHeight)};
}

juce::Point<int> fitPluginEditorToScreen (juce::Point<int> size, juce::Rectangle<int> screenArea) noexcept
{
    if (screenArea.isEmpty() || size.x < 1 || size.y < 1)
        return size;
    // The 1.0 keeps a size that already fits from growing. For 1320 x 750 on a 1366 x 768 screen
    // the height ratio 0.896 wins and gives 1182 x 672.
    const double scale = std::min ({1.0, (double)(screenArea.getWidth() - hostWindowRoomWidth) / size.x,
                                    (double)(screenArea.getHeight() - hostWindowRoomHeight) / size.y});
    // A scale that the height sets gives that height exactly, whatever the rounding of the division.
    return {std::max (pluginMinimumWidth, (int)std::floor (size.x * scale + 1e-6)),
            std::max (pluginMinimumHeight, (int)std::floor (size.y * scale + 1e-6))};
}

double standaloneScaleFor (juce::Point<int> size) noexcept
{
    // The tighter side decides: 1320 x 600 gives 0.8.
    return std::min ((double)size.x / standaloneDesignWidth, (double)size.y / standaloneDesignHeight);
}
} // namespace tessivane::editor
