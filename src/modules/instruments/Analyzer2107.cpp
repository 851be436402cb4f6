/*
 * Runs each input sample through two band sections in series and a notch beside them at eight
 * times the sample rate, then measures the result. The per-sample method smooths the parameters,
 * redesigns the sections when tuning or selectivity has moved, and raises the rate to four times
 * in two stages; the core does the last doubling around the filters. Filters and half-band stages
 * keep memory between calls, so samples must pass in time order and coefficients must be set
 * before the core runs.
 */
#include "modules/instruments/Analyzer2107.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"
#include "modules/instruments/InstrumentChoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
// The selectivity S of each "Octave Selectivity" step.
constexpr std::array<double, 6> selectivities{6.782329983125,  9.214877671567, 12.414261275179,
                                              16.648443248399, 22.27105745132, 29.751297535057};
constexpr double rejectionDamping = 0.5;
} // namespace

double runAnalyzer2107Core (Analyzer2107Core& core, const Analyzer2107Mix& mix, double sample) noexcept
{
    std::array<double, 2> eight{};
    polyphaseUpsample (HalfBandStage::thrice, core.up, sample, eight.data());
    auto& [first, second, notch] = core.sections;
    for (auto& y : eight)
    {
        // One k serves both stages, which holds only while process designs sections 0 and 1 with
        // the same value.
        const double k1 = first.k;
        const auto a = first.run (y);
        const auto b = second.run ((a.high + a.low) / mix.selectivity + k1 * a.band);
        const double analysed = (b.high + b.low) / mix.selectivity + k1 * b.band;
        const auto r = notch.run (y);
        y = mix.analysis * analysed + mix.rejection * (r.high + r.low);
    }
    return polyphaseDownsample (HalfBandStage::thrice, core.down, eight.data());
}

Analyzer2107State::Analyzer2107State (double rate) noexcept
    : sampleRate (rate)
{
    for (auto* smoother : {&frequency, &selectivity, &analysis, &rejection, &inputGain, &outputGain, &meterGain})
        smoother->setTime (0.005, rate);
    // This is 1 - exp(-1/n) for a 125 ms mean; expm1 keeps digits that the plain subtraction loses
    // when n is thousands of samples.
    meterCoefficient = -std::expm1 (-1.0 / (0.125 * rate));
}

double Analyzer2107State::process (double input, float frequencyInput, const float* p) noexcept
{
    // An input of 0.25 is one octave up, so 1000 Hz becomes 2000 Hz.
    const double octaves = std::clamp (4.0 * (double)finiteOrZero (frequencyInput), -16.0, 16.0);
    if (octaves != lastOctaves)
    {
        lastOctaves = octaves;
        octaveFactor = std::exp2 (octaves);
    }
    const double limit = std::min (0.45 * sampleRate, 20000.0);
    const double f = frequency.next (std::max (
        std::min ((double)finiteOr (p[positions::analyzer_2107::parameter::frequency], 1000.0f) * octaveFactor, limit),
        2.0));
    const double s = selectivity.next (
        selectivities[(size_t)instrumentChoice (p[positions::analyzer_2107::parameter::selectivity], 5)]);
    const int function = instrumentChoice (p[positions::analyzer_2107::parameter::function], 1);
    // Both paths keep running and only their weights glide, so a function change crossfades
    // instead of jumping.
    const Analyzer2107Mix mix{s, analysis.next (function == 0 ? 1.0 : 0.0), rejection.next (function == 1 ? 1.0 : 0.0)};
    std::array<InstrumentSmoother*, 3> gainSmoothers{&inputGain, &outputGain, &meterGain};
    std::array<double, 3> gain{};
    for (size_t i = 0; i < 3; ++i)
    {
        // Parameters 3, 4 and 5 must stay in the order input, output, meter gain to match
        // gainSmoothers. The power is taken only on a change: 20 dB gives a factor of 10.
        const float decibels = finiteOrZero (p[3 + i]);
        if (decibels != lastDecibels[i])
        {
            lastDecibels[i] = decibels;
            gains[i] = std::pow (10.0, (double)decibels / 20.0);
        }
        gain[i] = gainSmoothers[i]->next (gains[i]);
    }

    if (f != designedFrequency || s != designedSelectivity)
    {
        // The tangent prewarps for the eightfold rate; with f held to 0.45 of the sample rate the
        // angle stays below 0.18, far from the pole at pi/2.
        const double g = std::tan (std::numbers::pi * f / (8.0 * sampleRate));
        core.sections[0].design (g, 3.0 / s);
        core.sections[1].design (g, 3.0 / s);
        // The notch depends on frequency alone, so a selectivity glide leaves it as it is.
        if (f != designedFrequency)
            core.sections[2].design (g, rejectionDamping);
        designedFrequency = f;
        designedSelectivity = s;
    }

    std::array<double, 2> twice{};
    std::array<double, 4> four{};
    polyphaseUpsample (HalfBandStage::once, upOnce, input * gain[0], twice.data());
    polyphaseUpsample (HalfBandStage::twice, upTwice, twice[0], four.data());
    polyphaseUpsample (HalfBandStage::twice, upTwice, twice[1], four.data() + 2);
    for (auto& sample : four)
        sample = runAnalyzer2107Core (core, mix, sample);
    twice[0] = polyphaseDownsample (HalfBandStage::twice, downTwice, four.data());
    twice[1] = polyphaseDownsample (HalfBandStage::twice, downTwice, four.data() + 2);
    const double out = polyphaseDownsample (HalfBandStage::once, downOnce, twice.data()) * gain[1];
    // Tested before the meter is updated, since one non-finite square would stay in the running
    // mean. The replacement also clears smoothers and cached designs and carries over only the
    // sample rate.
    if (!std::isfinite (out))
    {
        *this = Analyzer2107State (sampleRate); // a section that overflowed starts again from rest
        return 0.0;
    }
    // Meter gain alters the reading, not the sound. The state holds a mean square; the root is
    // taken only for display.
    const double metered = out * gain[2];
    meter += (metered * metered - meter) * meterCoefficient;
    return out;
}

void makeAnalyzer2107State (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<Analyzer2107State> (context.sampleRate);
}

void processAnalyzer2107 (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<Analyzer2107State> (node);
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float in = readInput (context.nodes, voice, node.input (positions::analyzer_2107::input::in), 0.0f, at);
        // Bypass passes the input through without advancing the filters, which later resume from
        // their old memory; an active node without a state is silent.
        if (state == nullptr || node.bypassed)
        {
            writeMono (node, 0, position, node.bypassed ? finiteOrZero (in) : 0.0f);
            continue;
        }
        const float frequencyInput =
            readInput (context.nodes, voice, node.input (positions::analyzer_2107::input::frequency), 0.0f, at);
        const auto out = (float)state->process ((double)finiteOrZero (in), frequencyInput, node.parameters.data());
        writeMono (node, 0, position, finiteOrZero (out));
        if (context.isLastSample (position) && node.display.hasDisplay)
        {
            showLiveValue (node, live_values::analyzer_2107::frequency, (float)state->frequency.value);
            showLiveValue (node, live_values::analyzer_2107::rms, (float)std::sqrt (std::max (state->meter, 0.0)));
        }
    }
}
} // namespace tessivane
