#pragma once

// One topology-preserving state-variable stage whose damping falls with the stage's own energy: with
// `kRes` above 0 the damping at silence is below zero, so the stage starts ringing by itself and settles
// where the energy has raised the damping back to 0. That is how the filters' top resonance turns into a
// self-oscillation of bounded level instead of a runaway.
#include <concepts>

namespace tessivane
{
template <std::floating_point T>
struct ResonantSvfStageOf
{
    T g = 0;    // tan (pi f / fs)
    T h = 1;    // 1 / (g^2 + k g + 1)
    T k = 2;    // damping
    T kRes = 0; // damping removed at zero energy
    T c = 0;    // energy sensitivity

    // Sets the coefficients for tan (pi f / fs) = `tangent`; `resonant` is the damping removed at zero
    // energy (0 for a plain stage).
    void design (T tangent, T damping, T resonant) noexcept
    {
        g = tangent;
        k = damping;
        kRes = resonant;
        c = resonant > 0 ? T (0.35) / ((damping * T (0.6)) * T (0.6)) : T (0);
        h = T (1) / (g * g + k * g + T (1));
    }

    // design at a new tangent and the damping of the last design: the same coefficients, without the
    // damping's own work.
    void retune (T tangent) noexcept
    {
        g = tangent;
        h = T (1) / (g * g + k * g + T (1));
    }
};

template <std::floating_point T>
struct SvfStateOf
{
    T s1 = 0;
    T s2 = 0;
};

template <std::floating_point T>
struct SvfOutputsOf
{
    T low = 0;
    T high = 0;
    T band = 0; // k x band-pass: unity gain at the peak
    T notch = 0;
};

using ResonantSvfStage = ResonantSvfStageOf<float>;
using SvfState = SvfStateOf<float>;
using SvfOutputs = SvfOutputsOf<float>;

// One step of the stage at damping `k` (and `h` = 1 / (g^2 + k g + 1) for it): the step of a plain stage
// at its designed damping, and of a resonant one at the damping its energy leaves.
template <std::floating_point T>
SvfOutputsOf<T> stepStage (const ResonantSvfStageOf<T>& stage, SvfStateOf<T>& state, T u, T k, T h) noexcept
{
    const T g = stage.g;
    const T hp = (u - (k + g) * state.s1 - state.s2) * h;
    const T bp = state.s1 + g * hp;
    const T lp = state.s2 + g * bp;
    state.s1 = bp + g * hp;
    state.s2 = lp + g * bp;
    const T band = stage.k * bp;
    return {lp, hp, band, stage.kRes > 0 ? u - band : hp + lp};
}

// One output of a stage's step: 0..3 for low, high, band or notch.
template <int output, std::floating_point T>
T svfOutput (const SvfOutputsOf<T>& outputs) noexcept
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

template <std::floating_point T>
SvfOutputsOf<T> processStage (const ResonantSvfStageOf<T>& stage, SvfStateOf<T>& state, T u) noexcept
{
    if (!(stage.kRes > 0))
        return stepStage (stage, state, u, stage.k, stage.h);
    const T energy = state.s1 * state.s1 + state.s2 * state.s2;
    if (stage.k < stage.kRes && energy < T (1.0e-12))
        state.s2 = T (1.0e-4); // a seed, so the oscillation starts from silence
    const T k = stage.k - stage.kRes / (energy * stage.c + T (1));
    return stepStage (stage, state, u, k, T (1) / (stage.g * stage.g + k * stage.g + T (1)));
}
} // namespace tessivane
