/*
 * Glides eight cutoffs side by side, one per vector lane, each moving linearly to its latest
 * target. Every sample compares the incoming targets with the held ones, restarts the lanes that
 * differ, then advances the lanes still moving. Masks select per lane instead of branching, and
 * the state is stored back at the end so that the next run continues the glide.
 */
#include "modules/filters/CutoffGlideLanes.h"

// The lane helpers take eight-float vectors; they are inlined, so no call passes one across a boundary
// whose convention the clones would read differently.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "dsp/FloatLanes.h"

#include <cstring>

namespace tessivane
{
namespace
{
using Lanes = float __attribute__ ((vector_size (32)));
using Mask = std::int32_t __attribute__ ((vector_size (32)));

static_assert (sizeof (Lanes) == CutoffGlideLanes::width * sizeof (float));

[[gnu::always_inline]] inline Lanes magnitude (Lanes x) noexcept
{
    return (Lanes)((Mask)x & 0x7fffffff);
}

// rampTargetsDiffer in every lane: finite values differ beyond rounding noise, others unless equal.
[[gnu::always_inline]] inline Mask targetsDiffer (Lanes next, Lanes target) noexcept
{
    const Lanes zero{};
    // x - x is 0 for a finite x but NaN for an infinity or NaN, so this marks the lanes where both
    // values are finite.
    const Mask finite = ((next - next) == zero) & ((target - target) == zero);
    const Lanes difference = magnitude (next - target);
    const Lanes a = magnitude (next), b = magnitude (target);
    const Lanes larger = a < b ? b : a; // std::max (a, b)
    // The relative bound scales with the values: near 1000 a change must exceed about 0.00012 to
    // count.
    const Mask beyondNoise = (difference > 1.1754944e-38f) & (difference > 1.1920929e-07f * larger);
    // Equal infinities don't restart a glide, but a NaN on either side does, since it equals
    // nothing.
    return finite ? beyondNoise : ~(next == target);
}

template <bool sharedTargets>
[[gnu::always_inline]] inline void glide (CutoffGlideLanes& lanes, int count, const float* shared) noexcept
{
    constexpr int w = CutoffGlideLanes::width;
    Lanes current = loadLanes<Lanes> (lanes.current), target = loadLanes<Lanes> (lanes.target);
    Lanes step = loadLanes<Lanes> (lanes.step);
    const Lanes reciprocal = loadLanes<Lanes> (lanes.reciprocal);
    Mask steps, length;
    std::memcpy (&steps, lanes.steps, sizeof (steps));
    std::memcpy (&length, lanes.length, sizeof (length));
    const Mask none{};
    for (int i = 0; i < count; ++i)
    {
        Lanes next;
        if constexpr (sharedTargets)
            next = Lanes{} + shared[i];
        else
            next = loadLanes<Lanes> (lanes.targets + i * w);
        // retargetWith, then advance.
        const Mask restart = targetsDiffer (next, target);
        step = restart ? (next - current) * reciprocal : step;
        steps = restart ? length : steps;
        // Ignored changes leave the old target in place, so slow drift adds up against it until it
        // counts.
        target = restart ? next : target;
        const Mask moving = steps > none;
        steps = moving ? steps - 1 : steps;
        // The last step lands on the target itself, leaving no rounding error from the additions.
        // From 0 to 1 with length 4 and reciprocal 0.25, the values are 0.25, 0.5, 0.75 and 1.
        current = moving ? (steps == none ? target : current + step) : current;
        // A lane with length 0 never moves and writes its target at once.
        storeLanes (lanes.values + i * w, steps > none ? current : target);
    }
    storeLanes (lanes.current, current);
    storeLanes (lanes.target, target);
    storeLanes (lanes.step, step);
    std::memcpy (lanes.steps, &steps, sizeof (steps));
}
} // namespace

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void glideCutoffLanes (CutoffGlideLanes& lanes, int count, const float* shared) noexcept
{
    if (shared != nullptr)
        glide<true> (lanes, count, shared);
    else
        glide<false> (lanes, count, nullptr);
}
} // namespace tessivane
