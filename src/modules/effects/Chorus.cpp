/*
 * Produces a stereo chorus from one two-channel delay line whose clock is set anew for each
 * channel on each sample. ChorusState::process glides the settings, makes the hiss, derives two
 * delays from one phase and mixes the filtered line output with the dry input. Modes 0 and 1 sweep
 * the channels in opposite directions with a triangle, while mode 2 gives both the same sine
 * sweep. processChorus converts knobs and inputs into settings and reports the multiplier, mix and
 * phase to the panel.
 */
#include "modules/effects/Chorus.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::chorus::input;
namespace parameter = positions::chorus::parameter;

constexpr int lineStages = 256;
constexpr double twoPi = 2.0 * std::numbers::pi;

// The triangle sweep's delay in seconds at phase `phase` (1.66 .. 5.35 ms).
double triangleDelay (double phase) noexcept
{
    // The exponent rises from 0 at phase 0 to 1 at phase 0.5 and falls back, so the delay changes
    // by equal ratios in equal times: phase 0.25 gives about 2.98 ms.
    return 0.00166 * std::pow (3.2228916, 1.0 - 2.0 * std::abs (phase - 0.5));
}
} // namespace

float chorusModeRate (bool laterModel, int mode) noexcept
{
    static constexpr float rates[2][3] = {{0.4f, 0.67f, 8.06f}, {0.513f, 0.863f, 9.75f}};
    return rates[laterModel ? 1 : 0][std::clamp (mode, 0, 2)];
}

// 6 ms of line leaves room above the longest sweep, 5.35 ms: at 44100 that is 265 + 4 samples.
ChorusState::ChorusState (double rate, std::int64_t moduleId, std::int32_t voiceIndex)
    : line ((int)std::nearbyint (0.006 * (rate > 0.0 ? rate : 44100.0)) + 4)
    , sampleRate (rate > 0.0 ? rate : 44100.0)
{
    line.stages = lineStages;
    line.prepare (2, sampleRate);
    // Keeps a cutoff below half the sample rate; at 32000 the 18000 Hz filter is set to 15680 Hz.
    const auto limited = [this] (double frequency) { return std::min (0.49 * sampleRate, frequency); };
    inputHighPass.setCutoff (limited (15.9155), sampleRate);
    inputLowPass.setCutoff (limited (7234.3154), sampleRate);
    outputLowPass.setCutoff (limited (18000.0), sampleRate);
    outputSecondLowPass.setCutoff (limited (6020.0), sampleRate);
    rampLength = (std::int32_t)std::floor (0.01 * sampleRate);
    noise.state = (std::uint64_t) (moduleId * 31 + (std::int64_t)voiceIndex + 1247104089);

    for (double f = 20.0; f <= sampleRate && bandCount < (int)bands.size(); f *= 2.0)
    {
        // Each band is a shelf that passes what lies below its frequency and, well under the
        // sample rate, lowers what lies above by about 3 dB. Set an octave apart, they tilt white
        // noise to pink.
        const double p = std::exp (-twoPi * f / sampleRate);
        const double q = std::exp (-std::numbers::sqrt2 * twoPi * f / sampleRate);
        bands[(size_t)bandCount++] = {0.0f, (float)(1.0 - p), (float)(q * (1.0 - p) / (p * (1.0 - q)))};
    }
    noiseGain = (float)(std::sqrt (sampleRate / ((std::log (1.0 + sampleRate / 40.0) + 1.0) * 20.0)) * 0.256);
}

std::pair<float, float> ChorusState::process (const ChorusSettings& controls, float left, float right) noexcept
{
    const int mode = std::clamp (controls.mode, 0, 2);
    const float noiseSetting = std::clamp (finiteOrZero (controls.noise), 0.0f, 1.0f);
    // The noise setting is squared for finer control near 0: 0.5 gives a level of 0.025, 1 gives
    // 0.1. The last target is the share of the sine sweep, so a change to or from mode 2
    // crossfades the two sweeps' delays.
    const float targets[] = {chorusModeRate (controls.laterModel, mode) *
                                 std::clamp (finiteOr (controls.rateMultiplier, 1.0f), 0.1f, 4.0f),
                             std::clamp (finiteOrZero (controls.mix), 0.0f, 1.0f), noiseSetting * noiseSetting * 0.1f,
                             mode == 2 ? 1.0f : 0.0f};
    LinearRamp* ramps[] = {&lfoFrequency, &mix, &noiseLevel, &sineAmount};
    for (size_t i = 0; i < std::size (ramps); ++i)
        initialised ? ramps[i]->retarget (targets[i], rampLength) : ramps[i]->jumpTo (targets[i]);
    initialised = true;
    const float frequency = lfoFrequency.advance(), m = mix.advance(), level = noiseLevel.advance();
    const float k = sineAmount.advance();

    // Pink hiss, the same on both channels; the generator rests while the level is 0.
    float hiss = 0.0f;
    if (level > 0.0f)
    {
        float w = noise.nextBipolar();
        for (int band = 0; band < bandCount; ++band)
        {
            auto& b = bands[(size_t)band];
            // The bands run in series, each taking the output of the one before, so their order
            // and states belong together.
            b.state += (w - b.state) * b.a;
            w = b.state + (w - b.state) * b.b;
        }
        hiss = (w + (lastNoise - w) * 0.11f) * noiseGain * level;
        lastNoise = w;
    }

    // The sine sweep runs from 3.3 ms at phase 0 to 3.7 ms at phase 0.5. Each sweep's power is
    // skipped while its share is 0.
    const double sine = k > 0.0f ? 0.0033 * std::pow (1.1212121, (1.0 - std::cos (twoPi * lfoPhase)) / 2.0) : 0.0;
    double delays[2] = {sine, sine};
    if (k != 1.0f)
    {
        // Half a cycle away, kept within 0 .. 1: phase 0.75 gives 0.25. When the left delay is
        // shortest the right one is longest.
        const double opposite = lfoPhase + 0.5 >= 1.0 ? lfoPhase - 0.5 : lfoPhase + 0.5;
        const double triangles[2] = {triangleDelay (lfoPhase), triangleDelay (opposite)};
        for (int channel = 0; channel < 2; ++channel)
            delays[channel] = triangles[channel] + (sine - triangles[channel]) * (double)k;
    }

    const float inputs[2] = {left, right};
    float wet[2] = {};
    for (int channel = 0; channel < 2; ++channel)
    {
        // Hiss enters before the filters and the line, so it is delayed like the input and is
        // absent from the dry signal.
        const float x = inputLowPass.lowPass (channel, inputHighPass.highPass (channel, inputs[channel] + hiss));
        // Both channels share the line's clock, so it must be set before this channel is read and
        // pushed. 1.66 ms needs 256 / 0.00332 = 77108 Hz, 5.35 ms about 23925 Hz.
        line.clock = (double)lineStages / (2.0 * delays[channel]);
        line.setDelay();
        const float y = line.processSample (channel);
        line.push (channel, x);
        wet[channel] = outputSecondLowPass.lowPass (channel, outputLowPass.lowPass (channel, y));
    }
    lfoPhase += (double)frequency / sampleRate;
    if (lfoPhase >= 1.0)
        lfoPhase -= 1.0;

    // At a mix of 0.5 both signals are at their full gain; to either side only one of them fades,
    // so 0.25 halves the wet gain and leaves the dry at 1.
    const float wetGain = std::min (1.0f, 2.0f * m) * 1.4125375f; // +3 dB
    const float dryGain = std::min (1.0f, 2.0f * (1.0f - m));
    return {wet[0] * wetGain + left * dryGain, wet[1] * wetGain + right * dryGain};
}

void makeChorusState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<ChorusState> (context.sampleRate, (std::int64_t)context.module.id, context.voiceIndex);
}

void processChorus (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const auto& p = node.parameters;
    processStereoEffect<ChorusState> (
        context, node, start, count, input::left, input::right,
        [&] (ChorusState& state, const ControlReader& control)
        {
            const float rate = control (input::rate);
            // The power is worked out again only when the input moves; the rate knob is read at
            // that moment too.
            if (!(rate == node.sync.cachedControl))
            {
                node.sync.cachedControl = rate;
                state.cachedMultiplier = (float)std::clamp (
                    (double)p[parameter::rate] * effectTiming::octaves (2.0 * (double)rate), 0.1, 4.0);
            }
            ChorusSettings settings;
            settings.rateMultiplier = state.cachedMultiplier;
            settings.mode = roundHalfEven (p[parameter::mode]);
            settings.laterModel = p[parameter::model] > 0.5f;
            settings.noise = p[parameter::noise];
            settings.mix = p[parameter::mix] + control (input::mix);
            return settings;
        });
    // A bypassed module was given no state, so there is nothing to show.
    if (const auto* state = kindStateOf<ChorusState> (node))
    {
        showPanelValues (node, {state->cachedMultiplier, state->mix.value()});
        node.runtime->display.phase = state->lfoPhase;
    }
}
} // namespace tessivane
