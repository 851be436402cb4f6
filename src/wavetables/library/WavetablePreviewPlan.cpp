/*
 * Computes the geometry, frame choice, scale and samples of the wavetable preview without drawing
 * anything. The static picture and the live frame are planned by separate functions that share no
 * state, only the table and constants. previewGain and previewFramePoints both read through
 * previewSample, so the gain is measured on the same interpolation that is later drawn. The caller
 * passes that gain into previewFramePoints.
 */
#include "wavetables/library/WavetablePreviewPlan.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr int frameLength = Wavetable::frameLength;
constexpr int maximumFrames = 11;

int completeFrames (const Wavetable& table) noexcept
{
    // Integer division drops a trailing partial frame: 5000 samples at 2048 a frame count as 2.
    return (int)(table.samples.size() / frameLength);
}

float clampedPosition (float position) noexcept
{
    // std::clamp would pass a NaN through to the integer conversion in previewFramePoints.
    // Infinities of either sign also become 0, not the nearer end.
    return std::isfinite (position) ? std::clamp (position, 0.0f, 1.0f) : 0.0f;
}

// The two faces of the box, as fractions of the rectangle: floor first, then top.
constexpr float floorX[] = {0.14816f, 0.97184f, 0.84184f, 0.01816f};
constexpr float floorY[] = {0.45134f, 0.55166f, 0.95166f, 0.85134f};
// The floor's corners in the same order, each 0.428 of the height further up.
constexpr float topY[] = {0.02334f, 0.12366f, 0.52366f, 0.42334f};
} // namespace

std::vector<int> previewFrameIndices (int frameCount)
{
    std::vector<int> frames;
    const auto last = frameCount - 1;
    if (last < 1)
        return frames;
    // Counts the intervals, one fewer than the frames drawn. As it never exceeds last, each step
    // is at least one frame and no index repeats.
    const auto drawn = std::min (last, maximumFrames - 1);
    for (int k = drawn; k >= 0; --k)
    {
        // k × last / drawn to the nearest whole frame, half to even, in integers.
        const auto numerator = k * last;
        auto frame = numerator / drawn;
        const auto twiceRest = 2 * (numerator % drawn);
        // For 256 frames, last is 255 and drawn 10: k = 9 gives 229.5 and becomes 230, k = 7 gives
        // 178.5 and stays 178.
        if (twiceRest > drawn || (twiceRest == drawn && frame % 2 == 1))
            ++frame;
        frames.push_back (frame);
    }
    return frames;
}

int previewFrameAlpha (float position)
{
    // Front frames come out at 143 (142.8 rounded), the rearmost at 66 (66.3).
    return (int)std::lround (255.0 * std::clamp (0.56 - 0.3 * (double)position, 0.0, 1.0));
}

float previewScaleKey (float physicalPixelScale)
{
    if (physicalPixelScale <= 0.5f)
        return 0.5f;
    if (physicalPixelScale <= 1.0f)
        return 1.0f;
    if (physicalPixelScale <= 2.0f)
        return 2.0f;
    return 4.0f;
}

PreviewImageRegion previewImageRegion (float width, float height, float scaleKey)
{
    // Both faces span the same x range; together they run from the top face's top to the floor's bottom.
    const auto left = *std::min_element (std::begin (floorX), std::end (floorX)) * width - 2.0f;
    const auto right = *std::max_element (std::begin (floorX), std::end (floorX)) * width + 2.0f;
    const auto top = *std::min_element (std::begin (topY), std::end (topY)) * height - 2.0f;
    const auto bottom = *std::max_element (std::begin (floorY), std::end (floorY)) * height + 2.0f;
    const auto x = std::max (left, 0.0f);
    const auto y = std::max (top, 0.0f);
    const auto r = std::min (right, width);
    const auto b = std::min (bottom, height);

    PreviewImageRegion region;
    const auto area = (double)std::max (r - x, 0.0f) * (double)std::max (b - y, 0.0f);
    // The area shrinks with the square of the scale, hence the root. A 400 by 200 rectangle at key
    // 4 covers about 73110 square units, so the limit lowers the scale to about 2.65.
    region.pixelScale =
        area > 0.0 ? (float)std::min (std::sqrt (previewImagePixelLimit / area), (double)scaleKey) : scaleKey;
    region.x0 = (int)std::floor (x * region.pixelScale);
    region.y0 = (int)std::floor (y * region.pixelScale);
    // Keeps width and height from going negative, which pixels() would turn into huge unsigned
    // numbers.
    region.x1 = std::max (region.x0, (int)std::ceil (r * region.pixelScale));
    region.y1 = std::max (region.y0, (int)std::ceil (b * region.pixelScale));
    return region;
}

float previewSample (const Wavetable& table, int frame, float blend, float position)
{
    const auto& level = table.levels[0];
    const auto stride = (size_t)level.samplesPerFrame + Wavetable::guardSamples;
    // The end position keeps the last index and gives t = 1. Four values are read from there, so
    // the frame needs at least three guard samples.
    const auto index = std::clamp ((int)position, 0, level.samplesPerFrame - 1);
    const auto t = position - (float)index;
    const auto* current = level.data.data() + (size_t)frame * stride + (size_t)index;
    // Without a blend the following frame is not touched, so the last frame can be read.
    const auto* next = blend != 0.0f ? current + stride : current;
    float y[4];
    for (int k = 0; k < 4; ++k)
        y[k] = current[k] + (next[k] - current[k]) * blend;
    return catmullRom (y[0], y[1], y[2], y[3], t);
}

float previewGain (const Wavetable& table)
{
    // Starting at 1 keeps the gain at or below 1 and the division defined for a silent table.
    auto peak = 1.0f;
    const auto spf = (float)table.levels[0].samplesPerFrame;
    for (int frame = 0; frame < completeFrames (table); ++frame)
        for (int j = 0; j < previewPathPoints - 1; ++j)
            peak = std::max (peak, std::abs (previewSample (table, frame, 0.0f, spf * (float)j / 112.0f)));
    return 1.0f / peak;
}

std::array<PreviewPoint, previewPathPoints> previewFramePoints (const Wavetable& table, PreviewPoint origin,
                                                                PreviewPoint size, float position, float gain)
{
    const auto frames = completeFrames (table);
    const auto depth = clampedPosition (position);
    const auto exact = (float)(frames - 1) * depth;
    // Five frames at position 0.6 give 2.4: frame 2 blended 0.4 towards frame 3. At position 1 the
    // last frame is used with no blend.
    const auto frame = std::min ((int)exact, std::max (frames - 1, 0));
    const auto blend = frame < frames - 1 ? exact - (float)frame : 0.0f;
    const auto spf = (float)table.levels[0].samplesPerFrame;

    std::array<PreviewPoint, previewPathPoints> points;
    for (int i = 0; i < previewPathPoints; ++i)
    {
        const auto v = (float)i / (float)(previewPathPoints - 1);
        const auto value = gain * previewSample (table, frame, blend, spf * v);
        if (frames < 2)
            points[(size_t)i] = {origin.x + size.x * (0.035f + 0.93f * v), origin.y + size.y * (0.5f - 0.34f * value)};
        else
            points[(size_t)i] = {origin.x + size.x * (0.04f + 0.78f * v + 0.13f * depth),
                                 origin.y + size.y * (0.64f + 0.095f * v - 0.4f * depth - 0.2f * value)};
    }
    return points;
}
} // namespace tessivane
