/*
 * Phases a stereo pair in place, one sample per call, and connects the effect to its node's
 * parameters and control inputs. phaserEffect gives runStageEffect a callback that builds
 * PhaserSettings and, when synced, sets the LFO phases from the transport position.
 * PhaserState::process glides towards such settings, sweeps each channel's all-pass chain through
 * a coefficient table shared per sample rate, and keeps a filtered copy of the chain's output as
 * feedback for the next sample. The chains, feedback and LFO phases persist between calls, so the
 * order of samples matters.
 */
#include "modules/effects/Phaser.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "dsp/SharedTables.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::phaser::input;
namespace parameter = positions::phaser::parameter;

// Twice 3.63 octaves, which is the 3.25 of the full sweep plus the 0.38 by which the two stage
// groups are offset. The table therefore covers every octave that process asks for.
constexpr float tableOctaves = 7.26f;
constexpr float lowestOctave = -3.63f;

// The coefficient of a first-order all-pass breaking at `frequency`, held to 20 Hz .. 0.45 x rate.
float allPassCoefficient (float frequency, double sampleRate) noexcept
{
    const float top = (float)(0.45 * sampleRate);
    const float f = frequency < 20.0f ? 20.0f : std::min (frequency, top);
    // The tangent places the quarter-turn of phase at `f` itself. A break at a quarter of the
    // sample rate gives t = 1 and a coefficient of 0.
    const float t = std::tan (std::numbers::pi_v<float> * f / (float)sampleRate);
    return (t - 1.0f) / (t + 1.0f);
}

// The all-pass coefficients over the sweep, tableSteps + 1 entries.
std::vector<float> makeCoefficientTable (double sampleRate)
{
    std::vector<float> table ((size_t)PhaserState::tableSteps + 1);
    for (int i = 0; i < PhaserState::tableSteps; ++i)
    {
        const float f =
            900.0f * std::exp2 ((float)i * (1.0f / (float)PhaserState::tableSteps) * tableOctaves + lowestOctave);
        table[(size_t)i] = allPassCoefficient (f, sampleRate);
    }
    // The top entry is set from its frequency, 900 Hz raised by 3.63 octaves, rather than through
    // the loop's formula. coefficientAt needs it as the upper neighbour of the last interval.
    table[(size_t)PhaserState::tableSteps] =
        allPassCoefficient (std::min ((float)(0.45 * sampleRate), 11142.469f), sampleRate);
    return table;
}
} // namespace

PhaserState::PhaserState (double rateHz)
    : sampleRate (rateHz > 0.0 ? rateHz : 44100.0)
{
    // The state holds the shared pointer because coefficientTable is only a view into that vector
    // and must not outlive it.
    coefficients = SharedTables<std::vector<float>, double>::obtain (
        sampleRate, [this] { return std::make_shared<const std::vector<float>> (makeCoefficientTable (sampleRate)); });
    coefficientTable = *coefficients;
    feedbackCoefficient = (float)-std::expm1 (-2.0 * std::numbers::pi * 6200.0 / sampleRate);
    rampLength = (std::int32_t)std::floor (0.02 * sampleRate);
    // Starts fully on, so a new state does not fade in from the dry sound.
    processingAmount.jumpTo (1.0f);
}

float PhaserState::coefficientAt (float octaves) const noexcept
{
    const float position =
        std::clamp ((octaves - lowestOctave) * (float)tableSteps / tableOctaves, 0.0f, (float)tableSteps);
    // Stopping one short of the end keeps index + 1 valid. At 0 octaves the position is 16384, the
    // middle; at 3.63 the index is 32767 with fraction 1, which yields the last entry.
    const int index = std::min ((int)position, tableSteps - 1);
    const float fraction = position - (float)index;
    return coefficientTable[(size_t)index] +
           fraction * (coefficientTable[(size_t)index + 1] - coefficientTable[(size_t)index]);
}

void PhaserState::clearStates() noexcept
{
    for (auto& channel : allPasses)
        channel.fill (AllPass{});
    feedbackState.fill (0.0f);
}

void PhaserState::process (const PhaserSettings& controls, float* samples) noexcept
{
    // Values that are not finite are replaced before they can enter the ramps or filter states.
    // Feedback is scaled to at most 0.92 either way, which keeps the loop gain below one. The
    // stage count becomes a float so that it can glide.
    const float targets[] = {std::clamp (finiteOr (controls.rate, 0.4f), 0.001f, 32.0f),
                             std::clamp (finiteOrZero (controls.depth), 0.0f, 1.0f),
                             std::clamp (finiteOrZero (controls.feedback) * 0.92f, -0.92f, 0.92f),
                             std::clamp (finiteOrZero (controls.mix), 0.0f, 1.0f),
                             (float)std::clamp (controls.stages, 1, maxStages)};
    LinearRamp* ramps[] = {&rate, &depth, &feedback, &mix, &stages};
    // The first call takes its settings at once; later ones glide over 20 ms.
    for (size_t i = 0; i < std::size (ramps); ++i)
        initialised ? ramps[i]->retarget (targets[i], rampLength) : ramps[i]->jumpTo (targets[i]);
    initialised = true;
    processingAmount.retarget (controls.processing ? 1.0f : 0.0f, rampLength);

    // Rest begins only when the fade-out has reached zero, so switching off does not cut the
    // sound. Until then the full path below keeps running.
    if (!controls.processing && processingAmount.value() <= 0.0f)
    {
        // Resting: the states are cleared once, the LFOs and ramps keep moving, the pair passes.
        if (!cleared)
            clearStates();
        const double step = (double)rate.advance() / sampleRate;
        for (auto& phase : lfoPhase)
        {
            phase += step;
            phase -= std::floor (phase);
        }
        depth.advance();
        feedback.advance();
        mix.advance();
        stages.advance();
        cleared = true;
        return;
    }

    const float r0 = rate.advance(), d = depth.advance(), g = feedback.advance(), m = mix.advance();
    const float count = stages.advance(), amount = processingAmount.advance();
    cleared = false;
    // A count of 8.3 on its way to a new setting runs 8 whole stages and blends in 0.3 of the
    // ninth.
    const int n = std::clamp ((int)std::floor (count), 1, maxStages);
    const float fraction = std::min (count - (float)n, 1.0f);
    // Both parts are at full level at mix 0.5. At 0.25 the wet part is halved, at 0.75 the dry
    // one.
    const float dry = m < 0.0f ? 1.0f : std::min (1.0f, 2.0f - 2.0f * m);
    const float wet = m < 0.0f ? 0.0f : std::min (1.0f, 2.0f * m);

    for (int channel = 0; channel < 2; ++channel)
    {
        const float x = samples[channel];
        auto& chain = allPasses[(size_t)channel];
        // The tanh limits the feedback to 1.25 either way and hardly alters small values. It uses
        // the state left by the previous sample, which gives the loop its one-sample delay.
        float in = x + 1.25f * std::tanh (feedbackState[(size_t)channel] * g / 1.25f);
        const float sweep = (float)std::sin (2.0 * std::numbers::pi * lfoPhase[(size_t)channel]) * d * 3.25f;
        const float a[2] = {coefficientAt (sweep - 0.38f), coefficientAt (sweep + 0.38f)};
        const auto stage = [&] (int k, float input)
        {
            auto& s = chain[(size_t)k];
            // Even and odd stages take the two coefficients in turn, so each pair of neighbours
            // breaks at two different frequencies.
            const float c = a[k % 2];
            const float y = c * input + s.x1 - c * s.y1;
            s.x1 = input;
            s.y1 = y;
            return y;
        };
        for (int k = 0; k < n; ++k)
            in = stage (k, in);
        float z = in;
        // The extra stage runs even at fraction 0, so its memory already follows the signal when
        // the count starts to rise. With all 16 stages running there is none left to add.
        if (n < maxStages)
        {
            // The next stage fades in as the count glides toward it.
            const float extra = stage (n, z);
            if (fraction >= 0.0f)
                z += (extra - z) * fraction;
        }
        auto& phase = lfoPhase[(size_t)channel];
        phase += (double)r0 / sampleRate;
        phase -= std::floor (phase);
        auto& state = feedbackState[(size_t)channel];
        state += (z - state) * feedbackCoefficient;

        const float out = x + (dry * x + wet * z - x) * amount;
        // A result that is not finite would stay in the recursive states for good. This channel's
        // chain and feedback are reset and its input is put back; the other channel and the LFO
        // phase are unaffected.
        if (std::isfinite (out) && std::abs (out) <= 3.4e38f && std::isfinite (state))
        {
            samples[channel] = out;
            continue;
        }
        chain.fill (AllPass{});
        state = 0.0f;
        samples[channel] = x;
    }
}

void makePhaserState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<PhaserState> (context.sampleRate);
}

bool phaserEffect (BlockContext& context, ModuleNode& node, int position) noexcept
{
    const auto& p = node.parameters;
    const bool synced = p[parameter::sync] > 0.5f;
    float rateControl = 0.0f;
    PhaserSettings settings;
    const bool ran = runStageEffect<PhaserState> (
        context, node, position,
        [&] (PhaserState& state, const ControlReader& control)
        {
            rateControl = control (input::rate);
            // Written as a negated equality so that a NaN on either side also counts as a change
            // and the rate is worked out again.
            if (!(rateControl == node.sync.cachedControl))
            {
                node.sync.cachedControl = rateControl;
                state.cachedRate = (float)effectTiming::modulationRate (
                    synced, p[parameter::division], p[parameter::rate], rateControl, context.transport.blockTempo);
            }
            // Taking the phase from the position on every sample overrides the steps process adds,
            // so the sweep cannot drift from the beat. At 2.9 cycles the left phase is 0.9 and the
            // right 0.15.
            if (synced)
            {
                const double cycles = context.positionAt (position) /
                                      effectTiming::syncedBeats (p[parameter::division], 10.0f * rateControl);
                state.lfoPhase[0] = cycles - std::floor (cycles);
                // The panel's phase: the fraction of the cycle, without a flicker just below a whole one.
                const double fraction = state.lfoPhase[0];
                node.runtime->display.phase =
                    std::abs (fraction - std::round (fraction)) < 1.0e-9 ? std::round (fraction) : fraction;
                state.lfoPhase[1] = cycles + 0.25 - std::floor (cycles + 0.25);
            }
            settings.rate = state.cachedRate;
            settings.depth = std::clamp (p[parameter::depth] + control (input::depth), 0.0f, 1.0f);
            settings.feedback = std::clamp (p[parameter::feedback] + control (input::feedback), -1.0f, 1.0f);
            settings.mix = p[parameter::mix];
            settings.stages = roundHalfEven (p[parameter::stages]);
            return settings;
        });
    // The panel's phase follows the free-running sweep too.
    if (const auto* state = kindStateOf<PhaserState> (node);
        ran && !synced && state != nullptr && node.display.hasDisplay && context.isLastSample (position))
        node.runtime->display.phase = state->lfoPhase[0];
    if (ran)
        showEffectiveValues (
            context, node, position,
            {{parameter::rate,
              synced ? (float)effectTiming::syncedIndex (p[parameter::division], 10.0f * rateControl) : settings.rate},
             {parameter::depth, settings.depth},
             {parameter::feedback, settings.feedback}});
    return ran;
}
} // namespace tessivane
