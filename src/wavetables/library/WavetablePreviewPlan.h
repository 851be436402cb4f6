#pragma once

#include "wavetables/Wavetable.h"

#include <array>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

namespace tessivane
{
// The arithmetic of the wavetable preview (a landscape of up to eleven frames in a slanted box, the
// frame at the table position drawn live in front), kept apart from the drawing so it can be checked
// without a graphics context.

// Image limits of a preview cache: one image stays within this many pixels before rounding out,
// and all images of one cache together within the second figure.
inline constexpr double previewImagePixelLimit = 512000.0;
inline constexpr std::uint64_t previewCachePixelLimit = 2097152;
inline constexpr int previewPathPoints = 113;

// The frames the static picture draws, back to front: at most eleven, spread evenly from the last
// frame to the first. Empty for a single-frame table, which is drawn flat.
std::vector<int> previewFrameIndices (int frameCount);
// Alpha of a frame drawn at table position t (0 front, 1 back).
int previewFrameAlpha (float position);

// The display scale a picture is rendered for: 0.5, 1, 2 or 4.
float previewScaleKey (float physicalPixelScale);

// Where the static picture's image lies, in rectangle units, and how finely it is rendered.
struct PreviewImageRegion
{
    float pixelScale = 1.0f;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // image bounds in pixels
    int width() const noexcept { return x1 - x0; }
    int height() const noexcept { return y1 - y0; }
    std::uint64_t pixels() const noexcept { return (std::uint64_t)width() * (std::uint64_t)height(); }
};
PreviewImageRegion previewImageRegion (float width, float height, float scaleKey);

// The sample at fractional frame (frame + blend) and sample position 0..2048, Catmull-Rom on level 0.
float previewSample (const Wavetable& table, int frame, float blend, float position);
// 1 / the largest magnitude the preview samples reach (never above 1: quiet tables are not raised).
float previewGain (const Wavetable& table);

struct PreviewPoint
{
    float x = 0.0f, y = 0.0f;
};
// The 113 points of the frame at a table position in a rectangle: flat for a single frame, slanted
// in depth otherwise. A position that is not a number counts as 0.
std::array<PreviewPoint, previewPathPoints> previewFramePoints (const Wavetable& table, PreviewPoint origin,
                                                                PreviewPoint size, float position, float gain);

// Least-recently-used images within a pixel budget: the newest first, the oldest dropped first.
template <typename Picture>
class PreviewPictureList
{
public:
    struct Item
    {
        Picture picture;
        std::uint64_t pixels = 0;
    };

    std::list<Item>& items() noexcept { return list; }
    const std::list<Item>& items() const noexcept { return list; }
    std::uint64_t totalPixels() const noexcept { return total; }

    // Drops the oldest pictures until the new one fits (or none is left), then puts it first.
    Picture& addFront (Picture picture, std::uint64_t pixels)
    {
        while (!list.empty() && total + pixels > previewCachePixelLimit)
        {
            total -= list.back().pixels;
            list.pop_back();
        }
        list.push_front ({std::move (picture), pixels});
        total += pixels;
        return list.front().picture;
    }

    void moveToFront (typename std::list<Item>::iterator item) { list.splice (list.begin(), list, item); }

private:
    std::list<Item> list;
    std::uint64_t total = 0;
};
} // namespace tessivane
