#include "modules/filters/StageLanes.h"

#include "dsp/FloatLanes.h"

#include <cstring>

namespace tessivane
{
namespace
{
using Lanes = float __attribute__ ((vector_size (32)));

static_assert (sizeof (Lanes) == StageLanes::width * sizeof (float));

// One sample of a plain stage (its designed damping) in every lane: stepStage's steps.
template <int output>
[[gnu::always_inline]] inline Lanes step (Lanes g, Lanes h, Lanes k, Lanes& s1, Lanes& s2, Lanes u) noexcept
{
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
    Lanes s1 = loadLanes<Lanes> (lanes.s1), s2 = loadLanes<Lanes> (lanes.s2), t1 = loadLanes<Lanes> (lanes.t1), t2 = loadLanes<Lanes> (lanes.t2);
    const Lanes zero{};
    Mask cleared{};
    for (int i = 0; i < count; ++i)
    {
        const Lanes x = loadLanes<Lanes> (lanes.in + i * w);
        Lanes y = step<output> (loadLanes<Lanes> (lanes.g1 + i * w), loadLanes<Lanes> (lanes.h1 + i * w), loadLanes<Lanes> (lanes.k1 + i * w), s1, s2, x);
        if constexpr (twoStages)
            y = step<output> (loadLanes<Lanes> (lanes.g2 + i * w), loadLanes<Lanes> (lanes.h2 + i * w), loadLanes<Lanes> (lanes.k2 + i * w), t1, t2, y);
        y = x + (y - x);
        // y - y is 0 exactly for a finite y, NaN otherwise.
        const Mask finite = (y - y) == zero;
        storeLanes (lanes.out + i * w, finite ? y : zero);
        s1 = finite ? s1 : zero;
        s2 = finite ? s2 : zero;
        if constexpr (twoStages)
        {
            t1 = finite ? t1 : zero;
            t2 = finite ? t2 : zero;
        }
        cleared |= ~finite;
    }
    storeLanes (lanes.s1, s1);
    storeLanes (lanes.s2, s2);
    storeLanes (lanes.t1, t1);
    storeLanes (lanes.t2, t2);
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
        case 0: return render<0, twoStages> (lanes, count);
        case 1: return render<1, twoStages> (lanes, count);
        case 2: return render<2, twoStages> (lanes, count);
        default: return render<3, twoStages> (lanes, count);
    }
}
} // namespace

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
std::uint32_t renderStageLanes (StageLanes& lanes, int count, int output, bool twoStages) noexcept
{
    return twoStages ? renderOutput<true> (lanes, count, output) : renderOutput<false> (lanes, count, output);
}
} // namespace tessivane
