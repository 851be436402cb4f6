#include "modules/effects/Waveshaper.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::waveshaper::input;
namespace parameter = positions::waveshaper::parameter;

} // namespace

WaveshaperState::WaveshaperState (double rate) noexcept
    : sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
{
    rampLength = (std::int32_t)std::floor (0.02 * sampleRate);
    dcCoefficient = (float)std::exp (-2.0 * std::numbers::pi * 5.0 / sampleRate);
}

void WaveshaperState::shape (WaveshaperChannel& channel, float& x, float wet, float dry) noexcept
{
    const bool asymmetric = lastAsymmetric;
    float y = 0.0f;
    const float difference = x - channel.previousInput;
    if (channel.previousValid && std::abs (difference) > 1.0e-5f)
    {
        const float previous = channel.antiderivativeValid
                                   ? channel.previousAntiderivative
                                   : waveshaperAntiderivative (curve, asymmetric, channel.previousInput);
        const float current = waveshaperAntiderivative (curve, asymmetric, x);
        y = (current - previous) / difference;
        channel.previousAntiderivative = current;
        channel.antiderivativeValid = true;
    }
    else
    {
        y = waveshaperTransfer (curve, asymmetric, channel.previousValid ? (x + channel.previousInput) / 2.0f : x);
        channel.antiderivativeValid = false;
    }
    channel.previousInput = x;
    channel.previousValid = true;

    float z = y - channel.previousShaped + dcCoefficient * channel.dcOutput;
    channel.previousShaped = y;
    channel.dcOutput = z;
    if (toneActive)
    {
        channel.tone += (z - channel.tone) * toneCoefficient;
        z = channel.tone;
    }
    else
    {
        channel.tone = z;
    }

    const float out = x + amount.value() * (wet * z + (dry - 1.0f) * x);
    if (std::isfinite (out) && std::isfinite (channel.dcOutput) && std::isfinite (channel.tone))
    {
        x = out;
        return;
    }
    channel = {}; // a value beyond the curve's range: start again from silence
    x = 0.0f;
}

void WaveshaperState::process (const WaveshaperSettings& settings, bool rightPatched, float* samples) noexcept
{
    if (!amountStarted)
    {
        amount.jumpTo (1.0f);
        amountStarted = true;
    }
    else
    {
        amount.retarget (1.0f, rampLength);
    }
    if (amount.value() == 0.0f && amount.steps == 0)
        return;

    if (linked && rightPatched)
    {
        channels[1] = channels[0];
        linked = false;
    }

    const float driveTarget = std::clamp (finiteOrZero (settings.drive), 0.0f, 1.0f);
    const float foldTarget = std::clamp (finiteOrZero (settings.fold), 0.0f, 1.0f);
    const float toneTarget = std::clamp (finiteOr (settings.tone, 1.0f), 0.0f, 1.0f);
    const float mixTarget = std::clamp (finiteOrZero (settings.mix), 0.0f, 1.0f);
    if (!rampsStarted)
    {
        drive.jumpTo (driveTarget);
        fold.jumpTo (foldTarget);
        tone.jumpTo (toneTarget);
        mix.jumpTo (mixTarget);
        rampsStarted = true;
    }
    else
    {
        drive.retarget (driveTarget, rampLength);
        fold.retarget (foldTarget, rampLength);
        tone.retarget (toneTarget, rampLength);
        mix.retarget (mixTarget, rampLength);
    }
    amount.advance();
    const float d = drive.advance(), f = fold.advance(), t = tone.advance(), m = std::min (mix.advance(), 1.0f);

    const bool curveChanged = d != lastDrive || f != lastFold;
    if (curveChanged)
    {
        curve = WaveshaperCurve::make (d, f);
        lastDrive = d;
        lastFold = f;
    }
    if (curveChanged || settings.asymmetric != lastAsymmetric)
    {
        channels[0].antiderivativeValid = channels[1].antiderivativeValid = false;
        lastAsymmetric = settings.asymmetric;
    }
    if (t != lastTone)
    {
        toneActive = t < 0.999f;
        if (toneActive)
        {
            const double top = std::min (0.45 * sampleRate, 18000.0);
            const double cutoff = 350.0 * std::pow (top / 350.0, (double)t);
            toneCoefficient = (float)(1.0 - std::exp (-2.0 * std::numbers::pi * cutoff / sampleRate));
        }
        lastTone = t;
    }

    const float wet = m < 0.0f ? 0.0f : std::min (1.0f, 2.0f * m);
    const float dry = m < 0.0f ? 1.0f : std::min (1.0f, 2.0f * (1.0f - m));
    shape (channels[0], samples[0], wet, dry);
    if (linked)
        samples[1] = samples[0];
    else
        shape (channels[1], samples[1], wet, dry);
}

void makeWaveshaperState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<WaveshaperState> (context.sampleRate);
}

bool waveshaperEffect (BlockContext& context, ModuleNode& node, int position) noexcept
{
    auto* state = kindStateOf<WaveshaperState> (node);
    if (state == nullptr)
        return false;
    const int voice = context.voiceFor (node);
    const auto at = context.at (position);
    WaveshaperSettings settings;
    settings.drive =
        node.parameters[parameter::drive] + readInput (context.nodes, voice, node.input (input::drive), 0.0f, at);
    settings.fold =
        node.parameters[parameter::fold] + readInput (context.nodes, voice, node.input (input::fold), 0.0f, at);
    settings.tone = node.parameters[parameter::tone];
    settings.mix = node.parameters[parameter::mix];
    settings.asymmetric = node.parameters[parameter::asymmetric] > 0.5f;

    auto& work = node.runtime->effectScratch;
    float samples[2] = {work.getSample (0, 0), work.getSample (1, 0)};
    if (node.display.hasDisplay)
    {
        // The panel's input dot: where the input stands on the curve at the block's last sample.
        const float input = finiteOrZero (0.5f * (samples[0] + samples[1]));
        state->inputPeak = std::max (state->inputPeak, std::abs (input));
        if (context.isLastSample (position))
        {
            showLiveValue (node, live_values::waveshaper::inputLevel, state->inputPeak);
            showLiveValue (node, live_values::waveshaper::inputSample, std::clamp (input, -1.0f, 1.0f));
            state->inputPeak = 0.0f;
        }
    }
    state->process (settings, inputPatched (node, input::right), samples);
    work.setSample (0, 0, samples[0]);
    work.setSample (1, 0, samples[1]);
    return true;
}
} // namespace tessivane
