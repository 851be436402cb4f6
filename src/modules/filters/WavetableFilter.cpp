/*
 * Filters a stereo signal through a chain of first-order all-pass sections whose outputs are
 * weighted by gains read from a wavetable and summed. For each sample, the glided parameters and
 * the cable inputs are combined into settings, and the state's process turns those into ramped
 * gains, warping and mix before it runs the chain. Two layers of smoothing follow each other: a
 * glide on the parameters when a new graph arrives, then a shorter ramp on what is derived from
 * them. The parameters have to be taken once before they are advanced, which the prepare step does
 * for a new state.
 */
#include "modules/filters/WavetableFilter.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"
#include "modules/WavetableSettings.h"
#include "wavetables/Wavetable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::wavetable_filter::input;

namespace parameter = positions::wavetable_filter::parameter;

constexpr float tanPiOver8 = 0.41421356237309503f;
} // namespace

float wavetableFilterWarp (float frequency, double sampleRate) noexcept
{
    // The ratio is held at 0.45 because the tangent grows without bound toward half the sample
    // rate.
    const float t = (float)std::tan (std::numbers::pi * std::min ((double)frequency / sampleRate, 0.45));
    // 0 at an eighth of the sample rate, negative below and positive above: 1200 Hz at 48000 gives
    // t = 0.0787 and about -0.68. For positive frequencies the result stays between -1 and about
    // 0.88.
    return (t - tanPiOver8) / (t + tanPiOver8);
}

float wavetableFilterFrequency (float frequency, float frequencyInput, double sampleRate) noexcept
{
    // Made finite first, since a clamp lets NaN through. One unit doubles the frequency: 1200 Hz
    // with an input of 1 gives 2400, with 4 it gives 19200, held to 16000.
    const float octaves = std::clamp (finiteOrZero (frequencyInput), -10.0f, 10.0f);
    const float base = std::clamp (finiteOr (frequency, 1200.0f) * std::exp2 (octaves), 40.0f, 16000.0f);
    return std::min (base, (float)(0.45 * sampleRate));
}

namespace
{
// Whether a new glide target counts as a change: more than rounding noise of a double.
bool glideTargetsDiffer (double value, double target) noexcept
{
    // NaN differs from everything, itself included, while two equal infinities count as no change.
    if (!std::isfinite (value) || !std::isfinite (target))
        return !(value == target);
    // The threshold is relative: near 1200 a difference below roughly 2.7e-13 is ignored. The
    // absolute bound covers values around 0.
    const double difference = std::abs (value - target);
    return difference > 0x1p-1022 && difference > 0x1p-52 * std::max (std::abs (value), std::abs (target));
}
} // namespace

void WavetableFilterGlide::jumpTo (double value) noexcept
{
    current = target = value;
    steps = 0;
    step = 0.0;
}

void WavetableFilterGlide::retarget (double value, std::int32_t length, bool geometric) noexcept
{
    // Compared with the target, not with the current value, so handing in the same target during a
    // glide does not start it over.
    if (!glideTargetsDiffer (value, target))
        return;
    // A geometric glide needs two finite values away from 0; anything else jumps.
    const bool glides = length >= 1 && std::isfinite (value) && std::isfinite (current) &&
                        (!geometric || (value != 0.0 && current != 0.0));
    if (!glides)
    {
        jumpTo (value);
        return;
    }
    target = value;
    steps = length;
    // Measured from the value reached so far, so a glide redirected midway has no jump. Geometric
    // steps are ratios: 1200 to 2400 over 1323 samples multiplies by 2^(1/1323), about 1.00052,
    // each sample.
    step = geometric ? std::exp ((std::log (std::abs (value)) - std::log (std::abs (current))) / (double)length)
                     : (value - current) / (double)length;
}

double WavetableFilterGlide::advance (bool geometric) noexcept
{
    if (steps > 0)
    {
        --steps;
        // The last step lands on the target itself, which drops the rounding error gathered on the
        // way.
        current = steps == 0 ? target : geometric ? current * step : current + step;
    }
    return current;
}

WavetableFilterState::WavetableFilterState (double rate) noexcept
    : sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
{
    // At 44100 Hz this gives ramps of 44 samples and glides of 1323. The minimum of 1 keeps the
    // division below defined at very low rates.
    rampLength = std::max (roundHalfEven (0.001 * sampleRate), 1);
    inverseRampLength = 1.0f / (float)rampLength;
    glideLength = std::max (roundHalfEven (0.03 * sampleRate), 1);
}

void WavetableFilterState::takeParameters (float newPosition, float newFrequency, bool jump) noexcept
{
    if (jump || !parametersTaken)
    {
        position.jumpTo (newPosition);
        frequency.jumpTo (newFrequency);
        parametersTaken = true;
        return;
    }
    position.retarget (newPosition, glideLength, false);
    frequency.retarget (newFrequency, glideLength, true);
}

std::pair<float, float> WavetableFilterState::advanceParameters() noexcept
{
    return {(float)position.advance (false), (float)frequency.advance (true)};
}

void WavetableFilterState::takeFrame (const Wavetable* table, float position) noexcept
{
    // Without a table or frames the taps stay 0, so the wet signal ramps down to silence.
    std::array<float, wavetableFilterTaps> taps{};
    const int frames = table != nullptr ? std::min (table->frameCount(), (int)table->formants.size()) : 0;
    if (frames > 0)
    {
        // Position spans the gaps between frames: with 5 frames, 0.4 gives q = 1.6, so frame 1 and
        // frame 2 are blended 40 to 60.
        const float q = (float)(frames - 1) * position;
        const int j = std::clamp ((int)q, 0, frames - 1);
        const float t = q - (float)j;
        const auto& first = table->formants[(size_t)j];
        // The last frame has no successor to read, so it is taken as it is.
        if (t == 0.0f || j + 1 >= frames)
        {
            taps = first;
        }
        else
        {
            const auto& second = table->formants[(size_t)j + 1];
            for (size_t i = 0; i < taps.size(); ++i)
                taps[i] = first[i] + t * (second[i] - first[i]);
        }
    }
    for (auto& tap : taps)
        tap = finiteOrZero (tap);

    // The first frame is taken at once, as there is no earlier sound to ramp from.
    if (!initialised)
        gains = taps;
    if (taps != targetGains)
    {
        targetGains = taps;
        // A full countdown tells process to work out new steps from the gains reached so far, so a
        // new target may arrive in the middle of a ramp.
        tapCountdown = initialised ? rampLength : 0;
    }
}

std::pair<float, float> WavetableFilterState::process (const Wavetable* table, const WavetableFilterSettings& settings,
                                                       float left, float right) noexcept
{
    const float position = std::clamp (finiteOrZero (settings.position), 0.0f, 1.0f);
    // lastPosition starts as NaN, which equals nothing, so the first sample fetches the taps.
    if (position != lastPosition)
    {
        takeFrame (table, position);
        lastPosition = position;
    }

    const float frequency = std::clamp (finiteOr (settings.frequency, 1200.0f), 40.0f, 16000.0f);
    const float mixTarget = std::clamp (finiteOr (settings.mix, 1.0f), 0.0f, 1.0f);
    if (frequency != lastFrequency)
    {
        const float target = wavetableFilterWarp (frequency, sampleRate);
        if (initialised)
            warp.retarget (target, rampLength);
        else
            warp.jumpTo (target);
        lastFrequency = frequency;
    }
    if (initialised)
        mix.retarget (mixTarget, rampLength);
    else
        mix.jumpTo (mixTarget);
    // Set only after the taps, warp and mix have been handled, since each of them reads it to
    // choose between jumping and ramping.
    initialised = true;

    const float lambda = warp.advance();
    const float wet = mix.advance();
    if (lambda != lastWarp)
    {
        lastWarp = lambda;
        // Keeps lambda^2 + scale^2 = 1, on which the sections rely; the floor at 0 guards the root
        // against rounding.
        scale = std::sqrt (std::max (1.0f - lambda * lambda, 0.0f));
    }

    // The first ramp sample derives the steps and already takes one, and the sample at countdown 1
    // copies the targets exactly. While Position moves on every sample the countdown is refilled
    // each time, so the gains cover 1/rampLength of the remaining distance per sample.
    if (tapCountdown == rampLength)
    {
        for (size_t i = 0; i < gains.size(); ++i)
        {
            gainSteps[i] = (targetGains[i] - gains[i]) * inverseRampLength;
            gains[i] += gainSteps[i];
        }
    }
    else if (tapCountdown == 1)
    {
        gains = targetGains;
    }
    else if (tapCountdown > 1)
    {
        for (size_t i = 0; i < gains.size(); ++i)
            gains[i] += gainSteps[i];
    }
    if (tapCountdown > 0)
        --tapCountdown;

    // Both channels through the warped line together.
    std::array<float, 2> w{finiteOrZero (left), finiteOrZero (right)};
    const std::array<float, 2> dry = w;
    std::array<float, 2> y{gains[0] * w[0], gains[0] * w[1]};
    for (size_t i = 0; i + 1 < wavetableFilterTaps; ++i)
    {
        auto& z = sections[i];
        for (size_t c = 0; c < 2; ++c)
        {
            // `next` needs the old z, and the new z needs the old w, so w is replaced last. The
            // pair is an energy-preserving rotation and reflection of w and z; with lambda = 0 and
            // scale = 1 it is a plain one-sample delay.
            const float next = lambda * w[c] + scale * z[c];
            z[c] = scale * w[c] - lambda * z[c];
            w[c] = next;
            y[c] += gains[i + 1] * next;
        }
    }

    const float yl = wet * y[0] + (1.0f - wet) * dry[0];
    const float yr = wet * y[1] + (1.0f - wet) * dry[1];
    if (std::isfinite (yl) && std::isfinite (yr))
        return {yl, yr};
    // The sections feed back into themselves, so a value that is not finite would linger; both
    // channels start over from silence, while the gains and ramps are kept.
    sections = {};
    return {0.0f, 0.0f};
}

void makeWavetableFilterState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    // A bypassed module passes its inputs through and needs no state.
    if (context.module.bypassed)
        return;
    runtime.makeKindState<WavetableFilterState> (context.sampleRate);
}

void prepareWavetableFilterNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<WavetableFilterState> (node);
    // The state is null for a bypassed module. Passing false still jumps on the first take, as
    // takeParameters checks for that itself.
    if (state != nullptr && (block.graphTaken || !state->parametersTaken))
        state->takeParameters (node.parameters[parameter::position], node.parameters[parameter::frequency], false);
}

void processWavetableFilter (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const auto read = [&] (int input, CablePosition at)
    { return readInput (context.nodes, voice, node.input (input), 0.0f, at); };
    processStereoSamples<WavetableFilterState, showsBothPeaks | showsMeanStream> (
        context, node, start, count, input::left, input::right,
        [&] (WavetableFilterState& state, CablePosition at, float l, float r)
        {
            // A snapshot morph moves the parameters themselves, sample by sample.
            if (node.morph.isGliding())
                state.takeParameters (node.parameters[parameter::position], node.parameters[parameter::frequency],
                                      true);
            // Advanced once per sample, after a possible jump; a jump leaves no steps, so the
            // morphed values come back unchanged.
            const auto [glidedPosition, glidedFrequency] = state.advanceParameters();
            WavetableFilterSettings settings;
            settings.position = glidedPosition + read (input::position, at);
            settings.frequency =
                wavetableFilterFrequency (glidedFrequency, read (input::frequency, at), state.sampleRate);
            settings.mix = node.parameters[parameter::mix] + read (input::mix, at);
            if (node.display.hasDisplay)
            {
                namespace slot = live_values::wavetable_filter;
                // Clamped as process clamps it, because the sum with the input can leave 0..1.
                showLiveValue (node, slot::position, std::clamp (finiteOrZero (settings.position), 0.0f, 1.0f));
                showLiveValue (node, slot::frequency, settings.frequency);
                showLiveValue (node, slot::mix, std::clamp (finiteOrZero (settings.mix), 0.0f, 1.0f));
            }
            return state.process (wavetableOf (node), settings, l, r);
        });
}

void publishWavetableFilterDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    if (shownKindStateOf<WavetableFilterState> (module) == nullptr)
        return;
    namespace in_effect = live_values::in_effect;
    namespace slot = live_values::wavetable_filter;
    // Copies the values stored during processing to the entries of the matching inputs.
    for (const auto [input, shown] : {std::pair{in_effect::wavetableFilterPosition, slot::position},
                                      std::pair{in_effect::wavetableFilterFrequency, slot::frequency},
                                      std::pair{in_effect::wavetableFilterMix, slot::mix}})
        showInputInEffect (record, input, record.liveValues[(size_t)shown.index]);
}
} // namespace tessivane
