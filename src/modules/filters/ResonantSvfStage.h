#pragma once

// One topology-preserving state-variable stage whose damping falls with the stage's own energy: with
// `kRes` above 0 the damping at silence is below zero, so the stage starts ringing by itself and settles
// where the energy has raised the damping back to 0. That is how the filters' top resonance turns into a
// self-oscillation of bounded level instead of a runaway.
namespace tessivane
{
struct ResonantSvfStage
{
    float g = 0.0f; // tan (pi f / fs)
    float h = 1.0f; // 1 / (g^2 + k g + 1)
    float k = 2.0f; // damping
    float kRes = 0.0f; // damping removed at zero energy
    float c = 0.0f;    // energy sensitivity

    // Sets the coefficients for tan (pi f / fs) = `tangent`; `resonant` is the damping removed at zero
    // energy (0 for a plain stage).
    void design (float tangent, float damping, float resonant) noexcept
    {
        g = tangent;
        k = damping;
        kRes = resonant;
        c = resonant > 0.0f ? 0.35f / ((damping * 0.6f) * 0.6f) : 0.0f;
        h = 1.0f / (g * g + k * g + 1.0f);
    }
};

struct SvfState
{
    float s1 = 0.0f;
    float s2 = 0.0f;
};

struct SvfOutputs
{
    float low = 0.0f;
    float high = 0.0f;
    float band = 0.0f; // k x band-pass: unity gain at the peak
    float notch = 0.0f;
};

inline SvfOutputs processStage (const ResonantSvfStage& stage, SvfState& state, float u) noexcept
{
    float k = stage.k;
    float h = stage.h;
    if (stage.kRes > 0.0f)
    {
        const float energy = state.s1 * state.s1 + state.s2 * state.s2;
        if (stage.k < stage.kRes && energy < 1.0e-12f)
            state.s2 = 1.0e-4f; // a seed, so the oscillation starts from silence
        k = stage.k - stage.kRes / (energy * stage.c + 1.0f);
        h = 1.0f / (stage.g * stage.g + k * stage.g + 1.0f);
    }
    const float g = stage.g;
    const float hp = (u - (k + g) * state.s1 - state.s2) * h;
    const float bp = state.s1 + g * hp;
    const float lp = state.s2 + g * bp;
    state.s1 = bp + g * hp;
    state.s2 = lp + g * bp;
    const float band = stage.k * bp;
    return {lp, hp, band, stage.kRes > 0.0f ? u - band : hp + lp};
}
} // namespace tessivane
