/*
 * Filters at eight times the sample rate through two-pole sections and crossfades between four
 * ways of combining them. For each input sample processFilter3550 first smooths the frequencies,
 * damping, function weights and gain, then redesigns the sections, then upsamples, runs
 * runSections on each of the eight values and downsamples again. All memory between samples is in
 * Filter3550Channel, so samples must be handed over in time order. The node function runs one
 * channel until the right input is patched, then two.
 */
#include "modules/filters/Filter3550.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/SmallMaths.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace tessivane
{
namespace
{
// With maxFlatDamping in the second section this makes a fourth-order Butterworth response. The
// response switch changes the second section's damping only; this one stays.
constexpr double firstSectionDamping = 1.847759065;
constexpr double maxFlatDamping = 0.76536686473;
constexpr double lowQDamping = 1.94;

struct SectionOutputs
{
    double low, high;
};

// A state-variable section with its implicit loop solved in closed form: c divides out the part of
// hp that feeds back into itself, so there is no delay of one sample in the loop. s holds the two
// integrator states and is updated last from the new outputs.
SectionOutputs runSection (const Filter3550Section& section, std::array<double, 2>& s, double u) noexcept
{
    const double hp = (u - (section.damping + section.g) * s[0] - s[1]) * section.c;
    const double bp = s[0] + section.g * hp;
    const double lp = s[1] + section.g * bp;
    s[0] = bp + section.g * hp;
    s[1] = lp + section.g * bp;
    return {lp, hp};
}

void designSection (Filter3550Section& section, double frequency, double damping, double sampleRate) noexcept
{
    // Once the smoothers have settled, this skips the tangent on each sample. The stored frequency
    // and damping start at -1, so the first call does design.
    if (section.frequency == frequency && section.damping == damping)
        return;
    section.frequency = frequency;
    section.damping = damping;
    // The 8 is the oversampling factor; it has to match the number of times runSections is called
    // per input sample.
    section.g = std::tan (std::numbers::pi * frequency / (8.0 * sampleRate));
    section.c = 1.0 / ((damping + section.g) * section.g + 1.0);
}

// Below this, filter state is flushed to zero.
constexpr double flushThreshold = 1.0e-20;

// One sample at eight times the rate through the sections, mixed by the function weights.
double runSections (Filter3550Channel& channel, const std::array<double, 4>& w, double u) noexcept
{
    // The band-pass path sends the high-pass result through the low-pass sections. It shares their
    // coefficients but has its own states, 4 and 5, because its signal differs from that of the
    // plain low pass. All paths run even at weight 0, so a change of function fades to a filter
    // that is already in motion.
    auto& s = channel.states;
    const auto& sec = channel.sections;
    const double hp = runSection (sec[1], s[1], runSection (sec[0], s[0], u).high).high;
    const double lp = runSection (sec[3], s[3], runSection (sec[2], s[2], u).low).low;
    const double bp = runSection (sec[3], s[5], runSection (sec[2], s[4], hp).low).low;
    for (auto& pair : s)
        for (auto& value : pair)
            value = flushedBelow (value, flushThreshold);
    // The weights are in the order of filter3550Function: low pass, high pass, band pass, band
    // reject.
    return w[0] * lp + w[1] * hp + w[2] * bp + w[3] * (lp + hp);
}

// Modulated frequency: base x 2^clamp (4 x cv, -16, 16), within 2 Hz .. min (0.45 fs, 20 kHz).
double modulated (float base, float cv, double& lastOctaves, double& factor, double sampleRate) noexcept
{
    // A control value of 0.25 is one octave up, and values beyond 4 either way add nothing more.
    // The factor is kept between calls, so the exponential runs only when the control value moves.
    const double octaves = std::clamp (4.0 * (double)finiteOrZero (cv), -16.0, 16.0);
    if (octaves != lastOctaves)
    {
        lastOctaves = octaves;
        factor = std::exp2 (octaves);
    }
    const double limit = std::min (0.45 * sampleRate, 20000.0);
    // The inner maximum keeps the upper bound from falling below 2 at very low sample rates, where
    // the clamp would be undefined.
    return std::clamp ((double)finiteOr (base, 200.0f) * factor, 2.0, std::max (limit, 2.0));
}
} // namespace

Filter3550Channel::Filter3550Channel (double rate) noexcept
    : sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
{
    // At 44100 Hz the time constant is 220.5 samples and the coefficient about 0.0045. Smoothing
    // runs at the input rate, not the oversampled one.
    const double coefficient = 1.0 - std::exp (-1.0 / (0.005 * sampleRate));
    for (auto* smoother : {&highPassSmoother, &lowPassSmoother, &damping, &gain})
        smoother->coefficient = coefficient;
    for (auto& weight : weights)
        weight.coefficient = coefficient;
}

int filter3550Function (float value) noexcept
{
    // A non-finite value selects 2, the band pass. For the rest, the inner clamp comes before the
    // conversion to int, which is undefined for values out of range: 1.5 and 2.5 both give 2, and
    // 1e20 gives 3.
    if (!std::isfinite (value))
        return 2;
    return std::clamp ((int)std::nearbyint (std::clamp (value, -1.0f, 4.0f)), 0, 3);
}

float processFilter3550 (Filter3550Channel& channel, const Filter3550Parameters& parameters, float x, float hp,
                         float lp) noexcept
{
    const double rate = channel.sampleRate;
    channel.highPass = channel.highPassSmoother.next (
        modulated (parameters.highPass, hp, channel.lastHighPassOctaves, channel.highPassFactor, rate));
    channel.lowPass = channel.lowPassSmoother.next (
        modulated (parameters.lowPass, lp, channel.lastLowPassOctaves, channel.lowPassFactor, rate));
    // The damping is smoothed like the frequencies, so switching the response does not click.
    const double responseDamping = channel.damping.next (parameters.response <= 0.5f ? maxFlatDamping : lowQDamping);

    designSection (channel.sections[0], channel.highPass, firstSectionDamping, rate);
    designSection (channel.sections[1], channel.highPass, responseDamping, rate);
    designSection (channel.sections[2], channel.lowPass, firstSectionDamping, rate);
    designSection (channel.sections[3], channel.lowPass, responseDamping, rate);

    const int function = filter3550Function (parameters.function);
    std::array<double, 4> w{};
    // The chosen function's weight heads for 1 and the others for 0, which turns a function change
    // into a short crossfade.
    for (int i = 0; i < 4; ++i)
        w[(size_t)i] = channel.weights[(size_t)i].next (i == function ? 1.0 : 0.0);

    const float level = finiteOrZero (parameters.level);
    // The level is in decibels, -20 giving 0.1, and the power is recomputed only when it changes.
    if (level != channel.lastLevel || !channel.gain.initialised)
    {
        channel.lastLevel = level;
        channel.levelGain = std::pow (10.0, (double)level / 20.0);
    }
    const double outputGain = channel.gain.next (channel.levelGain);

    std::array<double, 2> twice{};
    std::array<double, 4> four{};
    polyphaseUpsample (HalfBandStage::once, channel.up[0], std::isfinite (x) ? (double)x : 0.0, twice.data());
    // The halves of each pair go through the same stage state, so the earlier one has to come
    // first; the downsampling below keeps the same order.
    polyphaseUpsample (HalfBandStage::twice, channel.up[1], twice[0], four.data());
    polyphaseUpsample (HalfBandStage::twice, channel.up[1], twice[1], four.data() + 2);
    for (auto& sample : four)
    {
        std::array<double, 2> eight{};
        polyphaseUpsample (HalfBandStage::thrice, channel.up[2], sample, eight.data());
        for (auto& value : eight)
            value = runSections (channel, w, value);
        // The pair returns to one value in place, so no buffer of eight is needed.
        sample = polyphaseDownsample (HalfBandStage::thrice, channel.down[2], eight.data());
    }
    twice[0] = polyphaseDownsample (HalfBandStage::twice, channel.down[1], four.data());
    twice[1] = polyphaseDownsample (HalfBandStage::twice, channel.down[1], four.data() + 2);
    const double y = outputGain * polyphaseDownsample (HalfBandStage::once, channel.down[0], twice.data());
    if (std::isfinite (y))
        return (float)y;
    const auto rate0 = channel.sampleRate;
    channel = Filter3550Channel{rate0}; // out of range: start again from rest
    return 0.0f;
}

void makeFilter3550State (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<Filter3550State> (context.sampleRate);
}

void processFilter3550Node (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const bool rightPatched = inputPatched (node, positions::filter_3550::input::right);
    const Filter3550Parameters parameters{node.parameters[positions::filter_3550::parameter::highpass],
                                          node.parameters[positions::filter_3550::parameter::lowpass],
                                          node.parameters[positions::filter_3550::parameter::function],
                                          node.parameters[positions::filter_3550::parameter::response],
                                          node.parameters[positions::filter_3550::parameter::level]};
    processStereoSamples<Filter3550State, showsRightPeak> (
        context, node, start, count, 0, 3,
        [&] (Filter3550State& state, CablePosition at, float l, float r)
        {
            const float hp =
                readInput (context.nodes, voice, node.input (positions::filter_3550::input::highpass), 0.0f, at);
            const float lp =
                readInput (context.nodes, voice, node.input (positions::filter_3550::input::lowpass), 0.0f, at);
            // Until the right input is first patched, the right output repeats the left and its
            // filter does not run. The copy lets the right filter carry on from the left's state
            // without a jump. It has to happen before the left filter takes this sample, or the
            // right would start one sample ahead. Once started, the right filter keeps running
            // even if the cable is removed.
            if (rightPatched && !state.rightStarted)
            {
                state.right = state.left;
                state.rightStarted = true;
            }
            const float yl = processFilter3550 (state.left, parameters, l, hp, lp);
            const float yr =
                state.rightStarted ? finiteOrZero (processFilter3550 (state.right, parameters, r, hp, lp)) : yl;
            // The two frequency readouts show the corners in effect.
            if (node.display.hasDisplay)
            {
                showLiveValue (node, live_values::instrument::measured[0], (float)state.left.highPass);
                showLiveValue (node, live_values::instrument::measured[1], (float)state.left.lowPass);
            }
            return std::pair{yl, yr};
        });
}
} // namespace tessivane
