#include "dsp/FittedSincRead.h"

#include "dsp/SincReadSteps.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using namespace sinc_steps;

namespace
{
constexpr int nodeCount = FittedSincRead::degree + 1;
using Matrix = std::array<std::array<double, nodeCount>, nodeCount>;

// cos(pi (2j + 1) / 10): the Chebyshev points of five nodes, where a fit's error is evenly spread.
constexpr std::array<double, nodeCount> chebyshevPoints{0.951056516295154, 0.587785252292473, 0.0, -0.587785252292473,
                                                        -0.951056516295154};

// The kernel at table entry `entry`: the table inside the window and its formula carried on past it, so
// that a tap whose entry leaves the window at some offsets is fitted to a smooth curve (and masked
// there).
double kernelAt (const SincTables& tables, std::int64_t entry) noexcept
{
    const auto fromCentre = entry - SincTables::half;
    const auto distance = fromCentre < 0 ? -fromCentre : fromCentre;
    if (distance <= SincTables::windowed)
        return tables.main[(size_t)entry];
    const auto past = std::min<std::int64_t> (distance - SincTables::windowed - 1, SincTables::continued - 1);
    return tables.beyondWindow[(size_t)past];
}

// The inverse of `matrix` by Gauss-Jordan elimination with partial pivoting (the nodes' Vandermonde
// matrix is well conditioned on Chebyshev points).
Matrix inverseOf (Matrix matrix) noexcept
{
    Matrix inverse{};
    for (int k = 0; k < nodeCount; ++k)
        inverse[(size_t)k][(size_t)k] = 1.0;
    for (int column = 0; column < nodeCount; ++column)
    {
        int pivot = column;
        for (int row = column + 1; row < nodeCount; ++row)
            if (std::abs (matrix[(size_t)row][(size_t)column]) > std::abs (matrix[(size_t)pivot][(size_t)column]))
                pivot = row;
        std::swap (matrix[(size_t)column], matrix[(size_t)pivot]);
        std::swap (inverse[(size_t)column], inverse[(size_t)pivot]);
        const double scale = 1.0 / matrix[(size_t)column][(size_t)column];
        for (int k = 0; k < nodeCount; ++k)
        {
            matrix[(size_t)column][(size_t)k] *= scale;
            inverse[(size_t)column][(size_t)k] *= scale;
        }
        for (int row = 0; row < nodeCount; ++row)
        {
            const double factor = matrix[(size_t)row][(size_t)column];
            if (row == column || factor == 0.0)
                continue;
            for (int k = 0; k < nodeCount; ++k)
            {
                matrix[(size_t)row][(size_t)k] -= factor * matrix[(size_t)column][(size_t)k];
                inverse[(size_t)row][(size_t)k] -= factor * inverse[(size_t)column][(size_t)k];
            }
        }
    }
    return inverse;
}

#if defined(TESSIVANE_WIDE_SINC_SUMS)
// Every tap's coefficients in a piece from its values at the piece's nodes (taps past the kernel have
// the value 0 there), eight taps at a time.
__attribute__ ((target ("avx2,fma"))) void
fitPiece (FittedSincRead::Piece& piece, const Matrix& fit,
          const std::array<std::array<double, FittedSincRead::maxTaps>, nodeCount>& values, int taps) noexcept
{
    for (int k = 0; k < nodeCount; ++k)
    {
        auto& coefficients = piece.coefficients[(size_t)(FittedSincRead::degree - k)];
        for (int tap = 0; tap < taps; tap += 4)
        {
            __m256d coefficient = _mm256_setzero_pd();
            for (size_t j = 0; j < values.size(); ++j)
                coefficient = _mm256_fmadd_pd (_mm256_set1_pd (fit[(size_t)k][j]),
                                               _mm256_loadu_pd (values[j].data() + tap), coefficient);
            _mm_storeu_ps (coefficients.data() + tap, _mm256_cvtpd_ps (coefficient));
        }
    }
}

template <size_t size>
__attribute__ ((target ("avx2,fma"), always_inline)) inline __m256i
lanesAt (const std::array<std::int32_t, size>& values, int from) noexcept
{
    return _mm256_load_si256 (reinterpret_cast<const __m256i*> (values.data() + from));
}

// The eight weights of the group from `tap`: each tap's polynomial at the read's offset, or at one
// more where the read's fraction passes the tap's carry (`moved`, -1 there).
__attribute__ ((target ("avx2,fma"), always_inline)) inline __m256
groupWeights (const FittedSincRead::Piece& piece, int tap, __m256 stays, __m256 moves, __m256i moved) noexcept
{
    const __m256 argument = _mm256_blendv_ps (stays, moves, _mm256_castsi256_ps (moved));
    __m256 weights = _mm256_load_ps (piece.coefficients[0].data() + tap);
#pragma GCC unroll 16
    for (size_t power = 1; power < piece.coefficients.size(); ++power)
        weights = _mm256_fmadd_ps (weights, argument, _mm256_load_ps (piece.coefficients[power].data() + tap));
    return weights;
}

// The weights with those of taps whose entries lie outside the window at this read taken to 0.
__attribute__ ((target ("avx2,fma"), always_inline)) inline __m256
insideWindow (const FittedSincRead& read, int tap, __m256 weights, __m256i offsets, __m256i moved) noexcept
{
    const __m256i tapOffset = _mm256_sub_epi32 (offsets, moved);
    const __m256i outside = _mm256_or_si256 (_mm256_cmpgt_epi32 (lanesAt (read.firstOffsets, tap), tapOffset),
                                             _mm256_cmpgt_epi32 (tapOffset, lanesAt (read.lastOffsets, tap)));
    return _mm256_andnot_ps (_mm256_castsi256_ps (outside), weights);
}

// One read's weighted sums in eight float lanes (tap t in lane t mod 8), divided by the sum of the
// weights.
template <bool stereo, int groups>
__attribute__ ((target ("avx2,fma"))) PlaybackValue fittedSinc (const FittedSincRead& read, std::int64_t fraction,
                                                                const float* left, const float* right) noexcept
{
    const auto offset = (std::int32_t) (fraction >> 15);
    // The piece, without branches: the offsets of successive reads follow no pattern.
    size_t p = 0;
    for (size_t next = 1; next < read.pieces.size(); ++next)
        p += offset >= read.pieces[next].firstOffset ? 1 : 0;
    const auto& piece = read.pieces[p];
    const float argument = std::fma ((float)offset, piece.scale, piece.shift);
    const __m256 stays = _mm256_set1_ps (argument), moves = _mm256_set1_ps (argument + piece.scale);
    const __m256i within = _mm256_set1_epi32 ((std::int32_t) (fraction & 32767));
    const __m256i offsets = _mm256_set1_epi32 (offset);

    // The first group, whose outer taps may leave the window, then the inner groups.
    __m256i moved = _mm256_cmpgt_epi32 (within, lanesAt (read.carries, 0));
    __m256 weights = insideWindow (read, 0, groupWeights (piece, 0, stays, moves, moved), offsets, moved);
    __m256 leftSum = _mm256_mul_ps (weights, _mm256_loadu_ps (left));
    __m256 rightSum = stereo ? _mm256_mul_ps (weights, _mm256_loadu_ps (right)) : leftSum;
    __m256 weightSum = weights;
#pragma GCC unroll 8
    for (int tap = 8; tap < 8 * (groups - 1); tap += 8)
    {
        moved = _mm256_cmpgt_epi32 (within, lanesAt (read.carries, tap));
        weights = groupWeights (piece, tap, stays, moves, moved);
        leftSum = _mm256_fmadd_ps (weights, _mm256_loadu_ps (left + tap), leftSum);
        if constexpr (stereo)
            rightSum = _mm256_fmadd_ps (weights, _mm256_loadu_ps (right + tap), rightSum);
        weightSum = _mm256_add_ps (weightSum, weights);
    }
    // The last group, whose lanes past the taps read nothing.
    constexpr int tap = 8 * (groups - 1);
    moved = _mm256_cmpgt_epi32 (within, lanesAt (read.carries, tap));
    weights = insideWindow (read, tap, groupWeights (piece, tap, stays, moves, moved), offsets, moved);
    const __m256i used = lanesAt (read.lastGroupTaps, 0);
    leftSum = _mm256_fmadd_ps (weights, _mm256_maskload_ps (left + tap, used), leftSum);
    if constexpr (stereo)
        rightSum = _mm256_fmadd_ps (weights, _mm256_maskload_ps (right + tap, used), rightSum);
    weightSum = _mm256_add_ps (weightSum, weights);

    // The three sums across their lanes at once: left, right, the weights (twice) in four lanes.
    const __m256 pairs = _mm256_hadd_ps (_mm256_hadd_ps (leftSum, rightSum), _mm256_hadd_ps (weightSum, weightSum));
    const __m128 totals = _mm_add_ps (_mm256_castps256_ps128 (pairs), _mm256_extractf128_ps (pairs, 1));
    alignas (16) float sums[4];
    _mm_store_ps (sums, totals);
    if (sums[2] == 0.0f)
        return {};
    const float scale = 1.0f / sums[2];
    return {sums[0] * scale, (stereo ? sums[1] : sums[0]) * scale};
}

// The reads by source (mono, stereo) and group count.
template <int groups>
constexpr std::array<FittedSincRead::Sinc, 2> readsOf{&fittedSinc<false, groups>, &fittedSinc<true, groups>};
constexpr std::array<std::array<FittedSincRead::Sinc, 2>, 4> reads{readsOf<4>, readsOf<5>, readsOf<6>, readsOf<7>};
constexpr int fewestGroups = 4;
#endif
} // namespace

void prepareFittedSincRead (FittedSincRead& read, const SincKernel& kernel, const float* left, const float* right,
                            int frames) noexcept
{
    read.exact = prepareSincRead (kernel, left, right, frames);
    read.sinc = nullptr;
#if defined(TESSIVANE_WIDE_SINC_SUMS)
    const int taps = 2 * read.exact.halfLength;
    if (read.exact.sumTaps == nullptr || !wideSumsPresent() || taps > FittedSincRead::maxTaps)
        return;
    const auto& tables = buildSincInterpolationTable();
    const std::int64_t step = read.exact.step;
    // A read takes round(step x fraction), 0 to step, off every tap's table position: its whole entries
    // (0 to step >> 15) and one more for a tap whose position's remainder it passes.
    const int offsets = (int)(step >> 15) + 2;

    // Each piece's nodes and the inverse of their powers, which turns a tap's values at the nodes into
    // its coefficients.
    std::array<Matrix, FittedSincRead::pieceCount> fits{};
    std::array<std::array<std::int32_t, nodeCount>, FittedSincRead::pieceCount> nodes{};
    for (int p = 0; p < FittedSincRead::pieceCount; ++p)
    {
        auto& piece = read.pieces[(size_t)p];
        piece.firstOffset = p * (offsets - 1) / FittedSincRead::pieceCount;
        const int end = std::min (offsets - 1, (p + 1) * (offsets - 1) / FittedSincRead::pieceCount + 1);
        const double centre = 0.5 * (piece.firstOffset + end), halfWidth = 0.5 * (end - piece.firstOffset);
        piece.scale = (float)(1.0 / halfWidth);
        piece.shift = (float)(-centre / halfWidth);
        Matrix powers{};
        for (int j = 0; j < nodeCount; ++j)
        {
            const auto node = (std::int32_t)std::lround (centre + halfWidth * chebyshevPoints[(size_t)j]);
            nodes[(size_t)p][(size_t)j] = node;
            // The argument as a read works it out, so that the fit meets the read's rounding.
            const double argument = std::fma ((float)node, piece.scale, piece.shift);
            double power = 1.0;
            for (int k = 0; k < nodeCount; ++k, power *= argument)
                powers[(size_t)j][(size_t)k] = power;
        }
        fits[(size_t)p] = inverseOf (powers);
    }

    read.groups = (taps + 7) / 8;
    if (read.groups < fewestGroups)
        return;
    std::array<std::int64_t, FittedSincRead::maxTaps> entries{};
    for (int tap = 0; tap < 8 * read.groups; ++tap)
    {
        const auto t = (size_t)tap;
        if (tap >= taps) // weightless: no offset lies inside its range
        {
            read.carries[t] = 0;
            read.firstOffsets[t] = 1;
            read.lastOffsets[t] = 0;
            continue;
        }
        const std::int64_t position = read.exact.firstEntry + tap * step;
        const std::int64_t entry = position >> 15;
        entries[t] = entry;
        read.carries[t] = (std::int32_t) (position & 32767);
        const auto firstInside = std::max<std::int64_t> (0, entry - SincTables::half - SincTables::windowed);
        const auto lastInside = std::min<std::int64_t> (offsets - 1, entry - SincTables::half + SincTables::windowed);
        read.firstOffsets[t] = (std::int32_t)std::min<std::int64_t> (firstInside, offsets);
        read.lastOffsets[t] = (std::int32_t)std::max<std::int64_t> (lastInside, -1);
        const bool innerGroup = tap >= 8 && tap < 8 * (read.groups - 1);
        if (innerGroup && (firstInside > 0 || lastInside < offsets - 1))
            return;
    }
    for (size_t p = 0; p < read.pieces.size(); ++p)
    {
        std::array<std::array<double, FittedSincRead::maxTaps>, nodeCount> values;
        for (size_t j = 0; j < values.size(); ++j)
            for (int tap = 0; tap < 8 * read.groups; ++tap)
                values[j][(size_t)tap] = tap < taps ? kernelAt (tables, entries[(size_t)tap] - nodes[p][j]) : 0.0;
        fitPiece (read.pieces[p], fits[p], values, 8 * read.groups);
    }
    const int lastGroup = 8 * (read.groups - 1);
    for (int lane = 0; lane < 8; ++lane)
        read.lastGroupTaps[(size_t)lane] = lastGroup + lane < taps ? -1 : 0;
    read.sinc = reads[(size_t)(read.groups - fewestGroups)][left == right ? 0 : 1];
#else
    (void)left;
    (void)right;
    (void)frames;
#endif
}

} // namespace tessivane
