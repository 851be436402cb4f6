/*
 * Keeps one byte per 16-pixel tile of an image, stored row by row, and turns the set bytes into
 * pixel rectangles for drawing. Flags come in two ways: scan reads real pixels and can set or
 * clear a tile, while mark and markTilesOf only add. The three run queries share runsWhere,
 * differing in the tile range they walk and the grid they exclude. drawOccupiedParts then draws
 * the runs near the clip.
 */
#include "ui/canvasrender/OccupiedTiles.h"

#include <algorithm>

namespace tessivane
{
void OccupiedTiles::reset (juce::Rectangle<int> imageBounds)
{
    bounds = imageBounds.withZeroOrigin();
    // Rounds up so a partial tile at the edge still counts: 100 pixels give (100 + 15) / 16 = 7
    // columns, the last one 4 pixels wide.
    columns = (bounds.getWidth() + tileSize - 1) / tileSize;
    rows = (bounds.getHeight() + tileSize - 1) / tileSize;
    occupied.assign ((std::size_t)columns * (std::size_t)rows, 0);
}

juce::Rectangle<int> OccupiedTiles::tilesTouching (juce::Rectangle<int> pixels) const noexcept
{
    const auto inside = pixels.getIntersection (bounds);
    if (inside.isEmpty())
        return {};
    const auto left = inside.getX() / tileSize, top = inside.getY() / tileSize;
    // The right and bottom edges are exclusive, hence the - 1: pixels 10 to 32 touch tiles 0 and
    // 1, and without it tile 2 would be added.
    const auto right = (inside.getRight() - 1) / tileSize, bottom = (inside.getBottom() - 1) / tileSize;
    return {left, top, right - left + 1, bottom - top + 1};
}

void OccupiedTiles::scan (const juce::Image& image, juce::Rectangle<int> area)
{
    // A size change drops every flag, so tiles outside `area` then read as empty until they are
    // scanned or marked.
    if (image.getBounds().withZeroOrigin() != bounds)
        reset (image.getBounds());
    const auto tiles = tilesTouching (area);
    if (tiles.isEmpty())
        return;
    // Premultiplied pixels: a tile whose words are all zero blends to nothing.
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int row = tiles.getY(); row < tiles.getBottom(); ++row)
        for (int column = tiles.getX(); column < tiles.getRight(); ++column)
        {
            const auto x = column * tileSize, y = row * tileSize;
            // This is a count of bytes, not pixels, cut at the image edge so that a partial tile
            // doesn't read past its row.
            const auto width = std::min (tileSize, bounds.getWidth() - x) * pixels.pixelStride;
            const auto height = std::min (tileSize, bounds.getHeight() - y);
            std::uint8_t any = 0;
            for (int line = 0; line < height && any == 0; ++line)
            {
                const auto* bytes = pixels.getPixelPointer (x, y + line);
                for (int i = 0; i < width; ++i)
                    any |= bytes[i];
            }
            occupied[(std::size_t) (row * columns + column)] = any != 0 ? 1 : 0;
        }
}

void OccupiedTiles::mark (juce::Rectangle<int> pixels)
{
    const auto tiles = tilesTouching (pixels);
    for (int row = tiles.getY(); row < tiles.getBottom(); ++row)
        std::fill_n (occupied.begin() + row * columns + tiles.getX(), tiles.getWidth(), std::uint8_t (1));
}

void OccupiedTiles::markTilesOf (const OccupiedTiles& other, juce::Point<int> otherOrigin)
{
    // The two grids need not line up: a run at x 32 to 48 with an origin of 20 lands on 12 to 28
    // and marks tiles 0 and 1.
    for (const auto& run : other.runs())
        mark (run - otherOrigin);
}

bool OccupiedTiles::isOccupied (int column, int row) const noexcept
{
    // The column needs its own check, since one past the end would index the next row's first
    // tile.
    return column >= 0 && row >= 0 && column < columns && row < rows &&
           occupied[(std::size_t) (row * columns + column)] != 0;
}

std::vector<juce::Rectangle<int>> OccupiedTiles::runs() const
{
    return runsWhere (nullptr, allTiles());
}

std::vector<juce::Rectangle<int>> OccupiedTiles::runsNotIn (const OccupiedTiles& other) const
{
    // runsWhere uses one index for both grids, which means the same tile only when their sizes
    // match.
    jassert (other.bounds == bounds);
    return runsWhere (&other, allTiles());
}

std::vector<juce::Rectangle<int>> OccupiedTiles::runsTouching (juce::Rectangle<int> pixels) const
{
    return runsWhere (nullptr, tilesTouching (pixels));
}

std::vector<juce::Rectangle<int>> OccupiedTiles::runsWhere (const OccupiedTiles* excluded,
                                                            juce::Rectangle<int> tiles) const
{
    const auto counts = [this, excluded] (std::size_t index)
    { return occupied[index] != 0 && (excluded == nullptr || excluded->occupied[index] == 0); };
    std::vector<juce::Rectangle<int>> result;
    for (int row = tiles.getY(); row < tiles.getBottom(); ++row)
    {
        const auto start = (std::size_t) (row * columns);
        for (int column = tiles.getX(); column < tiles.getRight();)
        {
            if (!counts (start + (std::size_t)column))
            {
                ++column;
                continue;
            }
            const auto first = column;
            while (column < tiles.getRight() && counts (start + (std::size_t)column))
                ++column;
            // In a 70-pixel-wide image, occupied columns 2 to 4 give x 32 and width 48, cut to 38.
            result.push_back (
                juce::Rectangle<int> (first * tileSize, row * tileSize, (column - first) * tileSize, tileSize)
                    .getIntersection (bounds));
        }
    }
    return result;
}

void drawOccupiedParts (juce::Graphics& g, const juce::Image& image, const OccupiedTiles& tiles, juce::Point<int> at)
{
    // Flags for another size say nothing about this image, so it is drawn whole.
    if (tiles.imageBounds() != image.getBounds())
    {
        g.drawImageAt (image, at.x, at.y);
        return;
    }
    // A frame's areas are small: only the tiles the clip reaches are looked at.
    for (const auto& run : tiles.runsTouching (g.getClipBounds() - at))
        if (g.clipRegionIntersects (run + at))
            g.drawImageAt (image.getClippedImage (run), at.x + run.getX(), at.y + run.getY());
}
} // namespace tessivane
