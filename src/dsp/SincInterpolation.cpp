#include "dsp/SincInterpolation.h"

#include "dsp/SincReadSteps.h"

#include <algorithm>
#include <cmath>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessivane
{
using namespace sinc_steps;

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double cutoff = 0.91;
constexpr std::int64_t centreAndHalfEntry = (std::int64_t)SincTables::half * 32768 + 16384;

// The windowed sinc at table entry k (k not 0), by its formula.
float windowedSinc (int k) noexcept
{
    const double x = k * pi / SincTables::entriesPerCrossing;
    const double window = 0.42 + 0.5 * std::cos (x / 14.0) + 0.08 * std::cos (2.0 * x / 14.0);
    return (float)(window * std::sin (cutoff * x) / x);
}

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
            value = windowedSinc (k);
        main[(size_t)(k + SincTables::half)] = value;
    }
    for (int j = 0; j < SincTables::continued; ++j)
        tables->beyondWindow[(size_t)j] = windowedSinc (SincTables::windowed + 1 + j);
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

using WeightedSums = SincRead::Sums;

// Four double lanes, tap t of a read in lane t mod 4: four sums in flight at once where one sum
// would wait for each addition before the next. Lanes 0 and 1 are one SSE2 register, 2 and 3 another
// (plain doubles where SSE2 is missing, with the same operations in each lane).
struct TapLanes
{
#if defined(__SSE2__)
    __m128d low = _mm_setzero_pd(), high = _mm_setzero_pd();

    // Adds the weights times four floats from `frames` (in double precision).
    void addProducts (__m128d weightsLow, __m128d weightsHigh, const float* frames) noexcept
    {
        low = _mm_add_pd (low, _mm_mul_pd (weightsLow, pairAt (frames)));
        high = _mm_add_pd (high, _mm_mul_pd (weightsHigh, pairAt (frames + 2)));
    }

    void add (__m128d weightsLow, __m128d weightsHigh) noexcept
    {
        low = _mm_add_pd (low, weightsLow);
        high = _mm_add_pd (high, weightsHigh);
    }

    // The same for two taps, in lanes 0 and 1 (`frames` null: the weights alone).
    void addPair (__m128d weights, const float* frames) noexcept
    {
        low = _mm_add_pd (low, frames != nullptr ? _mm_mul_pd (weights, pairAt (frames)) : weights);
    }

    double total() const noexcept
    {
        const __m128d sum = _mm_add_pd (low, high);
        return _mm_cvtsd_f64 (sum) + _mm_cvtsd_f64 (_mm_unpackhi_pd (sum, sum));
    }

    // Two floats from memory as two doubles.
    static __m128d pairAt (const float* frames) noexcept
    {
        return _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (frames))));
    }

    static __m128d pairOf (float a, float b) noexcept
    {
        return _mm_cvtps_pd (_mm_unpacklo_ps (_mm_set_ss (a), _mm_set_ss (b)));
    }
#else
    double lanes[4] = {};

    // Adds weights[k] x frames[k] (weights[k] alone with no frames) to lane k, for k below `count`.
    void add (const float* weights, const float* frames, int count) noexcept
    {
        for (int k = 0; k < count; ++k)
            lanes[k] += frames != nullptr ? (double)weights[k] * (double)frames[k] : (double)weights[k];
    }

    double total() const noexcept
    {
        return (lanes[0] + lanes[2]) + (lanes[1] + lanes[3]);
    }
#endif
};

// The weighted sums of `taps` (an even count) consecutive frames from `left` and `right`, tap t
// weighed by the table entry at (position + t x step) >> 15, every entry inside the table. A mono
// source (one array) is summed once.
template <bool stereo>
WeightedSums weightedSums (const float* table, std::uint32_t position, std::uint32_t step, int taps, const float* left,
                           const float* right) noexcept
{
    TapLanes leftSum, rightSum, weightSum;
    const auto entry = [table, step] (std::uint32_t at, std::uint32_t k) { return table[(at + k * step) >> 15]; };
#if defined(__SSE2__)
    int t = 0;
    for (; t + 4 <= taps; t += 4, position += 4 * step)
    {
        const __m128d low = TapLanes::pairOf (entry (position, 0), entry (position, 1));
        const __m128d high = TapLanes::pairOf (entry (position, 2), entry (position, 3));
        leftSum.addProducts (low, high, left + t);
        if constexpr (stereo)
            rightSum.addProducts (low, high, right + t);
        weightSum.add (low, high);
    }
    if (t < taps) // the last two taps, in lanes 0 and 1
    {
        const __m128d weights = TapLanes::pairOf (entry (position, 0), entry (position, 1));
        leftSum.addPair (weights, left + t);
        if constexpr (stereo)
            rightSum.addPair (weights, right + t);
        weightSum.addPair (weights, nullptr);
    }
#else
    for (int t = 0; t < taps; t += 4, position += 4 * step)
    {
        const int count = std::min (4, taps - t); // the last two taps go into lanes 0 and 1
        float weights[4] = {};
        for (int k = 0; k < count; ++k)
            weights[k] = entry (position, (std::uint32_t)k);
        leftSum.add (weights, left + t, count);
        if constexpr (stereo)
            rightSum.add (weights, right + t, count);
        weightSum.add (weights, nullptr, count);
    }
#endif
    const double leftTotal = leftSum.total();
    return {leftTotal, stereo ? rightSum.total() : leftTotal, weightSum.total()};
}

#if defined(TESSIVANE_WIDE_SINC_SUMS)
// The same sums in eight float lanes (tap t in lane t mod 8) with fused multiply-adds, where the processor has AVX2 and
// FMA: a long kernel costs about a quarter of the double lanes' instructions. Float lanes stay within -100 dB of the
// double sums (the tap-by-tap test holds both to that).
const bool wideSumsFound = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}();

__attribute__ ((target ("avx2,fma"), always_inline)) inline double totalOf (__m256 lanes) noexcept
{
    const __m256d pairs = _mm256_add_pd (_mm256_cvtps_pd (_mm256_castps256_ps128 (lanes)),
                                         _mm256_cvtps_pd (_mm256_extractf128_ps (lanes, 1)));
    const __m128d half = _mm_add_pd (_mm256_castpd256_pd128 (pairs), _mm256_extractf128_pd (pairs, 1));
    return _mm_cvtsd_f64 (_mm_add_sd (half, _mm_unpackhi_pd (half, half)));
}

// Eight table entries, one a lane, read one by one: a gather instruction measured slower than the
// plain loads.
__attribute__ ((target ("avx2,fma"), always_inline)) inline __m256 entriesAt (const float* table, __m256i at) noexcept
{
    alignas (32) std::uint32_t index[8];
    _mm256_store_si256 (reinterpret_cast<__m256i*> (index), _mm256_srli_epi32 (at, 15));
    return _mm256_setr_ps (table[index[0]], table[index[1]], table[index[2]], table[index[3]], table[index[4]],
                           table[index[5]], table[index[6]], table[index[7]]);
}

template <bool stereo>
__attribute__ ((target ("avx2,fma"))) WeightedSums wideWeightedSums (const float* table, std::uint32_t position,
                                                                     std::uint32_t step, int taps, const float* left,
                                                                     const float* right) noexcept
{
    const __m256i lane = _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7);
    __m256i at =
        _mm256_add_epi32 (_mm256_set1_epi32 ((int)position), _mm256_mullo_epi32 (lane, _mm256_set1_epi32 ((int)step)));
    const __m256i advance = _mm256_set1_epi32 ((int)(8u * step));
    __m256 leftSum = _mm256_setzero_ps(), rightSum = _mm256_setzero_ps(), weightSum = _mm256_setzero_ps();
    int t = 0;
    for (; t + 8 <= taps; t += 8, at = _mm256_add_epi32 (at, advance))
    {
        const __m256 weights = entriesAt (table, at);
        leftSum = _mm256_fmadd_ps (weights, _mm256_loadu_ps (left + t), leftSum);
        if constexpr (stereo)
            rightSum = _mm256_fmadd_ps (weights, _mm256_loadu_ps (right + t), rightSum);
        weightSum = _mm256_add_ps (weightSum, weights);
    }
    if (t < taps) // the last two, four or six taps: the lanes past them read entry 0 and add nothing
    {
        const __m256i used = _mm256_cmpgt_epi32 (_mm256_set1_epi32 (taps - t), lane);
        const __m256 weights =
            _mm256_and_ps (entriesAt (table, _mm256_and_si256 (at, used)), _mm256_castsi256_ps (used));
        leftSum = _mm256_fmadd_ps (weights, _mm256_maskload_ps (left + t, used), leftSum);
        if constexpr (stereo)
            rightSum = _mm256_fmadd_ps (weights, _mm256_maskload_ps (right + t, used), rightSum);
        weightSum = _mm256_add_ps (weightSum, weights);
    }
    const double leftTotal = totalOf (leftSum);
    return {leftTotal, stereo ? totalOf (rightSum) : leftTotal, totalOf (weightSum)};
}
#endif

// The lane sums this processor runs, for a mono source (one array) or a stereo one.
SincRead::SumTaps sumTapsFor (bool mono) noexcept
{
#if defined(TESSIVANE_WIDE_SINC_SUMS)
    if (wideSumsPresent())
        return mono ? &wideWeightedSums<false> : &wideWeightedSums<true>;
#endif
    return mono ? &weightedSums<false> : &weightedSums<true>;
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

#if defined(TESSIVANE_WIDE_SINC_SUMS)
bool sinc_steps::wideSumsPresent() noexcept
{
    return wideSumsFound;
}
#endif

const SincTables& buildSincInterpolationTable() noexcept
{
    static const auto tables = makeTables();
    return *tables;
}

PlaybackValue processSamplePlayback (const SincKernel& kernel, const float* left, const float* right, int regionStart,
                                     int regionEnd, int loopStart, double position) noexcept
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
        const auto& row = tables.polyphase[(size_t)std::clamp ((int)roundedHalfAway (d * 2048.0), 0, 2048)];
        double sumLeft = 0.0, sumRight = 0.0;
        for (int j = 0; j < SincTables::polyphaseTaps; ++j)
        {
            sumLeft += (double)row[(size_t)j] * left[first + j];
            sumRight += (double)row[(size_t)j] * right[first + j];
        }
        return {(float)sumLeft, (float)sumRight};
    }

    std::int64_t tablePosition = (1 - n) * f - roundedHalfAway ((double)f * d) + centreAndHalfEntry;
    const auto tableEnd = (std::int64_t)tables.main.size() << 15;
    // Every entry inside the table (always so for the kernels the players make): the lane sums.
    if (inside && tablePosition >= 0 && f < tableEnd && tablePosition + (2 * n - 1) * f < tableEnd)
    {
        const auto sumTaps = sumTapsFor (left == right);
        sinc = sincOf (sumTaps (tables.main.data(), (std::uint32_t)tablePosition, (std::uint32_t)f, 2 * n, left + first,
                                right + first));
    }
    else
    {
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
        sinc = sincOf ({sumLeft, sumRight, weights});
    }
    const int next = i + 1 < regionEnd ? i + 1 : loopStart >= 0 ? loopStart : i;
    return mixedWithLinear (sinc, q, left, right, i, next, d);
}

SincRead prepareSincRead (const SincKernel& kernel, const float* left, const float* right, int frames) noexcept
{
    const auto& tables = buildSincInterpolationTable();
    SincRead read;
    read.kernel = kernel;
    read.table = tables.main.data();
    read.left = left;
    read.right = right;
    read.frames = frames;
    read.halfLength = std::clamp (kernel.halfLength, 1, 512);
    read.quality = std::clamp (kernel.quality, 0.0f, 1.0f);
    const int n = read.halfLength;
    const std::int64_t f = std::max<std::int64_t> (kernel.step, 1);
    read.firstEntry = (1 - n) * f + centreAndHalfEntry;
    // A read takes round(f d), between 0 and f, off the first entry: every read's entries lie inside
    // the table when the extremes do. The unit kernel reads its polyphase rows instead.
    const auto tableEnd = (std::int64_t)tables.main.size() << 15;
    const bool entriesInside = read.firstEntry - f >= 0 && f < tableEnd && read.firstEntry + (2 * n - 1) * f < tableEnd;
    const bool polyphase = f == SincKernel::unitStep && n == 14 && read.quality == 1.0f;
    if (left != nullptr && right != nullptr && frames > 0 && entriesInside && !polyphase)
    {
        read.step = (std::uint32_t)f;
        read.sumTaps = sumTapsFor (left == right);
    }
    return read;
}

PlaybackValue readSinc (const SincRead& read, double position) noexcept
{
    const int n = read.halfLength;
    const double clamped = std::clamp (position, 0.0, (double)read.frames - 1.0);
    const int i = (int)clamped;
    const double d = clamped - i;
    const int first = i - n + 1;
    if (read.sumTaps == nullptr || first < 0 || i + n >= read.frames)
        return processSamplePlayback (read.kernel, read.left, read.right, 0, read.frames, -1, position);
    const auto from = (std::uint32_t) (read.firstEntry - roundedHalfAway ((double)read.step * d));
    const auto sinc = sincOf (read.sumTaps (read.table, from, read.step, 2 * n, read.left + first, read.right + first));
    return mixedWithLinear (sinc, read.quality, read.left, read.right, i, i + 1, d);
}
} // namespace tessivane
