/*
 * Follows the louder of two channels, sample by sample, and derives an envelope, its negative, a
 * gate and a trigger from it. The processor reads the inputs and passes them with the node's
 * parameters to the follower's step, which recomputes its coefficients only when a parameter has
 * changed. Gain and amount glide to new settings, while threshold, attack and release take effect
 * at once. A bypassed node runs without state, so the loop must deal with bypass before it touches
 * the follower.
 */
#include "modules/effects/EnvelopeFollower.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/OnePoleGlide.h"
#include "engine/interface/LevelGain.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace parameter = positions::envelope_follower::parameter;

constexpr float hysteresis = 0.7079458f; // -3 dB

// Per-sample step of a one-pole filter that covers about 63% of the way to its target in
// `seconds`. For 0.01 s at 44100 Hz that is 1 - exp(-1/441), about 0.00227. Both arguments must be
// above zero, hence the callers' lower limits.
float oneSecondCoefficient (double seconds, double sampleRate) noexcept
{
    return (float)(1.0 - std::exp (-1.0 / (seconds * sampleRate)));
}

} // namespace

EnvelopeFollower::EnvelopeFollower (double rate) noexcept
    : sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
{
    rmsCoefficient = oneSecondCoefficient (0.01, sampleRate);
    smoothingCoefficient = oneSecondCoefficient (0.005, sampleRate);
}

void EnvelopeFollower::updateCoefficients (const float* parameters) noexcept
{
    attackCoefficient =
        oneSecondCoefficient (std::max (finiteOr (parameters[parameter::attack], 0.01f), 0.0001f), sampleRate);
    releaseCoefficient =
        oneSecondCoefficient (std::max (finiteOr (parameters[parameter::release], 0.12f), 0.001f), sampleRate);
    gainTarget = decibelsToGain (finiteOrZero (parameters[parameter::gain]));
    threshold = decibelsToGain (finiteOr (parameters[parameter::threshold], -18.0f));
    std::copy (parameters, parameters + parameterCount, cached.begin());
    // The first call puts gain and amount straight on their settings, so a new follower doesn't
    // glide in from its defaults.
    if (!initialised)
    {
        gain = gainTarget;
        amount = finiteOrZero (parameters[parameter::amount]);
        initialised = true;
    }
}

EnvelopeFollowerOutputs EnvelopeFollower::step (const float* parameters, float left, float right) noexcept
{
    if (!initialised || !std::equal (cached.begin(), cached.end(), parameters))
        updateCoefficients (parameters);

    gain = glideToward (gain, gainTarget, smoothingCoefficient);
    amount = glideToward (amount, finiteOrZero (parameters[parameter::amount]), smoothingCoefficient);

    // The cap of 16 bounds the square below to 256, however high the gain is set.
    const float x = std::min (16.0f, gain * std::max (std::abs (finiteOrZero (left)), std::abs (finiteOrZero (right))));
    // The mean square runs in peak mode too, so a switch to RMS starts from the recent level
    // instead of from zero.
    meanSquare += (x * x - meanSquare) * rmsCoefficient;
    const bool rms = parameters[parameter::detector] > 0.5f;
    const float detected = rms ? std::sqrt (std::max (meanSquare, 0.0f)) : x;

    envelope += (detected - envelope) * (detected > envelope ? attackCoefficient : releaseCoefficient);
    // A decaying envelope would otherwise shrink into denormal numbers, which are slow on many
    // processors. The mean square's limit is the square of this one.
    if (envelope < 1.0e-15f)
        envelope = 0.0f;
    if (meanSquare < 1.0e-30f)
        meanSquare = 0.0f;

    const bool wasOpen = gate;
    gate = envelope >= threshold * (gate ? hysteresis : 1.0f);
    // Only the closed-to-open step starts the pulse: 44 samples at 44100 Hz, and at least one at
    // very low rates. The countdown is used below in the same sample, so the trigger rises
    // together with the gate.
    if (gate && !wasOpen)
        triggerCountdown = std::max (1, (int)std::lround (0.001 * sampleRate));
    float trigger = 0.0f;
    if (triggerCountdown > 0)
    {
        trigger = 1.0f;
        --triggerCountdown;
    }

    // Amount and the ceiling of 1 shape the outputs only; the gate has already compared the full
    // envelope.
    const float level = amount * std::min (envelope, 1.0f);
    return {level, -level, gate ? 1.0f : 0.0f, trigger};
}

void makeEnvelopeFollowerState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    // A bypassed module writes 0 on ENV and INV and needs no state.
    if (context.module.bypassed)
        return;
    runtime.makeKindState<EnvelopeFollowerState> (context.sampleRate);
}

void processEnvelopeFollower (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    // A missing state ends the call only when the node isn't bypassed, because a bypassed node
    // still has to write its zeros.
    auto* state = kindStateOf<EnvelopeFollowerState> (node);
    if (state == nullptr && !node.bypassed)
        return;

    const int voice = context.voiceFor (node);
    auto& display = node.display;
    // The scope follows the voice the editor shows.
    const bool drawsScope = node.voices < 2 || node.voiceIndex == std::clamp (context.focusVoice, 0, node.voices - 1);
    if (display.hasDisplay && node.runtime != nullptr)
        std::copy_n (node.parameters.begin(), EnvelopeFollower::parameterCount, node.runtime->liveValues.begin());

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float l = readInput (context.nodes, voice, node.input (positions::stereo_pair::input::left), 0.0f, at);
        // An unpatched right input takes the left value, so a mono cable drives both channels.
        const float r = readInput (context.nodes, voice, node.input (positions::stereo_pair::input::right), l, at);
        const float input = std::max (std::abs (finiteOrZero (l)), std::abs (finiteOrZero (r)));
        if (node.bypassed)
        {
            // Bypassed: ENV and INV are 0; GATE and TRIG are left as they were.
            writeMono (node, 0, position, 0.0f);
            writeMono (node, 1, position, 0.0f);
            if (display.hasDisplay)
                raisePeak (display.peaks[2], input);
            continue;
        }
        const auto out = state->follower.step (node.parameters.data(), l, r);
        const std::array<float, 4> values{out.envelope, out.inverted, out.gate, out.trigger};
        for (int port = 0; port < 4 && port < node.outputCount; ++port)
            writeMono (node, port, position, values[(size_t)port]);

        // The runtime needs no null check here, since the state in use came from it.
        auto& shown = node.runtime->display;
        shown.state = state->follower.gate ? 1 : 0;
        shown.level = out.envelope;
        if (display.hasDisplay)
        {
            raisePeak (display.peaks[0], out.envelope);
            raisePeak (display.peaks[1], out.inverted);
            raisePeak (display.peaks[2], input);
            if (drawsScope)
                state->scopeAverages.add (state->scope, input, out.envelope);
        }
    }
}
} // namespace tessivane
