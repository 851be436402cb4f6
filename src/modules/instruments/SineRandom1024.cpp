/*
 * Builds each output sample from one phase oscillator: its plain sine, noise pairs filtered and
 * multiplied onto its sine and cosine, or wide noise, cross-faded by smoothed weights. The block
 * function reads the ports, finds the reset edge and hands plain values to the state's process.
 * There the sum passes through the compressor gain, the level and the stop fade. The finished
 * sample is kept, because it drives the compressor on the next call when no external signal is
 * patched. Filters and coefficients are designed once in the constructor, so they hold for one
 * sample rate.
 */
#include "modules/instruments/SineRandom1024.h"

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
namespace parameter = positions::sine_random_1024::parameter;

namespace input = positions::sine_random_1024::input;

constexpr int wideChoice = 5;

struct BandDesign
{
    double cutoff;
    std::array<double, 2> dampings;
    int sections;
    // Sample rate times factor over divisor is the inverse of the variance this low-pass leaves of
    // unit white noise, and its root becomes the band's gain. At 48 kHz the 10 Hz band gets
    // sqrt(48000 * 0.7071 / 7.854), about 65.7. A changed cutoff or order needs new values here
    // too.
    double varianceFactor, varianceDivisor;
    bool onePole;
};

// 10, 30, 100 and 300 Hz: Butterworth low-passes at half the width.
constexpr std::array<BandDesign, 4> bandDesigns{{
    {5.0, {1.4142135623730951, 0.0}, 1, 0.7071067811865475, 7.853981633974483, false},
    {15.0, {0.7653668647301796, 1.8477590650225735}, 2, 0.3826834323650898, 11.780972450961723, false},
    {50.0, {0.7653668647301796, 1.8477590650225735}, 2, 0.3826834323650898, 39.269908169872416, false},
    {150.0, {0.6180339887498948, 1.618033988749895}, 2, 0.3090169943749474, 94.24777960769379, true},
}};

constexpr std::array<double, 3> butterworthSixthOrder{0.5176380902050415, 1.414213562373095, 1.9318516525781366};
} // namespace

void RandomBandFilter::clear() noexcept
{
    for (auto& section : i)
        section.clear();
    for (auto& section : q)
        section.clear();
    smoothing.state = {};
}

std::pair<double, double> filterRandomBand (RandomBandFilter& band, double i, double q) noexcept
{
    for (int s = 0; s < band.sections; ++s)
    {
        i = band.i[(size_t)s].run (i).low;
        q = band.q[(size_t)s].run (q).low;
    }
    if (band.onePole)
    {
        i = band.smoothing.lowPass (0, (float)i);
        q = band.smoothing.lowPass (1, (float)q);
    }
    return {i * band.gain, q * band.gain};
}

SineRandom1024State::SineRandom1024State (double rate, std::uint32_t seed) noexcept
    : sampleRate (rate)
{
    frequency.setTime (0.0005, rate);
    for (auto* smoother : {&level, &run})
        smoother->setTime (0.005, rate);
    for (auto& weight : weights)
        weight.setTime (0.005, rate);
    frequency.value = 440.0;
    deviates.seed (seed);
    for (size_t index = 0; index < bands.size(); ++index)
    {
        const auto& design = bandDesigns[index];
        auto& band = bands[index];
        band.sections = design.sections;
        const double g = TptSection::prewarp (design.cutoff, rate);
        for (int s = 0; s < design.sections; ++s)
        {
            band.i[(size_t)s].design (g, design.dampings[(size_t)s]);
            band.q[(size_t)s].design (g, design.dampings[(size_t)s]);
        }
        band.onePole = design.onePole;
        band.smoothing.setCutoff (design.cutoff, rate);
        band.gain = std::sqrt (rate * design.varianceFactor / design.varianceDivisor);
    }
    wideCoefficient = -std::expm1 (-2.0 * std::numbers::pi * 8.0 / rate);
    // White noise spreads over half the sample rate, so the scale grows with the root of the rate
    // to keep the density per hertz: 0.35 at 48 kHz, about 0.495 at 96 kHz.
    wideScale = 0.35 * std::sqrt (rate / 48000.0);
    // At 40 kHz the tangent's angle reaches 90 degrees and below that the result turns negative,
    // so the sections are designed and counted only above it. At 48 kHz g is tan(75 degrees) /
    // 0.8935, about 4.18.
    if (rate > 40000.0)
    {
        antiAliasSections = 3;
        const double g = std::tan (2.0 * std::numbers::pi * 10000.0 / rate) / 0.8935068567812583;
        for (size_t s = 0; s < antiAlias.size(); ++s)
            antiAlias[s].design (g, butterworthSixthOrder[s]);
    }
    compressor.prepare (rate);
    envelopeCoefficient = -std::expm1 (-1.0 / (0.3 * rate));
}

SineRandom1024Outputs SineRandom1024State::process (const SineRandom1024Inputs& in) noexcept
{
    const float* p = in.parameters;
    // Octaves away from note 60: pitch 72 gives 1 and doubles the frequency, and an fm of 0.25
    // adds one more. The limits keep exp2 finite.
    const double exponent = std::clamp (
        ((double)finiteOr (in.pitch, 60.0f) - 60.0) / 12.0 + 4.0 * (double)finiteOrZero (in.fm), -20.0, 20.0);
    if (exponent != lastExponent)
    {
        lastExponent = exponent;
        multiplier = std::exp2 (exponent);
    }
    const double base =
        (double)finiteOr (p[parameter::frequency], 440.0f) + (double)finiteOrZero (p[parameter::increment]);
    // The inner maximum keeps the upper bound from falling under 2, since std::clamp needs ordered
    // bounds.
    const double f =
        frequency.next (std::clamp (base * multiplier, 2.0, std::max (2.0, std::min (0.45 * sampleRate, 20000.0))));
    liveFrequency = f;
    // Cleared before the sine is taken, so the sample carrying the reset edge is already the start
    // of a cycle.
    if (in.resetRise)
        phase = 0.0;
    const double s = std::sin (2.0 * std::numbers::pi * phase);
    const double c = std::cos (2.0 * std::numbers::pi * phase);

    const int choice = instrumentChoice (p[parameter::bandwidth], wideChoice);
    double signal = weights[0].next (choice == 0 ? 1.0 : 0.0) * s;
    for (size_t index = 0; index < bands.size(); ++index)
    {
        auto& band = bands[index];
        const double weight = weights[index + 1].next (choice == (int)index + 1 ? 1.0 : 0.0);
        // A deselected band runs on until its fade reaches zero. Its filters are then cleared
        // once, so a later selection starts from rest. Idle bands draw no deviates, so the noise
        // sequence depends on which bands run.
        if (weight <= 0.0)
        {
            if (band.running)
                band.clear();
            band.running = false;
            continue;
        }
        band.running = true;
        const double i = deviates.next(), q = deviates.next();
        const auto [filteredI, filteredQ] = filterRandomBand (band, i, q);
        signal += 0.35 * weight * (filteredI * c - filteredQ * s);
    }
    const double wideWeight = weights[5].next (choice == wideChoice ? 1.0 : 0.0);
    if (wideWeight > 0.0)
    {
        double wide = deviates.next() * wideScale;
        // Subtracting this 8 Hz low-pass from the noise turns it into a high-pass.
        wideLowPass += (wide - wideLowPass) * wideCoefficient;
        wide -= wideLowPass;
        for (int section = 0; section < antiAliasSections; ++section)
            wide = antiAlias[(size_t)section].run (wide).low;
        signal += wideWeight * wide;
    }

    // Without a cable the loop closes over the last output, after level, attenuator and stop, one
    // sample late. A full-level sine averages about -3.9 dB in the detector, so with a -12 dB
    // reference the reduction first grows at full speed.
    const double source = in.comprPatched ? (double)finiteOrZero (in.compr) : previousOut;
    const double gain =
        compressor.next (source, (double)std::clamp (finiteOr (p[parameter::reference], -12.0f), -48.0f, 0.0f),
                         instrumentChoice (p[parameter::speed], 6), choice == wideChoice);
    // One unit is 10 dB, so 2 gives a gain of 0.1.
    const double attenuation =
        std::pow (10.0, -0.5 * std::clamp ((double)finiteOrZero (p[parameter::attenuator]), 0.0, 5.0));
    const double outputLevel =
        level.next (std::clamp ((double)finiteOrZero (p[parameter::level]), 0.0, 1.0) * attenuation);
    const double running = run.next (instrumentChoice (p[parameter::stop], 1) == 0 ? 1.0 : 0.0);
    double out = outputLevel * signal * gain * running;
    // The sample feeds the compressor and the mean square, where one non-finite value would
    // persist.
    if (!std::isfinite (out))
        out = 0.0;
    previousOut = out;
    meanSquare += (out * out - meanSquare) * envelopeCoefficient;
    // Advanced after use and wrapped into 0 to 1, so precision does not fade in long runs.
    phase += f / sampleRate;
    phase -= std::floor (phase);
    return {(float)out, (float)std::sqrt (std::max (meanSquare, 0.0))};
}

void makeSineRandom1024State (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    // Module and voice both enter the seed, so voices of one module get different noise: id 3,
    // voice 2 gives 3072 + 15838 = 18910.
    const auto seed = 1024u * (std::uint32_t)context.module.id + 7919u * (std::uint32_t)context.voiceIndex;
    runtime.makeKindState<SineRandom1024State> (context.sampleRate, seed);
}

void processSineRandom1024 (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<SineRandom1024State> (node);
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        SineRandom1024Outputs out;
        if (state != nullptr && !node.bypassed)
        {
            const auto at = context.at (position);
            SineRandom1024Inputs in;
            in.parameters = node.parameters.data();
            in.pitch = inputPatched (node, input::pitch) ? readPitchInput (context.nodes, node, input::pitch, voice, at)
                                                         : 60.0f;
            in.fm = readInput (context.nodes, voice, node.input (input::fm), 0.0f, at);
            // The previous gate level lives in the state, so an edge is found across block borders
            // and a held gate resets once.
            const bool reset = readGateInput (context.nodes, voice, node.input (input::reset), at).value > 0.5f;
            in.resetRise = reset && !state->resetHigh;
            state->resetHigh = reset;
            in.comprPatched = inputPatched (node, input::compressor);
            in.compr = readInput (context.nodes, voice, node.input (input::compressor), 0.0f, at);
            out = state->process (in);
            if (context.isLastSample (position) && node.display.hasDisplay)
            {
                namespace slot = live_values::sine_random_1024;
                showLiveValue (node, slot::frequency, (float)state->liveFrequency);
                showLiveValue (node, slot::level, out.envelope);
                showLiveValue (node, slot::compression, (float)state->compressor.reduction);
            }
        }
        writeMono (node, 0, position, finiteOrZero (out.out));
        writeMono (node, 1, position, finiteOrZero (out.envelope));
    }
}
} // namespace tessivane
