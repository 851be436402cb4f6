/*
 * Produces 64-point row thumbnails from factory formulas, loaded tables or audio files, and turns
 * them into drawable curves. The sources deliver values of the same type, which thumbnailShape
 * scales by their own peak, so differences in level between tables do not show in the row.
 */
#include "wavetables/library/WavetableThumbnails.h"

#include "audiofiles/UntrustedAudioFile.h"
#include "wavetables/FactoryWavetables.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessivane
{
namespace
{
constexpr int thumbnailPoints = 64;
constexpr int frameLength = Wavetable::frameLength;
// 2048 / 64 = 32 samples between points, so the points span the whole cycle.
constexpr int step = frameLength / thumbnailPoints;
} // namespace

const WavetableThumbnail& factoryWavetableThumbnail (int bank)
{
    // A function-local static is initialised once even when several threads arrive together, and
    // the returned reference stays valid between calls.
    static const auto thumbnails = []
    {
        std::array<WavetableThumbnail, wavetableBankCount> result{};
        for (size_t index = 0; index < result.size(); ++index)
        {
            const auto& definition = factoryWavetableDefinitions[index];
            renderFactoryWavetableFrame ((int)definition.type, definition.frames, definition.frames / 2,
                                         result[index].data(), thumbnailPoints);
        }
        return result;
    }();
    return thumbnails[(size_t)std::clamp (bank, 0, wavetableBankCount - 1)];
}

WavetableThumbnail wavetableThumbnail (const Wavetable& table)
{
    WavetableThumbnail values{};
    // The phase stops at 63/64; thumbnailShape adds the point that closes the cycle.
    for (int n = 0; n < thumbnailPoints; ++n)
        values[(size_t)n] = table.readCubic ((double)n / thumbnailPoints);
    return values;
}

WavetableThumbnail loadLibraryThumbnail (const juce::File& file)
{
    WavetableThumbnail values{};
    auto problem = AudioOpenProblem::none;
    const auto audio = UntrustedAudioFile::openFile (file.getFullPathName().toStdString(), problem);
    if (audio == nullptr)
        return values;
    const auto& info = audio->info();
    if (info.channels < 1 || info.frames < frameLength)
        return values;

    // The decoder reads forward only: whole frames before the middle one are read and dropped.
    const auto framesToSkip = info.frames / 2 / frameLength;
    std::vector<float> frame ((size_t)frameLength * (size_t)info.channels);
    for (std::int64_t skipped = 0; skipped < framesToSkip; ++skipped)
        if (audio->readInterleaved (frame.data(), frameLength) != frameLength)
            return values;
    if (audio->readInterleaved (frame.data(), frameLength) != frameLength)
        return values;

    for (int n = 0; n < thumbnailPoints; ++n)
    {
        const auto sample = frame[(size_t)(n * step) * (size_t)info.channels];
        values[(size_t)n] = std::isfinite (sample) ? std::clamp (sample, -1.0f, 1.0f) : 0.0f;
    }
    return values;
}

ThumbnailShape thumbnailShape (const WavetableThumbnail& values, int rowHeight)
{
    // The floor avoids dividing by zero and keeps near-silence from being blown up to full height.
    auto peak = 0.001f;
    for (auto value : values)
        peak = std::max (peak, std::abs (value));

    // A row of 40 leaves 22, centred at 20 with peaks 8.14 away. At 18 or less nothing is left and
    // the curve is a flat line at 9.
    const auto drawable = (float)std::max (rowHeight - 4, 14) - 14.0f;
    ThumbnailShape shape;
    shape.centreY = 9.0f + drawable / 2.0f;
    // Reads centreY by reference, so it must be set first.
    const auto yOf = [&] (float value) { return shape.centreY - 0.37f * drawable * value / peak; };
    for (int n = 0; n < thumbnailPoints; ++n)
    {
        shape.x[(size_t)n] = ThumbnailShape::left + 43.0f * (float)n / thumbnailPoints;
        shape.y[(size_t)n] = yOf (values[(size_t)n]);
    }
    shape.x.back() = ThumbnailShape::right;
    shape.y.back() = shape.y.front();
    return shape;
}

int thumbnailStrokeAlpha (bool selected)
{
    return selected ? 0xe6 : 0x96;
}

int thumbnailCentreLineAlpha (bool selected)
{
    // 19 % of the stroke alpha, half to even, in whole numbers so no rounding of 0.19 tips it.
    const auto hundredths = thumbnailStrokeAlpha (selected) * 19;
    const auto whole = hundredths / 100;
    const auto rest = hundredths % 100;
    // Selected: 230 × 19 = 4370 gives 44. Unselected: 150 × 19 = 2850 is a tie and stays at the
    // even 28.
    return whole + ((rest > 50 || (rest == 50 && whole % 2 == 1)) ? 1 : 0);
}
} // namespace tessivane
