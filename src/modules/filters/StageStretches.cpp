#include "modules/filters/StageStretches.h"

#include <cmath>

namespace tessivane
{
namespace
{
template <int output>
[[gnu::always_inline]] inline float outputOf (const SvfOutputs& outputs) noexcept
{
    if constexpr (output == 0)
        return outputs.low;
    else if constexpr (output == 1)
        return outputs.high;
    else if constexpr (output == 2)
        return outputs.band;
    else
        return outputs.notch;
}

template <int output, bool twoStages>
[[gnu::always_inline]] inline float stepOf (const ResonantSvfStage& first, const ResonantSvfStage& second,
                                            SvfState& firstState, SvfState& secondState, float x) noexcept
{
    float y = outputOf<output> (stepStage (first, firstState, x, first.k, first.h));
    if constexpr (twoStages)
        y = outputOf<output> (stepStage (second, secondState, y, second.k, second.h));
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
        const auto first = run.first[s];
        const auto second = twoStages ? run.second[s] : first;
        const int end = from + run.lengths[s];
        // Each stretch as if every result were finite: y - y is 0 for a finite y and NaN otherwise, so
        // their sum tells at the end. A stretch where one was not goes again, sample by sample.
        const auto firstBefore = firstState, secondBefore = secondState;
        float unfinished = 0.0f;
        for (int i = from; i < end; ++i)
        {
            const float y = stepOf<output, twoStages> (first, second, firstState, secondState, in[i]);
            out[i] = y;
            unfinished += y - y;
        }
        if (unfinished == 0.0f)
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
        case 0: return render<0, false> (run);
        case 1: return render<1, false> (run);
        case 2: return render<2, false> (run);
        case 3: return render<3, false> (run);
        case 4: return render<0, true> (run);
        case 5: return render<1, true> (run);
        case 6: return render<2, true> (run);
        default: return render<3, true> (run);
    }
}
} // namespace tessivane
