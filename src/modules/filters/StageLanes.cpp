/*
 * Runs up to eight filter channels at once by holding sample i of every channel in one vector, so
 * one stage step serves them all. The entry point picks the response and the stage count once per
 * call, which keeps those choices out of the sample loop. States come from the StageLanes block,
 * live in locals across all segments and are written back at the end, so consecutive calls
 * continue one another.
 */
#include "modules/filters/StageLanes.h"

// The lane helpers take eight-float vectors; they are inlined, so no call passes one across a boundary
// whose convention the clones would read differently.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "dsp/FloatLanes.h"

#include <algorithm>
#include <cstring>

namespace tessivane
{
namespace
{
using Lanes = float __attribute__ ((vector_size (32)));

// One vector load must take exactly one sample of every lane, since the loops step through the
// arrays by `width` floats.
static_assert (sizeof (Lanes) == StageLanes::width * sizeof (float));

// One sample of a plain stage (its designed damping) in every lane: stepStage's steps.
template <int output>
[[gnu::always_inline]] inline Lanes step (Lanes g, Lanes h, Lanes k, Lanes& s1, Lanes& s2, Lanes u) noexcept
{
    // The grouping has to stay as in stepStage: float sums round differently in another order, and
    // the lanes would no longer match it to the bit.
    const Lanes hp = (u - (k + g) * s1 - s2) * h;
    const Lanes bp = s1 + g * hp;
    const Lanes lp = s2 + g * bp;
    s1 = bp + g * hp;
    s2 = lp + g * bp;
    if constexpr (output == 0)
        return lp;
    else if constexpr (output == 1)
        return hp;
    else if constexpr (output == 2)
        return k * bp;
    else
        return hp + lp;
}

template <int output, bool twoStages>
[[gnu::always_inline]] inline std::uint32_t render (StageLanes& lanes, int count) noexcept
{
    using Mask = std::int32_t __attribute__ ((vector_size (32)));
    constexpr int w = StageLanes::width;
    // With a single stage t1 and t2 are loaded and stored all the same, so they go back unchanged.
    Lanes s1 = loadLanes<Lanes> (lanes.s1), s2 = loadLanes<Lanes> (lanes.s2), t1 = loadLanes<Lanes> (lanes.t1),
          t2 = loadLanes<Lanes> (lanes.t2);
    const Lanes zero{};
    Mask cleared{};
    for (int segment = 0, i = 0; segment < lanes.segments && i < count; ++segment)
    {
        // The segment's coefficients stay in registers through its samples.
        const int at = segment * w;
        const Lanes g1 = loadLanes<Lanes> (lanes.g1 + at), h1 = loadLanes<Lanes> (lanes.h1 + at),
                    k1 = loadLanes<Lanes> (lanes.k1 + at);
        Lanes g2{}, h2{}, k2{};
        if constexpr (twoStages)
        {
            g2 = loadLanes<Lanes> (lanes.g2 + at);
            h2 = loadLanes<Lanes> (lanes.h2 + at);
            k2 = loadLanes<Lanes> (lanes.k2 + at);
        }
        // Cut off at `count`: lengths 5 and 8 with a count of 10 render 5 and 5 samples.
        for (const int end = std::min (count, i + lanes.lengths[segment]); i < end; ++i)
        {
            const Lanes x = loadLanes<Lanes> (lanes.in + i * w);
            Lanes y = step<output> (g1, h1, k1, s1, s2, x);
            if constexpr (twoStages)
                y = step<output> (g2, h2, k2, t1, t2, y);
            // Not a no-op in floats, as both operations round; StageStretches forms its result the
            // same way.
            y = x + (y - x);
            // y - y is 0 exactly for a finite y, NaN otherwise.
            const Mask finite = (y - y) == zero;
            storeLanes (lanes.out + i * w, finite ? y : zero);
            // Chosen lane by lane, so a cleared channel restarts from zero state on the next
            // sample while the others carry on.
            s1 = finite ? s1 : zero;
            s2 = finite ? s2 : zero;
            if constexpr (twoStages)
            {
                t1 = finite ? t1 : zero;
                t2 = finite ? t2 : zero;
            }
            cleared |= ~finite;
        }
    }
    storeLanes (lanes.s1, s1);
    storeLanes (lanes.s2, s2);
    storeLanes (lanes.t1, t1);
    storeLanes (lanes.t2, t2);
    // Lane v sets bit v: lanes 0 and 3 cleared give 1 + 8 = 9.
    std::uint32_t bits = 0;
    for (int v = 0; v < w; ++v)
        bits |= (cleared[v] != 0 ? 1u : 0u) << v;
    return bits;
}

template <bool twoStages>
[[gnu::always_inline]] inline std::uint32_t renderOutput (StageLanes& lanes, int count, int output) noexcept
{
    switch (output)
    {
        case 0:
            return render<0, twoStages> (lanes, count);
        case 1:
            return render<1, twoStages> (lanes, count);
        case 2:
            return render<2, twoStages> (lanes, count);
        default:
            return render<3, twoStages> (lanes, count);
    }
}
} // namespace

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The helpers are forced inline so that their loops are compiled inside each clone, with that
// clone's instructions.
__attribute__ ((target_clones ("avx2", "default")))
#endif
std::uint32_t
renderStageLanes (StageLanes& lanes, int count, int output, bool twoStages) noexcept
{
    return twoStages ? renderOutput<true> (lanes, count, output) : renderOutput<false> (lanes, count, output);
}
} // namespace tessivane
