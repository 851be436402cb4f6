#include "modules/effects/EnvelopeFollower.h"

#include "base/FiniteValues.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
enum Parameter
{
    attackParameter = 0,
    releaseParameter = 1,
    gainParameter = 2,
    thresholdParameter = 3,
    amountParameter = 4,
    detectorParameter = 5
};

constexpr float hysteresis = 0.7079458f; // -3 dB

float decibelsToGain (float decibels) noexcept
{
    return decibels > -100.0f ? std::pow (10.0f, decibels / 20.0f) : 0.0f;
}

float oneSecondCoefficient (double seconds, double sampleRate) noexcept
{
    return (float)(1.0 - std::exp (-1.0 / (seconds * sampleRate)));
}

// A 5 ms glide that lands on its target once a step no longer moves it.
float glide (float value, float target, float coefficient) noexcept
{
    const float next = value + (target - value) * coefficient;
    return next == value || std::abs (next - target) <= 1.0e-7f ? target : next;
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
    attackCoefficient = oneSecondCoefficient (std::max (finiteOr (parameters[attackParameter], 0.01f), 0.0001f), sampleRate);
    releaseCoefficient = oneSecondCoefficient (std::max (finiteOr (parameters[releaseParameter], 0.12f), 0.001f), sampleRate);
    gainTarget = decibelsToGain (finiteOrZero (parameters[gainParameter]));
    threshold = decibelsToGain (finiteOr (parameters[thresholdParameter], -18.0f));
    std::copy (parameters, parameters + parameterCount, cached.begin());
    if (!initialised)
    {
        gain = gainTarget;
        amount = finiteOrZero (parameters[amountParameter]);
        initialised = true;
    }
}

EnvelopeFollowerOutputs EnvelopeFollower::step (const float* parameters, float left, float right) noexcept
{
    if (!initialised || !std::equal (cached.begin(), cached.end(), parameters))
        updateCoefficients (parameters);

    gain = glide (gain, gainTarget, smoothingCoefficient);
    amount = glide (amount, finiteOrZero (parameters[amountParameter]), smoothingCoefficient);

    const float x = std::min (16.0f, gain * std::max (std::abs (finiteOrZero (left)), std::abs (finiteOrZero (right))));
    meanSquare += (x * x - meanSquare) * rmsCoefficient;
    const bool rms = parameters[detectorParameter] > 0.5f;
    const float detected = rms ? std::sqrt (std::max (meanSquare, 0.0f)) : x;

    envelope += (detected - envelope) * (detected > envelope ? attackCoefficient : releaseCoefficient);
    if (envelope < 1.0e-15f)
        envelope = 0.0f;
    if (meanSquare < 1.0e-30f)
        meanSquare = 0.0f;

    const bool wasOpen = gate;
    gate = envelope >= threshold * (gate ? hysteresis : 1.0f);
    if (gate && !wasOpen)
        triggerCountdown = std::max (1, (int)std::lround (0.001 * sampleRate));
    float trigger = 0.0f;
    if (triggerCountdown > 0)
    {
        trigger = 1.0f;
        --triggerCountdown;
    }

    const float level = amount * std::min (envelope, 1.0f);
    return {level, -level, gate ? 1.0f : 0.0f, trigger};
}

void makeEnvelopeFollowerState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<EnvelopeFollowerState> (context.sampleRate);
}

void processEnvelopeFollower (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = node.runtime != nullptr ? node.runtime->kindStateAs<EnvelopeFollowerState>() : nullptr;
    if (state == nullptr)
        return;

    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        if (node.bypassed)
        {
            // Bypassed: ENV and INV are 0; GATE and TRIG are left as they were.
            node.output (0)[position] = node.companion (0)[position] = 0.0f;
            node.output (1)[position] = node.companion (1)[position] = 0.0f;
            continue;
        }
        const float l = readInput (context.nodes, voice, node.input (0), 0.0f, at);
        const float r = readInput (context.nodes, voice, node.input (1), l, at);
        const auto out = state->follower.step (node.parameters.data(), l, r);
        const std::array<float, 4> values{out.envelope, out.inverted, out.gate, out.trigger};
        for (int port = 0; port < 4 && port < node.outputCount; ++port)
            node.output (port)[position] = node.companion (port)[position] = values[(size_t)port];
    }
}
} // namespace tessivane
