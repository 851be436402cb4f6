#pragma once

#include <array>

// The arithmetic of the preset list's columns (NAME, RATING, TAGS, AUTHOR) and its rating dots: how
// the columns share the list's width, how dragging an edge between two of them moves it, and which
// rating a pointer position stands for. Pure functions, so the rules can be checked without a window.
namespace velmor::presetColumns
{
enum Column
{
    name = 0,
    rating,
    tags,
    author,
    columnCount
};

using Widths = std::array<int, columnCount>;

// Room left of the NAME column for the favourite star.
inline constexpr int starAreaWidth = 30;

// Fits the columns to a preset list of the given width. A list too narrow for the minimums shows
// every column at its minimum; spare width goes to TAGS up to its limit and then to NAME; missing
// width is taken a pixel at a time from NAME, TAGS, AUTHOR and RATING in turn, each down to its minimum.
void fitColumns (Widths& widths, const Widths& minimums, int listWidth, int tagsWidthLimit);

// The widths of a column and its right neighbour after dragging the edge between them by dx from
// where the drag began; their sum stays the same and neither goes below its minimum (the dragged
// column's minimum wins when both cannot hold).
std::array<int, 2> dragColumnEdge (int startWidth, int startNeighbourWidth, int minimum, int neighbourMinimum, int dx);

// The column under an x of a preset row or the header (starAreaWidth and on), or -1 left of it or right
// of AUTHOR.
int columnAt (const Widths& widths, int x);
// Left edge of a column in row coordinates.
int columnLeft (const Widths& widths, int column);

// The x of the first of the five rating dots in a row.
int ratingDotsLeft (const Widths& widths);
// The rating a press at x stands for; pressing the current rating again clears it when allowed.
int ratingAt (const Widths& widths, int x, int currentRating, bool allowClear);
} // namespace velmor::presetColumns
