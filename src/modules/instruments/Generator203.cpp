/*
 * Produces a sine or band-limited square from a single phase counter whose frequency combines
 * dial, range, pitch and FM. Each sample the node function reads the inputs and detects the gate
 * edge, and process smooths the frequency, reads the waves at the current phase, and only then
 * advances it. Smoothers, phase and gate level persist in the state between blocks.
 */
#include "modules/instruments/Generator203.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"
#include "modules/instruments/InstrumentChoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::generator_203::input;

// "0 dB" to "-50 dB" in 10 dB steps.
constexpr std::array<double, 6> attenuation{1.0, 0.316227766, 0.1, 0.031622777, 0.01, 0.003162278};
} // namespace

// The step table is obtained during set-up, so process only reads through the pointer.
Generator203State::Generator203State (double rate)
    : sampleRate (rate)
    , steps (&buildBandLimitedStepTable())
{
    // Ten times shorter than the other glides, so pitch and FM are followed closely while jumps
    // are still softened.
    frequency.setTime (0.0005, rate);
    waveWeight.setTime (0.005, rate);
    amplitude.setTime (0.005, rate);
}

float Generator203State::process (const Generator203Inputs& in) noexcept
{
    const float* p = in.parameters;
    const int octave = instrumentChoice (p[positions::generator_203::parameter::range], 3);
    // Counts octaves from note 60: pitch 72 or an FM value of 0.25 each adds one. The clamp keeps
    // the power finite.
    const double exponent = std::clamp (
        ((double)finiteOr (in.pitch, 60.0f) - 60.0) / 12.0 + 4.0 * (double)finiteOrZero (in.fm), -20.0, 20.0);
    if (exponent != lastExponent)
    {
        lastExponent = exponent;
        multiplier = std::exp2 (exponent);
    }
    const double dial = (double)finiteOr (p[positions::generator_203::parameter::dial], 261.62558f);
    // A dial of 261.63 with range step 2 and pitch 72 gives 261.63 * 4 * 2, about 2093 Hz.
    const double target =
        std::max (std::min (dial * (double)(1 << octave) * multiplier, std::min (0.45 * sampleRate, 20000.0)), 0.1);
    const double f = frequency.next (target);
    // The range factor is divided out again, so the display reads on the dial's scale, about 523
    // in that case.
    liveFrequency = f / (double)(1 << octave);
    const double w = f / sampleRate;

    if (in.gateRise)
        phase = 0.0;
    const double s = std::sin (2.0 * std::numbers::pi * phase);
    const double square =
        waveWeight.next (instrumentChoice (p[positions::generator_203::parameter::wave], 1) == 1 ? 1.0 : 0.0);
    // The square is skipped while its weight is exactly zero; during a change both waves come from
    // the same phase and blend.
    const double q = square == 0.0 ? s : bandLimitedSquare (*steps, phase, w);
    const double a = amplitude.next (
        std::clamp ((double)finiteOrZero (p[positions::generator_203::parameter::amplitude]), 0.0, 1.0) *
        attenuation[(size_t)instrumentChoice (p[positions::generator_203::parameter::attenuator], 5)]);
    phase += w;
    // Wraps the phase into one cycle, which keeps its precision over long runs.
    phase -= std::floor (phase);
    return (float)(a * (s + (q - s) * square));
}

void makeGenerator203State (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<Generator203State> (context.sampleRate);
}

void processGenerator203 (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<Generator203State> (node);
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        // Stays zero when the node is bypassed or has no state, and the phase then stands still.
        float out = 0.0f;
        if (state != nullptr && !node.bypassed)
        {
            const auto at = context.at (position);
            Generator203Inputs in;
            in.parameters = node.parameters.data();
            // Note 60 makes the pitch factor 1, so an unpatched input leaves the dial in charge.
            in.pitch = inputPatched (node, input::pitch) ? readPitchInput (context.nodes, node, input::pitch, voice, at)
                                                         : 60.0f;
            in.fm = readInput (context.nodes, voice, node.input (input::fm), 0.0f, at);
            const bool gate = readGateInput (context.nodes, voice, node.input (input::gate), at).value > 0.5f;
            in.gateRise = gate && !state->gateHigh;
            state->gateHigh = gate;
            out = finiteOrZero (state->process (in));
            if (context.isLastSample (position) && node.display.hasDisplay)
                showLiveValue (node, live_values::instrument::measured[0], (float)state->liveFrequency);
        }
        writeMono (node, 0, position, out);
    }
}
} // namespace tessivane
