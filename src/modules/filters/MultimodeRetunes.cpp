#include "modules/filters/MultimodeRetunes.h"

// The lane helpers take eight-float vectors; they are inlined, so no call passes one across a boundary
// whose convention the clones would read differently.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "dsp/FastMaths.h"
#include "dsp/FloatLanes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tessivane
{
namespace
{
// Eight designs a step: two SSE registers of floats (four of doubles) everywhere, one AVX register of
// floats (two of doubles) where the processor has AVX2.
using Floats = float __attribute__ ((vector_size (32)));
using Ints = std::int32_t __attribute__ ((vector_size (32)));
using Doubles = double __attribute__ ((vector_size (32)));
using Longs = std::int64_t __attribute__ ((vector_size (32)));
constexpr int width = 8;
static_assert (sizeof (Floats) == width * sizeof (float) && mostRetunes == width);

// (The vectors live in templates only: clang refuses a call that passes an eight-float vector from a
// plain function built without AVX, inlined or not.)

// tan (radiansPerHz x cutoff) of eight cutoffs, in double precision and rounded to float.
template <typename Floats>
[[gnu::always_inline]] inline Floats tangentsOf (Floats cutoffs, double radiansPerHz) noexcept
{
    const Doubles low =
        radiansPerHz * __builtin_convertvector(__builtin_shufflevector (cutoffs, cutoffs, 0, 1, 2, 3), Doubles);
    const Doubles high =
        radiansPerHz * __builtin_convertvector(__builtin_shufflevector (cutoffs, cutoffs, 4, 5, 6, 7), Doubles);
    using FourFloats = float __attribute__ ((vector_size (16)));
    const FourFloats lowTangents = __builtin_convertvector(fastTanOfLanes<Doubles, Longs> (low), FourFloats);
    const FourFloats highTangents = __builtin_convertvector(fastTanOfLanes<Doubles, Longs> (high), FourFloats);
    return __builtin_shufflevector (lowTangents, highTangents, 0, 1, 2, 3, 4, 5, 6, 7);
}

// One row of eight designs: retuneDesigns' steps in every lane.
template <typename Floats>
struct Row
{
    Floats hz, cutoff, tangent, firstH, secondH;
};

template <typename Floats>
[[gnu::always_inline]] inline Row<Floats> retuneRow (Floats x, Floats lower, Floats upper, double radiansPerHz,
                                                     Floats firstDamping, Floats secondDamping) noexcept
{
    Row<Floats> row;
    row.hz = fastExp2OfLanes<Floats, Ints> (x);
    // The lanes' exp2 holds for -126 .. 127 only: a log2 outside (or NaN) takes the scalar's way.
    const Ints outside = ~((x >= -126.0f) & (x <= 127.0f));
    std::uint64_t flags[width / 2];
    std::memcpy (flags, &outside, sizeof (flags));
    if ((flags[0] | flags[1] | flags[2] | flags[3]) != 0)
        for (int lane = 0; lane < width; ++lane)
            if (outside[lane] != 0)
                row.hz[lane] = fastExp2 (x[lane]);

    // std::clamp's steps in every lane; a frequency that is not finite counts as 20 kHz.
    const Floats zero{};
    const Ints finite = (row.hz - row.hz) == zero;
    const Floats frequency = finite ? row.hz : zero + 20000.0f;
    row.cutoff = frequency < lower ? lower : (upper < frequency ? upper : frequency);

    const Floats g = tangentsOf (row.cutoff, radiansPerHz);
    row.tangent = g;
    const Floats one = zero + 1.0f;
    row.firstH = one / (g * g + firstDamping * g + one);
    row.secondH = one / (g * g + secondDamping * g + one);
    return row;
}

template <typename Floats>
[[gnu::always_inline]] inline void retuneInLanes (Retunes& retunes, float lower, float upper, double radiansPerHz,
                                                  float firstDamping, float secondDamping) noexcept
{
    const Floats zero{};
    const auto row = retuneRow (loadLanes<Floats> (retunes.log2Cutoffs), zero + lower, zero + upper, radiansPerHz,
                                zero + firstDamping, zero + secondDamping);
    storeLanes (retunes.hz, row.hz);
    storeLanes (retunes.cutoffs, row.cutoff);
    storeLanes (retunes.tangents, row.tangent);
    storeLanes (retunes.firstH, row.firstH);
    storeLanes (retunes.secondH, row.secondH);
}

template <typename Floats>
[[gnu::always_inline]] inline void retuneRowsInLanes (RetuneRows& rows) noexcept
{
    const Floats lower = loadLanes<Floats> (rows.lower), upper = loadLanes<Floats> (rows.upper);
    const Floats g1 = loadLanes<Floats> (rows.g1), h1 = loadLanes<Floats> (rows.h1), k1 = loadLanes<Floats> (rows.k1);
    const Floats g2 = loadLanes<Floats> (rows.g2), h2 = loadLanes<Floats> (rows.h2), k2 = loadLanes<Floats> (rows.k2);
    // Whether a lane retunes is known once every row is read: the rows' tangents and h go to the
    // segments first, and the lanes that rest are put back after.
    const Floats designed = loadLanes<Floats> (rows.designedLog2);
    Ints moved{};
    Row<Floats> row{};
    for (int r = 0; r < rows.rows; ++r)
    {
        const Floats x = loadLanes<Floats> (rows.log2Cutoffs + (std::ptrdiff_t)r * rows.rowStride);
        moved |= ~(x == designed);
        row = retuneRow (x, lower, upper, rows.radiansPerHz, k1, k2);
        const int at = (rows.leading + r) * width;
        storeLanes (rows.segmentG1 + at, row.tangent);
        storeLanes (rows.segmentH1 + at, row.firstH);
        storeLanes (rows.segmentG2 + at, row.tangent);
        storeLanes (rows.segmentH2 + at, row.secondH);
    }
    Ints atCutoff;
    std::memcpy (&atCutoff, rows.designedAtCutoff, sizeof (atCutoff));
    const Ints retunes = moved | ~atCutoff;
    const Ints none{};
    for (int segment = 0; segment < rows.leading + rows.rows; ++segment)
    {
        const int at = segment * width;
        const Ints takes = segment >= rows.leading ? retunes : none;
        storeLanes (rows.segmentG1 + at, takes ? loadLanes<Floats> (rows.segmentG1 + at) : g1);
        storeLanes (rows.segmentH1 + at, takes ? loadLanes<Floats> (rows.segmentH1 + at) : h1);
        storeLanes (rows.segmentK1 + at, k1);
        storeLanes (rows.segmentG2 + at, takes ? loadLanes<Floats> (rows.segmentG2 + at) : g2);
        storeLanes (rows.segmentH2 + at, takes ? loadLanes<Floats> (rows.segmentH2 + at) : h2);
        storeLanes (rows.segmentK2 + at, k2);
    }
    storeLanes (rows.lastHz, row.hz);
    storeLanes (rows.lastCutoffs, row.cutoff);
    rows.retuned = 0;
    for (int v = 0; v < width; ++v)
        rows.retuned |= (retunes[v] != 0 ? 1u : 0u) << v;
}
} // namespace

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void retuneDesigns (Retunes& retunes, int count, float lower, float upper, double radiansPerHz, float firstDamping,
                    float secondDamping) noexcept
{
    count = std::clamp (count, 0, mostRetunes);
    if (count == 1)
    {
        // One design (a run of a sample or two) costs less without the lanes.
        const float hz = fastExp2 (retunes.log2Cutoffs[0]);
        const float cutoff = std::clamp (std::isfinite (hz) ? hz : 20000.0f, lower, upper);
        const auto g = (float)fastTan (radiansPerHz * (double)cutoff);
        retunes.hz[0] = hz;
        retunes.cutoffs[0] = cutoff;
        retunes.tangents[0] = g;
        retunes.firstH[0] = 1.0f / (g * g + firstDamping * g + 1.0f);
        retunes.secondH[0] = 1.0f / (g * g + secondDamping * g + 1.0f);
        return;
    }
    if (count == 0)
        return;
    // Unused lanes work on a cutoff inside the limits, so that none of them divides by zero.
    std::fill (retunes.log2Cutoffs + count, retunes.log2Cutoffs + width, 10.0f);
    retuneInLanes<Floats> (retunes, lower, upper, radiansPerHz, firstDamping, secondDamping);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void retuneRows (RetuneRows& rows) noexcept
{
    retuneRowsInLanes<Floats> (rows);
}
} // namespace tessivane
