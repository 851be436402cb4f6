#include "modules/filters/StageStretches.h"

#include <cmath>

namespace tessivane
{
namespace
{
template <int output, bool twoStages>
[[gnu::always_inline]] inline float stepOf (const ResonantSvfStage& first, const ResonantSvfStage& second,
                                            SvfState& firstState, SvfState& secondState, float x) noexcept
{
    float y = svfOutput<output> (stepStage (first, firstState, x, first.k, first.h));
    if constexpr (twoStages)
        y = svfOutput<output> (stepStage (second, secondState, y, second.k, second.h));
    return x + (y - x);
}

template <int output, bool twoStages>
[[gnu::always_inline]] inline bool render (StageStretches& run) noexcept
{
    const float* const in = run.in;
    float* const out = run.out;
    auto firstState = run.firstState, secondState = run.secondState;
    bool cleared = false;
    for (int s = 0, from = 0; s < run.stretches; from += run.lengths[s++])
    {
        const auto& c = *run.coefficients;
        const ResonantSvfStage first{c.g[s], c.h[s], c.k[s]};
        const ResonantSvfStage second{c.secondG[s], c.secondH[s], c.secondK[s]};
        const int end = from + run.lengths[s];
        // Each stretch as if every result were finite; their sum is not finite where one was not (or where
        // it overflows, when going again changes nothing), and such a stretch goes again sample by sample.
        // Two samples a step, which halves the loop's own instructions.
        const auto firstBefore = firstState, secondBefore = secondState;
        float sum = 0.0f;
        int i = from;
        for (; i + 2 <= end; i += 2)
        {
            const float y = stepOf<output, twoStages> (first, second, firstState, secondState, in[i]);
            const float next = stepOf<output, twoStages> (first, second, firstState, secondState, in[i + 1]);
            out[i] = y;
            out[i + 1] = next;
            sum += y;
            sum += next;
        }
        if (i < end)
        {
            const float y = stepOf<output, twoStages> (first, second, firstState, secondState, in[i]);
            out[i] = y;
            sum += y;
        }
        if (sum - sum == 0.0f)
            continue;
        firstState = firstBefore;
        secondState = secondBefore;
        for (int i = from; i < end; ++i)
        {
            const float y = stepOf<output, twoStages> (first, second, firstState, secondState, in[i]);
            if (std::isfinite (y))
                out[i] = y;
            else
            {
                firstState = secondState = {};
                out[i] = 0.0f;
                cleared = true;
            }
        }
    }
    run.firstState = firstState;
    run.secondState = secondState;
    return cleared;
}
} // namespace

// One instance a response, in a clone for AVX2 (three-operand instructions) where the processor has it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
bool renderStageStretches (StageStretches& run, int output, bool twoStages) noexcept
{
    switch ((twoStages ? 4 : 0) + output)
    {
        case 0:
            return render<0, false> (run);
        case 1:
            return render<1, false> (run);
        case 2:
            return render<2, false> (run);
        case 3:
            return render<3, false> (run);
        case 4:
            return render<0, true> (run);
        case 5:
            return render<1, true> (run);
        case 6:
            return render<2, true> (run);
        default:
            return render<3, true> (run);
    }
}
} // namespace tessivane
