/*
 * Generates white and pink noise, or takes an external signal, and regulates the result with a
 * compressor. Each sample computes every source, mixes them by six smoothed weights of which one
 * heads for 1, then applies compressor gain and level. The compressor listens to its own patched
 * input or, without one, to the previous output, which closes a feedback loop one sample long.
 * Filter states and that last output persist, so the samples of a voice must be processed in
 * order.
 */
#include "modules/instruments/NoiseGenerator1405.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"
#include "modules/instruments/InstrumentChoice.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace tessivane
{
namespace
{
namespace parameter = positions::noise_generator_1405::parameter;

namespace input = positions::noise_generator_1405::input;

// The two external modes come last, so a single "at least 4" test tells them from the noise modes.
constexpr int filteredExternal = 4; // "-3 dB/oct"
constexpr int compressorOnly = 5;   // "Compr. only"
// 10 dB down as an amplitude factor, 10 to the power of -10 / 20.
constexpr double pinkMinusTen = 0.316227766;
} // namespace

// Must run before process, and again for a new sample rate. The states are left as they are.
void PinkCascade::prepare (double sampleRate) noexcept
{
    double frequency = 2.0;
    // Poles lie at 2, 8, 32 Hz and so on, two octaves apart. Squaring a pole doubles its
    // frequency, which puts the zeros at 4, 16, 64 Hz. Each section therefore falls for one octave
    // and is level for the next, an average of 3 dB per octave.
    for (size_t i = 0; i < 9; ++i, frequency *= 4.0)
    {
        poles[i] = std::exp (-2.0 * std::numbers::pi * frequency / sampleRate);
        zeros[i] = poles[i] * poles[i];
    }
    // The last section is fixed and does not depend on the sample rate.
    poles[9] = -0.271687968657577;
    zeros[9] = -0.363415086452302;
    // |H| at 656 Hz, each section (1 - z e^-jw) / (1 - p e^-jw).
    const auto e = std::polar (1.0, -2.0 * std::numbers::pi * 656.0 / sampleRate);
    double magnitude = 1.0;
    for (size_t i = 0; i < poles.size(); ++i)
        magnitude *= std::abs (1.0 - zeros[i] * e) / std::abs (1.0 - poles[i] * e);
    // The response is measured with the gain left out, so its inverse gives exactly 1 at 656 Hz at
    // any sample rate.
    gain = 1.0 / magnitude;
}

double PinkCascade::process (double x) noexcept
{
    for (size_t i = 0; i < poles.size(); ++i)
    {
        // Each section needs one state: the pole times the output less the zero times the input,
        // added to the next sample. Its output feeds the following section.
        const double y = x + states[i];
        states[i] = poles[i] * y - zeros[i] * x;
        x = y;
    }
    return x * gain;
}

NoiseGenerator1405State::NoiseGenerator1405State (double rate, std::uint32_t seed) noexcept
    : sampleRate (rate)
{
    deviates.seed (seed);
    // Coefficient of a 20 Hz low-pass; process subtracts that low-pass from the noise, which
    // removes drift and DC.
    whiteCoefficient = -std::expm1 (-2.0 * std::numbers::pi * 20.0 / rate);
    const double top = std::min (0.45 * rate, 20000.0);
    wideSmoothing.setCutoff (top, rate);
    // A one-pole stage followed by a section with damping 1 at the same cutoff makes a third-order
    // Butterworth low-pass.
    wideSection.design (TptSection::prewarp (top, rate), 1.0);
    pink.prepare (rate);
    externalPink.prepare (rate);
    for (auto& weight : weights)
        weight.setTime (0.005, rate);
    run.setTime (0.005, rate);
    level.setTime (0.005, rate);
    compressor.prepare (rate);
}

Noise1405Outputs NoiseGenerator1405State::process (const Noise1405Inputs& in) noexcept
{
    const float* p = in.parameters;
    const int mode = instrumentChoice (p[parameter::mode], compressorOnly);
    std::array<double, 6> w{};
    // A mode change fades between the old and the new source instead of jumping. The filters run
    // in all modes, so the new source is already settled.
    for (size_t i = 0; i < weights.size(); ++i)
        w[i] = weights[i].next ((int)i == mode ? 1.0 : 0.0);

    double white = deviates.next() * 0.18;
    whiteLowPass += (white - whiteLowPass) * whiteCoefficient;
    white -= whiteLowPass;
    const double white20k = wideSection.run (wideSmoothing.lowPass (0, (float)white)).low;
    const double pinkNoise = pink.process (white);
    const double external = (double)finiteOrZero (in.external);
    const double externalFiltered = externalPink.process (external);

    // Stops when either the stop setting or the STOP gate asks for it, with a fade. It scales only
    // the noise sources; external signals continue.
    const double running = run.next (instrumentChoice (p[parameter::stop], 1) == 0 && !in.stopHigh ? 1.0 : 0.0);
    double signal = running * (white * w[0] + white20k * w[1] + pinkNoise * w[2] + pinkMinusTen * pinkNoise * w[3]) +
                    externalFiltered * w[4] + external * w[5];
    // A NaN or infinity would circulate in the recursive states for good, so these are cleared and
    // the sample becomes silent.
    if (!std::isfinite (signal))
    {
        pink.states = {};
        externalPink.states = {};
        wideSection.clear();
        signal = 0.0;
    }

    // The gain is needed before this sample's output exists, so the loop uses the one before.
    const double source = in.comprPatched ? (double)finiteOrZero (in.compr) : previousOut;
    const double gain =
        compressor.next (source, (double)std::clamp (finiteOr (p[parameter::reference], -12.0f), -48.0f, 0.0f),
                         instrumentChoice (p[parameter::speed], 6), false);
    const double out = gain * signal * level.next (std::clamp ((double)finiteOr (p[parameter::level], 0.7f), 0.0, 1.0));
    previousOut = out;
    // The second output is the signal before gain and level. The third is scaled so that a
    // reduction of 20 gives 0.25.
    return {(float)out, (float)signal, (float)(compressor.reduction / 80.0)};
}

void makeNoiseGenerator1405State (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    // Voices of one module get different seeds and so do not play the same noise. Module 2, voice
    // 1 gives 2810 + 7919 = 10729; the unsigned sum may wrap harmlessly.
    const auto seed = 1405u * (std::uint32_t)context.module.id + 7919u * (std::uint32_t)context.voiceIndex;
    runtime.makeKindState<NoiseGenerator1405State> (context.sampleRate, seed);
}

void processNoiseGenerator1405 (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<NoiseGenerator1405State> (node);
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float external = readInput (context.nodes, voice, node.input (input::external), 0.0f, at);
        Noise1405Outputs out;
        // Bypass removes the compressor and level but keeps the external signal audible in modes 4
        // and 5. The noise modes give silence, as they have no input to pass.
        if (node.bypassed)
            out.out = instrumentChoice (node.parameters[parameter::mode], compressorOnly) >= filteredExternal ? external
                                                                                                              : 0.0f;
        else if (state != nullptr)
        {
            Noise1405Inputs in;
            in.parameters = node.parameters.data();
            in.external = external;
            in.comprPatched = inputPatched (node, input::compressor);
            in.compr = readInput (context.nodes, voice, node.input (input::compressor), 0.0f, at);
            in.stopHigh = readGateInput (context.nodes, voice, node.input (input::stop), at).value > 0.5f;
            out = state->process (in);
            // The reduction is shown once per block, in the compressor's own unit rather than the
            // scaled output value.
            if (context.isLastSample (position) && node.display.hasDisplay)
                showLiveValue (node, live_values::noise_generator_1405::compression,
                               (float)state->compressor.reduction);
        }
        writeMono (node, 0, position, finiteOrZero (out.out));
        writeMono (node, 1, position, finiteOrZero (out.generator));
        writeMono (node, 2, position, finiteOrZero (out.reduction));
    }
}

bool noiseGenerator1405BypassPasses (const Module& module, int port)
{
    return port == input::external && module.parameters[parameter::mode] >= (float)filteredExternal;
}
} // namespace tessivane
