#pragma once

#include "wavetables/Wavetable.h"
#include "wavetables/library/WavetableLibrary.h"

#include <juce_core/juce_core.h>

#include <array>

namespace tessivane
{
// The row thumbnail of a factory table: the middle frame of its formula at 64 samples, not
// normalised. Computed for all 18 tables on first use (safe from any thread) and kept until exit.
const WavetableThumbnail& factoryWavetableThumbnail (int bank);

// The thumbnail of a table: its cubic read at the middle frame position.
WavetableThumbnail wavetableThumbnail (const Wavetable& table);

// The thumbnail of a library file: the 2048-sample frame holding the file's middle sample, first
// channel, every 32nd sample, non-finite values as 0 and clamped to -1..1. A file that cannot be read
// or is shorter than one frame gives a flat thumbnail. Reads one frame's worth of the file at most
// beyond the frames it skips.
WavetableThumbnail loadLibraryThumbnail (const juce::File& file);

// Where a thumbnail is drawn in a list row of the given height.
struct ThumbnailShape
{
    static constexpr float left = 14.0f;
    static constexpr float right = 57.0f;
    float centreY = 0.0f;
    // 64 points of the cycle, then the closing point back at the first value's height.
    std::array<float, 65> x{};
    std::array<float, 65> y{};
};

ThumbnailShape thumbnailShape (const WavetableThumbnail& values, int rowHeight);

// The row must be at least this wide for its thumbnail to be drawn.
inline constexpr int thumbnailMinimumRowWidth = 156;

// Alphas of the thumbnail stroke and of its centre line, for a selected or unselected row.
int thumbnailStrokeAlpha (bool selected);
int thumbnailCentreLineAlpha (bool selected);
} // namespace tessivane
