#pragma once

#include "presetlibrary/PresetRecords.h"

#include <optional>
#include <unordered_map>
#include <vector>

// The picture of a bank: the first image file in the bank's folder that decodes, tried in the order of
// compareArtworkFiles. Decoded pictures are cached by file, modification time and size, failures too,
// so an unchanged file is never read twice.
namespace tessivane::presets
{
// Larger image files are never read.
inline constexpr std::int64_t maximumArtworkBytes = 20 * 1024 * 1024;
// A decoded picture is scaled down to this on its larger side.
inline constexpr int maximumArtworkSide = 768;

// Every image file tried as artwork so far, looked up by its path in constant time: a bank folder may
// hold thousands of files named like pictures, and every rebuild of the bank list asks for each.
class ArtworkCache
{
public:
    // The entry of the file (exact path), or null.
    ArtworkCacheEntry* find (const juce::File& file);
    ArtworkCacheEntry& add (ArtworkCacheEntry entry);
    // Drops the entries of the files directly inside the folder (paths compared ignoring case).
    void forgetFolder (const juce::File& folder);

    int size() const noexcept { return (int)entries.size(); }
    const ArtworkCacheEntry& operator[] (int index) const { return entries[(std::size_t)index]; }
    auto begin() const noexcept { return entries.begin(); }
    auto end() const noexcept { return entries.end(); }

private:
    std::vector<ArtworkCacheEntry> entries;
    std::unordered_map<juce::String, std::size_t> indexByPath;
};

// bank.png first, then bank.* of another type, then cover.*, then the rest; by name within each rank.
bool compareArtworkFiles (const juce::File& a, const juce::File& b);

// The artwork of the bank whose folder is given, or a null image.
juce::Image findBankArtwork (const juce::File& bankFolder, ArtworkCache& cache);

// The picture in the bytes of a PNG or JPEG file (told by content, PictureDecoding.h), scaled down to
// maximumArtworkSide on its larger side; a null image when the header declares an unreasonable size or
// the bytes do not decode.
juce::Image decodeArtworkBytes (const void* data, std::size_t size);

// The width and height an image file's header declares (PNG, JPEG, GIF); nothing when the header
// cannot be read.
[[nodiscard]] std::optional<juce::Point<int>> readImageDimensions (const void* data, std::size_t size);
} // namespace tessivane::presets
