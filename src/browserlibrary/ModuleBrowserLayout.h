#pragma once

#include <juce_graphics/juce_graphics.h>

// The module browser's measurements, kept apart from its components so that the numbers the browser
// and its call-out are placed by can be worked out and checked without a window.
namespace tessivane
{
// Heights of the browser's rows.
inline constexpr int browserSectionHeight = 38;
inline constexpr int sidebarTileHeight = 56;
inline constexpr int pickerTileHeight = 94;
inline constexpr int pickerTileGap = 8;
inline constexpr int savedGroupRowHeight = 66;
// The picker while nothing is typed: the search field alone.
inline constexpr int collapsedPickerHeight = 44;
// Margin of the picker's call-out around the browser.
inline constexpr int pickerCallOutBorder = 12;

// Columns of the picker's result grid for the usable width (viewport less its scroll bar).
int pickerColumns (int usableWidth);

// The picker browser's height for the height of its result grid: collapsed while nothing is typed,
// else growing with the results (an empty grid counts as 78) up to `maximumHeight`.
int pickerHeight (bool hasText, int contentHeight, int maximumHeight);

// The picker browser's width and maximum height on a canvas of the given size.
struct PickerSize
{
    int width = 1;
    int maximumHeight = 1;
};
PickerSize pickerSizeFor (int canvasWidth, int canvasHeight);

// Where the picker's call-out goes so that it stays inside the canvas: moved back from the right and
// bottom edges, aligned with the left and top edges when it is larger than the canvas.
juce::Rectangle<int> keepInside (juce::Rectangle<int> callOut, juce::Rectangle<int> canvas);

// The search box: the sidebar's, or the picker's while empty or with text.
juce::Rectangle<int> searchBoxBounds (bool picker, bool pickerHasText, int width);

// What the search box holds: the field and the clear button (the magnifier takes what lies between the
// box's left and the field).
struct SearchBoxParts
{
    juce::Rectangle<int> field;
    juce::Rectangle<int> clearButton;
};
SearchBoxParts searchBoxParts (juce::Rectangle<int> box);

// The saved-groups toolbar of a sidebar of width `width` whose toolbar row is `rowHeight` high at y 46:
// import, export and sort from the left, the open-folder button at the right.
struct SavedGroupToolbar
{
    juce::Rectangle<int> import, exportButton, sort, openFolder;
};
SavedGroupToolbar savedGroupToolbar (int width, int rowHeight);

// The rename and delete buttons of a saved-group row.
struct SavedGroupRowButtons
{
    juce::Rectangle<int> rename, remove;
};
SavedGroupRowButtons savedGroupRowButtons (int width, int height);
} // namespace tessivane
