#include "dsp/SincInterpolation.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tessivane
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double cutoff = 0.91;
constexpr std::int64_t centreAndHalfEntry = (std::int64_t)SincTables::half * 32768 + 16384;

std::unique_ptr<SincTables> makeTables()
{
    auto tables = std::make_unique<SincTables>();
    auto& main = tables->main;
    for (int k = -SincTables::half; k <= SincTables::half; ++k)
    {
        float value = 0.0f;
        if (k == 0)
            value = (float)cutoff;
        else if (std::abs (k) <= SincTables::windowed)
        {
            const double x = k * pi / SincTables::entriesPerCrossing;
            const double window = 0.42 + 0.5 * std::cos (x / 14.0) + 0.08 * std::cos (2.0 * x / 14.0);
            value = (float)(window * std::sin (cutoff * x) / x);
        }
        main[(size_t)(k + SincTables::half)] = value;
    }
    for (int r = 0; r < SincTables::polyphaseRows; ++r)
    {
        auto& row = tables->polyphase[(size_t)r];
        double sum = 0.0;
        for (int j = 0; j < SincTables::polyphaseTaps; ++j)
        {
            row[(size_t)j] = main[(size_t)(SincTables::entriesPerCrossing * (j - 13) - r + SincTables::half)];
            sum += row[(size_t)j];
        }
        for (auto& tap : row)
            tap = (float)(tap / sum);
    }
    return tables;
}

// Where tap `index` of a region reads, looping or held to the region's edges.
int tapIndex (int index, int regionStart, int regionEnd, int loopStart) noexcept
{
    if (loopStart < 0)
        return std::clamp (index, regionStart, regionEnd - 1);
    if (index < regionStart)
        return regionEnd - 1 - (regionStart - index - 1) % (regionEnd - regionStart);
    if (index >= regionEnd)
        return loopStart + (index - regionEnd) % (regionEnd - loopStart);
    return index;
}
} // namespace

const SincTables& buildSincInterpolationTable() noexcept
{
    static const auto tables = makeTables();
    return *tables;
}

PlaybackValue processSamplePlayback (const SincKernel& kernel, const float* left, const float* right,
                                     int regionStart, int regionEnd, int loopStart, double position) noexcept
{
    if (left == nullptr || right == nullptr || regionEnd <= regionStart)
        return {};
    if (loopStart >= 0)
        loopStart = std::clamp (loopStart, regionStart, regionEnd - 1);
    const auto& tables = buildSincInterpolationTable();
    const int n = std::clamp (kernel.halfLength, 1, 512);
    const std::int64_t f = std::max<std::int64_t> (kernel.step, 1);
    const float q = std::clamp (kernel.quality, 0.0f, 1.0f);
    const int length = regionEnd - regionStart;

    // A loop of a few frames read slowly: its mean is all the band-limited signal there is.
    if (loopStart == regionStart && q == 1.0f && length <= 512 && (std::int64_t)length * f <= 117440512)
    {
        double sumLeft = 0.0, sumRight = 0.0;
        for (int i = regionStart; i < regionEnd; ++i)
        {
            sumLeft += left[i];
            sumRight += right[i];
        }
        return {(float)(sumLeft / length), (float)(sumRight / length)};
    }

    const double clamped = std::clamp (position, (double)regionStart, (double)regionEnd - 1.0);
    const int i = (int)clamped;
    const double d = clamped - i;
    const int first = i - n + 1, last = i + n;
    const bool inside = first >= regionStart && last < regionEnd;

    PlaybackValue sinc;
    if (f == SincKernel::unitStep && n == 14 && inside && q == 1.0f)
    {
        const auto& row = tables.polyphase[(size_t)std::clamp ((int)std::lround (d * 2048.0), 0, 2048)];
        double sumLeft = 0.0, sumRight = 0.0;
        for (int j = 0; j < SincTables::polyphaseTaps; ++j)
        {
            sumLeft += (double)row[(size_t)j] * left[first + j];
            sumRight += (double)row[(size_t)j] * right[first + j];
        }
        return {(float)sumLeft, (float)sumRight};
    }

    std::int64_t tablePosition = (1 - n) * f - (std::int64_t)std::llround ((double)f * d) + centreAndHalfEntry;
    double sumLeft = 0.0, sumRight = 0.0, weights = 0.0;
    for (int tap = first; tap <= last; ++tap, tablePosition += f)
    {
        const auto entry = std::clamp<std::int64_t> (tablePosition >> 15, 0, (std::int64_t)tables.main.size() - 1);
        const double weight = tables.main[(size_t)entry];
        const int at = inside ? tap : tapIndex (tap, regionStart, regionEnd, loopStart);
        sumLeft += weight * left[at];
        sumRight += weight * right[at];
        weights += weight;
    }
    if (weights != 0.0)
        sinc = {(float)(sumLeft / weights), (float)(sumRight / weights)};
    if (q >= 1.0f)
        return sinc;

    const int next = i + 1 < regionEnd ? i + 1 : loopStart >= 0 ? loopStart : i;
    const auto linear = [d] (const float* channel, int a, int b)
    { return (float)((double)channel[a] + d * ((double)channel[b] - (double)channel[a])); };
    const float linearLeft = linear (left, i, next), linearRight = linear (right, i, next);
    return {linearLeft + q * (sinc.left - linearLeft), linearRight + q * (sinc.right - linearRight)};
}
} // namespace tessivane
