/*
 * Turns each base-rate sample of a stereo node into a low-pass and a band-pass output per side.
 * processIronFilterNode gathers parameters and cable inputs into an IronFilterBlock, then hands it
 * to processIronFilter once per running channel. That function glides the controls, steps the
 * noise, runs four substeps of the filter, decimates them through a ring of past results and
 * removes DC. The history lives in the IronFilterChannel, so samples must arrive in order. The
 * right channel stays idle, with the left result standing in for it, until its input is patched.
 */
#include "modules/filters/IronFilter.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/OnePoleGlide.h"
#include "dsp/SmallMaths.h"
#include "engine/interface/LevelGain.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::iron_filter::input;

// The integrators' soft saturation: a rational tanh on -3..3.
float sc (float v) noexcept
{
    // The clamp and the curve meet without a step: at v = 3 the fraction is 3 x 36 / 108 = 1.
    v = std::clamp (v, -3.0f, 3.0f);
    return v * (v * v + 27.0f) / (9.0f * v * v + 27.0f);
}

// Below this, filter state is flushed to zero.
constexpr float flushThreshold = 1.0e-20f;

// Prewarped integrator gain for the fourfold rate. At 48 kHz a cutoff of 1200 Hz gives tan (pi x
// 1200 / 192000), about 0.0196. The ceiling of 0.4 x the sample rate keeps the argument at or
// below 0.1 pi, far from the tangent's pole.
float tuning (const IronFilterChannel& channel, float cutoff) noexcept
{
    const double limited = std::min (std::max ((double)cutoff, 20.0), 0.4 * channel.sampleRate);
    return (float)std::tan (std::numbers::pi * limited / (4.0 * channel.sampleRate));
}

// A saturating integrator update, with the asymmetric resonance's factor e (1 without it).
float integrate (float z, float offset, float e) noexcept
{
    // The product below tends to 0 with e because sc is bounded, so 0 is the limit, and the
    // division by e is avoided.
    if (e == 0.0f)
        return 0.0f;
    // Subtracting sc (offset) makes a state of zero stay at zero whatever the offset. For small z
    // with no offset this is 2z; as callers pass z = y - s / 2, the new state becomes 2y - s, the
    // trapezoidal update.
    return 2.0f * e * (sc (z / e + offset) - sc (offset));
}
} // namespace

// A zero noise word would stay zero through the shifts and xors of the generator, hence the
// replacement by 1. An unusable sample rate falls back to 44100, so the divisions below are
// defined.
IronFilterChannel::IronFilterChannel (double rate, std::uint32_t seed) noexcept
    : sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
    , noise (seed != 0 ? seed : 1)
{
    // One-pole coefficients for time constants of 3 ms (controls), 150 ms and 4 ms (the two noise
    // wanders), then the pole of an 8 Hz DC blocker. These and the taps depend on the sample rate
    // alone.
    smoothing = (float)(1.0 - std::exp (-1.0 / (0.003 * sampleRate)));
    slowNoise = (float)(1.0 - std::exp (-1.0 / (0.15 * sampleRate)));
    fastNoise = (float)(1.0 - std::exp (-1.0 / (0.004 * sampleRate)));
    dcPole = (float)std::exp (-2.0 * std::numbers::pi * 8.0 / sampleRate);

    // Blackman-windowed sinc at 0.1125 of the oversampled rate, unity gain at DC: the stored taps are
    // summed in double, and each is divided by that sum in single precision.
    double sum = 0.0;
    for (int n = 0; n < 33; ++n)
    {
        const double window = 0.42 - 0.5 * std::cos (2.0 * std::numbers::pi * n / 32.0) +
                              0.08 * std::cos (4.0 * std::numbers::pi * n / 32.0);
        // The middle tap would be 0 / 0, so it takes the limit 0.225, twice the cutoff fraction.
        // That cutoff is 0.45 of the base rate, 21.6 kHz at 48 kHz.
        const double sinc =
            n == 16 ? 0.225 : std::sin (0.225 * std::numbers::pi * (n - 16)) / (std::numbers::pi * (n - 16));
        taps[(size_t)n] = (float)(sinc * window);
        sum += (double)taps[(size_t)n];
    }
    const auto gain = (float)sum;
    for (auto& tap : taps)
        tap /= gain;
}

IronFilterOutputs processIronFilter (IronFilterChannel& ch, bool ping, const IronFilterBlock& block, float x) noexcept
{
    const float resonanceTarget = std::clamp (finiteOrZero (block.resonance), 0.0f, 1.0f);
    const float driveTarget = std::clamp (finiteOrZero (block.drive), 0.0f, 1.0f);
    const float instabilityTarget = std::clamp (finiteOrZero (block.instability), 0.0f, 1.0f);
    const float asymmetryTarget = std::clamp (finiteOrZero (block.asymmetry), -1.0f, 1.0f);
    // The tangent is worked out again only when the cutoff differs from the last block's. The
    // comparison has to come before ch.last is overwritten below; the level's gain follows the
    // same pattern.
    if (!ch.initialised || block.cutoff != ch.last.cutoff)
        ch.gTarget = tuning (ch, finiteOr (block.cutoff, 1200.0f));
    if (!ch.initialised || block.level != ch.last.level)
        ch.gainTarget = decibelsToGain (finiteOr (block.level, -100.0f));
    ch.last = block;
    // The first sample starts on its targets, so nothing glides up from the constructor's zeros.
    if (!ch.initialised)
    {
        ch.g = ch.gTarget;
        ch.gain = ch.gainTarget;
        ch.resonance = resonanceTarget;
        ch.drive = driveTarget;
        ch.instability = instabilityTarget;
        ch.asymmetry = asymmetryTarget;
        ch.initialised = true;
    }
    const float a = ch.smoothing;
    ch.g = glideToward (ch.g, ch.gTarget, a);
    ch.gain = glideToward (ch.gain, ch.gainTarget, a);
    const float rho = ch.resonance = glideToward (ch.resonance, resonanceTarget, a);
    const float delta = ch.drive = glideToward (ch.drive, driveTarget, a);
    const float iota = ch.instability = glideToward (ch.instability, instabilityTarget, a);
    const float beta = ch.asymmetry = glideToward (ch.asymmetry, asymmetryTarget, a);

    // A 32-bit xorshift step. The top 24 bits fit a float exactly and map to -1 up to just below
    // 1: 8388608 x 2^-23 - 1 = 0. The same u feeds both wanders and the tiny excitation further
    // down.
    auto& n = ch.noise;
    n ^= n << 13;
    n ^= n >> 17;
    n ^= n << 5;
    const float u = (float)(n >> 8) * 1.1920929e-07f - 1.0f; // 2^-23
    ch.wanderSlow += (8.0f * u - ch.wanderSlow) * ch.slowNoise;
    ch.wanderFast += (3.0f * u - ch.wanderFast) * ch.fastNoise;
    const float wa = ch.wanderSlow, wb = ch.wanderFast;

    // Zero up to a resonance of 0.9, one at 1.0. It moves the asymmetry from an offset inside the
    // saturators to the factors e1 and e2: at 0.95 it is 0.5, so half the bias remains as offset.
    const float oscillation = std::clamp ((rho - 0.9f) * 10.0f, 0.0f, 1.0f);
    const float bias = 0.35f * beta + 0.08f * iota * wb;
    const float offset = (1.0f - oscillation) * bias;
    const float m1 = sc (bias);
    const float g1 = ch.g * (1.0f + iota * (0.06f * wa + 0.025f * wb));
    const float g2 = ch.g * (1.0f + iota * (0.035f - 0.04f * wa));
    // Includes g2 because the loop is solved without a delay: putting lp = g2 x bp + s2 into the
    // band-pass equation adds g2 to the damping, and h is the reciprocal of what multiplies bp.
    // Without instability the resonance part, 2 - 2.16 rho, reaches zero near rho = 0.926 and is
    // -0.16 at 1, which lets the filter oscillate.
    const float damping = 2.0f - 2.16f * rho - 0.18f * iota * wb * rho + g2;
    const float h = 1.0f / (g1 * damping + 1.0f);

    // Drive raises the input gain from 1 to 16 with its square; 0.25 gives 1.94. Taking m1 away
    // keeps a silent input at exactly zero despite the bias.
    const float v = sc (finiteOrZero (x) * (15.0f * delta * delta + 1.0f) + bias) - m1;
    // Only the rising edge strikes, and the 0.6 is added in each of the four substeps of that one
    // sample.
    const float strike = ping && !ch.lastPing ? 0.6f : 0.0f;
    ch.lastPing = ping;
    // With both states at zero and no input the loop would stay at rest, so a trace of noise gives
    // the oscillation something to grow from.
    const float epsilon = rho > 0.9f ? u * 3.0e-6f : 0.0f;
    const bool asymmetric = oscillation != 0.0f && bias != 0.0f;
    const float a1 = oscillation * sc (bias), a2 = -oscillation * sc (0.6f * bias);

    for (int k = 1; k <= 4; ++k)
    {
        // Interpolates the shaped input linearly across the substeps: from 0 to 1 it takes 0.25,
        // 0.5, 0.75 and 1.
        const float vk = ch.previousShaped + (float)k * (v - ch.previousShaped) / 4.0f;
        const float bp = (-damping * ch.s1 + vk + strike + epsilon - ch.s2) * h * g1 + ch.s1;
        const float lp = g2 * bp + ch.s2;
        const float z1 = bp - ch.s1 / 2.0f, z2 = lp - ch.s2 / 2.0f;
        const float e1 = asymmetric ? 1.0f - (z1 >= 0.0f ? a1 : -a1) : 1.0f;
        const float e2 = asymmetric ? 1.0f - (z2 >= 0.0f ? a2 : -a2) : 1.0f;
        ch.s1 = flushedBelow (integrate (z1, offset, e1), flushThreshold);
        // The two negations mirror the curve, so the second integrator leans the opposite way to
        // the first, by 0.6 of the offset. a2 is negative for the same reason.
        ch.s2 = flushedBelow (-integrate (-z2, 0.6f * offset, e2), flushThreshold);
        ch.ring[(size_t)ch.ringIndex] = ch.ring[(size_t)ch.ringIndex + 33] = {lp, bp};
        ch.ringIndex = (ch.ringIndex + 1) % 33;
    }
    ch.previousShaped = v;

    // The newest sample sits at ringIndex + 32.
    std::array<double, 2> decimated{};
    // ringIndex now names the oldest entry, so the reads run from ringIndex + 32 back to ringIndex
    // and need no wrap. The sum is taken once per base-rate sample, which is the decimation by
    // four.
    for (int tap = 0; tap < 33; ++tap)
        for (size_t output = 0; output < 2; ++output)
            decimated[output] += ch.taps[(size_t)tap] * ch.ring[(size_t)(ch.ringIndex + 32 - tap)][output];

    std::array<float, 2> result{};
    for (size_t output = 0; output < 2; ++output)
    {
        // A one-pole DC blocker, y = p x y' + x - x', since the asymmetric curves can shift the
        // mean of the signal.
        double y = ch.dcPole * ch.dcOutput[output] + (decimated[output] - ch.dcInput[output]);
        if (std::abs (y) < 1.0e-20)
            y = 0.0;
        ch.dcInput[output] = decimated[output];
        ch.dcOutput[output] = y;
        result[output] = (float)(ch.gain * y);
    }
    if (std::isfinite (result[0]) && std::isfinite (result[1]) && std::isfinite (ch.s1) && std::isfinite (ch.s2))
        return {result[0], result[1]};
    // Copied out first because the whole channel is replaced. The noise goes on from its present
    // word, and initialised is false again, so the next sample jumps to its targets.
    const auto rate = ch.sampleRate;
    const auto seed = ch.noise;
    ch = IronFilterChannel{rate, seed}; // out of range: start again from rest
    return {};
}

void makeIronFilterState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    // Each voice has its own noise; every module's voice 0 starts from the same word.
    const auto voice = (std::uint32_t)context.voiceIndex;
    runtime.makeKindState<IronFilterState> (context.sampleRate, (voice * 0x9E3779B9u) ^ 0x4723AB19u);
}

void processIronFilterNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<IronFilterState> (node);
    if (state == nullptr)
        return;

    const int voice = context.voiceFor (node);
    const bool rightPatched = inputPatched (node, input::right);
    const double rate = state->left.sampleRate;
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float l = readInput (context.nodes, voice, node.input (input::left), 0.0f, at);
        const float r = readInput (context.nodes, voice, node.input (input::right), l, at);
        auto write = [&] (int port, float value) { writeMono (node, port, position, value); };
        // Bypass sends each input to both outputs of its side and leaves the filter states
        // untouched.
        if (node.bypassed)
        {
            write (0, l);
            write (1, l);
            write (2, r);
            write (3, r);
            continue;
        }

        const float fm = readInput (context.nodes, voice, node.input (input::fm), 0.0f, at);
        IronFilterBlock block;
        block.cutoff = state->cutoff.get (
            node.parameters[positions::iron_filter::parameter::cutoff], fm,
            [rate] (float cutoff, float input)
            {
                // Four octaves per unit of FM: an input of 0.25 turns 1200 Hz into 2400 Hz. The
                // upper limit is 17640 Hz at 44.1 kHz and 18000 Hz at 48 kHz; the inner maximum
                // with 20 keeps the clamp's bounds in order at very low rates.
                const float raised = finiteOr (cutoff, 1200.0f) * std::exp2 (std::clamp (4.0f * input, -8.0f, 8.0f));
                return std::clamp (raised, 20.0f, (float)std::max (std::min (0.4 * rate, 18000.0), 20.0));
            });
        block.resonance = std::clamp (node.parameters[positions::iron_filter::parameter::resonance] +
                                          readInput (context.nodes, voice, node.input (input::resonance), 0.0f, at),
                                      0.0f, 1.0f);
        block.drive = std::clamp (node.parameters[positions::iron_filter::parameter::drive] +
                                      readInput (context.nodes, voice, node.input (input::drive), 0.0f, at),
                                  0.0f, 1.0f);
        block.instability = node.parameters[positions::iron_filter::parameter::instability];
        block.asymmetry = node.parameters[positions::iron_filter::parameter::bias];
        block.level = node.parameters[positions::iron_filter::parameter::level];

        // The copy must precede the left channel's step, so both sides carry on from the same
        // past. rightStarted is not cleared here, so the right channel keeps running after its
        // cable is removed.
        if (rightPatched && !state->rightStarted)
        {
            state->right = state->left;
            state->rightStarted = true;
        }
        const bool ping = readInput (context.nodes, voice, node.input (input::ping), 0.0f, at) > 0.5f;
        const auto leftOut = processIronFilter (state->left, ping, block, l);
        const auto rightOut = state->rightStarted ? processIronFilter (state->right, ping, block, r) : leftOut;
        write (0, leftOut.lowPass);
        write (1, leftOut.bandPass);
        write (2, rightOut.lowPass);
        write (3, rightOut.bandPass);
        // The spectrum the panel draws under its response: what the low-pass pair puts out.
        node.display.pushStream (0.5f * (finiteOrZero (leftOut.lowPass) + finiteOrZero (rightOut.lowPass)));
        if (node.display.hasDisplay)
        {
            auto& peaks = node.display.peaks;
            raisePeak (peaks[0], leftOut.lowPass);
            raisePeak (peaks[1], rightOut.lowPass);
            raisePeak (peaks[2], std::max (std::abs (finiteOrZero (l)), std::abs (finiteOrZero (r))));
            showLiveValue (node, live_values::filter::cutoff, block.cutoff);
            showLiveValue (node, live_values::filter::resonance, block.resonance);
            showLiveValue (node, live_values::filter::drive, block.drive);
        }
    }
}
} // namespace tessivane
