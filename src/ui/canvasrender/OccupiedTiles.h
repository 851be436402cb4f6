#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

// Which parts of a mostly transparent layer image hold any pixel, kept as square tiles. The cable and
// signal-flow layers cover little of the view, and compositing only their occupied tiles skips blending
// the transparent rest, which left the same pixels as before anyway.
namespace tessivane
{
class OccupiedTiles
{
public:
    static constexpr int tileSize = 16;

    // No tile occupied, for an image of `size` pixels.
    void reset (juce::Rectangle<int> imageBounds);
    // Looks at the pixels of the tiles `area` touches again (an empty area rescans nothing).
    void scan (const juce::Image& image, juce::Rectangle<int> area);
    // Marks the tiles a drawn box touches (pixel coordinates of the image; outside parts are ignored).
    void mark (juce::Rectangle<int> pixels);
    // Marks where `other`'s occupied tiles land when its image's pixel `otherOrigin` sits on our 0, 0.
    void markTilesOf (const OccupiedTiles& other, juce::Point<int> otherOrigin);

    bool isOccupied (int column, int row) const noexcept;
    juce::Rectangle<int> imageBounds() const noexcept { return bounds; }
    // The occupied tiles as runs along each row of tiles, cut to the image.
    std::vector<juce::Rectangle<int>> runs() const;
    // The runs of tiles occupied here but not in `other`, which has the same size.
    std::vector<juce::Rectangle<int>> runsNotIn (const OccupiedTiles& other) const;
    // The runs among the tiles `pixels` touches (cut to them and to the image): what a small clip
    // reaches, without walking every tile of the image.
    std::vector<juce::Rectangle<int>> runsTouching (juce::Rectangle<int> pixels) const;

private:
    juce::Rectangle<int> tilesTouching (juce::Rectangle<int> pixels) const noexcept;
    std::vector<juce::Rectangle<int>> runsWhere (const OccupiedTiles* excluded, juce::Rectangle<int> tiles) const;
    juce::Rectangle<int> allTiles() const noexcept { return {0, 0, columns, rows}; }

    juce::Rectangle<int> bounds;
    int columns = 0, rows = 0;
    std::vector<std::uint8_t> occupied;
};

// Draws `image` with its top-left at `at` (whole pixels, no transform beyond the context's), only where
// `tiles` are occupied: the same picture as drawing the whole image, with less blending.
void drawOccupiedParts (juce::Graphics& g, const juce::Image& image, const OccupiedTiles& tiles, juce::Point<int> at);
} // namespace tessivane
