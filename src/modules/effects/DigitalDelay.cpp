#include "modules/effects/DigitalDelay.h"

#include "base/FiniteValues.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
enum Parameter
{
    timeParameter = 0,
    feedbackParameter = 1,
    mixParameter = 2,
    panParameter = 3,
    syncParameter = 4,
    divisionParameter = 5
};

enum Input
{
    leftInput = 0,
    rightInput = 1,
    timeInput = 2,
    feedbackInput = 3,
    mixInput = 4,
    panInput = 5
};
} // namespace

DigitalDelayState::DigitalDelayState (double rate)
    : sampleRate (rate > 0.0 ? rate : 44100.0)
{
    ring.assign ((size_t)std::ceil (2.0 * sampleRate) + 2, CableSample{});
    delayRampLength = (std::int32_t)std::floor (0.02 * sampleRate);
    rampLength = (std::int32_t)std::floor (0.005 * sampleRate);
}

std::pair<float, float> DigitalDelayState::process (const DigitalDelayTargets& targets, float left, float right) noexcept
{
    const auto length = (std::int64_t)ring.size();
    if (filled == 0)
    {
        delay.jumpTo (targets.delaySamples);
        feedback.jumpTo (targets.feedback);
        mix.jumpTo (targets.mix);
        pan.jumpTo (targets.pan);
    }
    else
    {
        delay.retarget (targets.delaySamples, delayRampLength);
        feedback.retarget (targets.feedback, rampLength);
        mix.retarget (targets.mix, rampLength);
        pan.retarget (targets.pan, rampLength);
    }
    const double d = delay.advance();
    const float g = feedback.advance(), m = mix.advance(), smoothedPan = pan.advance();

    // Read: nothing older than what has been written since the build.
    const auto n = (std::int64_t)d;
    const float f = (float)(d - (double)n);
    float wetL = 0.0f, wetR = 0.0f;
    if (n <= filled)
    {
        const auto p = ((writeIndex - n) % length + length) % length;
        wetL = ring[(size_t)p].value;
        wetR = ring[(size_t)p].second;
        if (f != 0.0f)
        {
            const auto& older = n >= filled ? CableSample{} : ring[(size_t)((p - 1 + length) % length)];
            wetL = (1.0f - f) * wetL + f * older.value;
            wetR = (1.0f - f) * wetR + f * older.second;
        }
    }

    auto& frame = ring[(size_t)writeIndex];
    frame.value = finiteOrZero (left + g * wetL);
    frame.second = finiteOrZero (right + g * wetR);
    writeIndex = (writeIndex + 1) % length;
    filled = std::min (length - 1, filled + 1);

    const float panned = std::clamp (finiteOrZero (smoothedPan + targets.panInput), -1.0f, 1.0f);
    effectivePan = panned;
    if (m == 0.0f)
        return {left, right};
    float outL = left * (1.0f - m), outR = right * (1.0f - m);
    if (panned == 0.0f)
    {
        outL += wetL * m;
        outR += wetR * m;
    }
    else
    {
        const float mono = (wetL + wetR) * 0.5f;
        const float direct = m * (1.0f - std::abs (panned));
        outL += direct * wetL + m * mono * std::max (-panned, 0.0f);
        outR += direct * wetR + m * mono * std::max (panned, 0.0f);
    }
    return {outL, outR};
}

void makeDigitalDelayState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<DigitalDelayState> (context.sampleRate);
}

void processDigitalDelay (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const auto& p = node.parameters;
    processStereoEffect<DigitalDelayState> (
        context, node, start, count, leftInput, rightInput,
        [&] (DigitalDelayState& state, const ControlReader& control)
        {
            const float time = control (timeInput);
            if (!(time == node.sync.cachedControl))
            {
                node.sync.cachedControl = time;
                const double seconds = effectTiming::delaySeconds (
                    p[syncParameter] > 0.5f, p[divisionParameter], p[timeParameter], time, 1.0, context.transport.blockTempo);
                state.cachedDelay = std::max (1.0, state.sampleRate * std::clamp (finiteOr (seconds, 0.375), 0.001, 2.0));
            }
            DigitalDelayTargets targets;
            targets.delaySamples = state.cachedDelay;
            targets.feedback = std::clamp (finiteOrZero (p[feedbackParameter] + control (feedbackInput)), 0.0f, 0.99f);
            targets.mix = std::clamp (finiteOrZero (p[mixParameter] + control (mixInput)), 0.0f, 1.0f);
            targets.pan = std::clamp (finiteOrZero (p[panParameter]), -1.0f, 1.0f);
            targets.panInput = control (panInput);
            return targets;
        });
    if (auto* state = kindStateOf<DigitalDelayState> (node); state != nullptr && node.display.hasDisplay)
    {
        auto& live = node.runtime->liveValues;
        // Synced, the division TIME moves it to: one longer per +0.1.
        live[0] = p[syncParameter] > 0.5f
                      ? (float)effectTiming::syncedIndex (p[divisionParameter], -10.0f * node.sync.cachedControl)
                      : (float)(state->delay.current / state->sampleRate);
        live[1] = state->feedback.value();
        live[2] = state->mix.value();
        live[3] = state->effectivePan;
    }
}
} // namespace tessivane
