#pragma once

#include "presets/library/PresetRecords.h"

#include <optional>

// The picture of a bank: the first image file in the bank's folder that decodes, tried in the order of
// compareArtworkFiles. Decoded pictures are cached by file, modification time and size, failures too,
// so an unchanged file is never read twice.
namespace tessivane::presets
{
// Larger image files are never read.
inline constexpr std::int64_t maximumArtworkBytes = 20 * 1024 * 1024;
// A decoded picture is scaled down to this on its larger side.
inline constexpr int maximumArtworkSide = 768;

// bank.png first, then bank.* of another type, then cover.*, then the rest; by name within each rank.
bool compareArtworkFiles (const juce::File& a, const juce::File& b);

// The artwork of the bank whose folder is given, or a null image.
juce::Image findBankArtwork (const juce::File& bankFolder, juce::Array<ArtworkCacheEntry>& cache);

// The picture in the bytes of an image file (PNG, JPEG or GIF, told by content), scaled down to
// maximumArtworkSide on its larger side; a null image when the header declares an unreasonable size or
// the bytes do not decode.
juce::Image decodeArtworkBytes (const void* data, std::size_t size);

// The width and height an image file's header declares, for the formats the framework decodes (PNG,
// JPEG, GIF); nothing when the header cannot be read.
std::optional<juce::Point<int>> readImageDimensions (const void* data, std::size_t size);
} // namespace tessivane::presets
