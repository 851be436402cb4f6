#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

// The shapes a widget takes inside its control cell: a strip below the caption, centred or inset.
namespace tessivane
{
// The cell's full width, `offset` below its top.
inline juce::Rectangle<float> below (juce::Rectangle<float> cell, float offset, float height) noexcept
{
    return {cell.getX(), cell.getY() + offset, cell.getWidth(), height};
}

inline juce::Rectangle<float> centredBelow (juce::Rectangle<float> cell, float width, float offset,
                                            float height) noexcept
{
    return {cell.getX() + (cell.getWidth() - width) / 2.0f, cell.getY() + offset, width, height};
}

inline juce::Rectangle<float> insetBelow (juce::Rectangle<float> cell, float inset, float offset, float height) noexcept
{
    return {cell.getX() + inset, cell.getY() + offset, std::max (cell.getWidth() - 2.0f * inset, 0.0f), height};
}

// A control of a panel that follows its own size: moved with the panel's right and bottom edges.
inline juce::Rectangle<float> followResizedPanel (juce::Rectangle<float> rect, int control, float widthChange,
                                                  float heightChange) noexcept
{
    const auto moved = rect.translated ((float)control * widthChange / 2.0f, heightChange);
    return moved.withWidth (std::max (0.0f, moved.getWidth() + widthChange / 2.0f));
}

// Option button `choice` of a column of buttons `pitch` apart.
inline juce::Rectangle<float> optionRow (juce::Rectangle<float> area, int choice, float pitch, float height) noexcept
{
    return {area.getX(), area.getY() + pitch * (float)choice, area.getWidth(), height};
}

// Choice `choice` of a wave picker: two buttons to a row below the caption.
inline juce::Rectangle<float> wavePickerButton (juce::Rectangle<float> area, int choice) noexcept
{
    const auto width = (area.getWidth() - 6.0f) / 2.0f;
    return {area.getX() + (float)(choice % 2) * (width + 6.0f), area.getY() + (float)(choice / 2) * 41.0f, width,
            35.0f};
}

// A wave picker's two rows of buttons below the caption.
inline juce::Rectangle<float> wavePickerArea (juce::Rectangle<float> cell) noexcept
{
    return below (cell, 26.0f, 76.0f);
}
} // namespace tessivane
