#include "modules/effects/DigitalDelay.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::digital_delay::input;
namespace parameter = positions::digital_delay::parameter;

} // namespace

DigitalDelayState::DigitalDelayState (double rate)
    : sampleRate (rate > 0.0 ? rate : 44100.0)
{
    ring.allocate ((size_t)std::ceil (2.0 * sampleRate) + 2);
    delayRampLength = (std::int32_t)std::floor (0.02 * sampleRate);
    rampLength = (std::int32_t)std::floor (0.005 * sampleRate);
}

void DigitalDelayState::follow (const DigitalDelayTargets& targets) noexcept
{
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
}

std::pair<float, float> DigitalDelayState::readWet() const noexcept
{
    const auto length = (std::int64_t)ring.size();
    const double d = delay.current;
    const auto n = (std::int64_t)d;
    if (n > filled)
        return {0.0f, 0.0f};
    // 1 <= n < length, so one wrap each way suffices.
    auto p = writeIndex - n;
    if (p < 0)
        p += length;
    float wetL = ring[(size_t)p].value;
    float wetR = ring[(size_t)p].second;
    const float f = (float)(d - (double)n);
    if (f != 0.0f)
    {
        const auto& older = n >= filled ? CableSample{} : ring[(size_t)(p == 0 ? length - 1 : p - 1)];
        wetL = (1.0f - f) * wetL + f * older.value;
        wetR = (1.0f - f) * wetR + f * older.second;
    }
    return {wetL, wetR};
}

std::pair<float, float> DigitalDelayState::process (const DigitalDelayTargets& targets, float left, float right) noexcept
{
    const auto length = (std::int64_t)ring.size();
    follow (targets);
    delay.advance();
    const float g = feedback.advance(), m = mix.advance(), smoothedPan = pan.advance();
    const auto [wetL, wetR] = readWet();

    auto& frame = ring[(size_t)writeIndex];
    frame.value = finiteOrZero (left + g * wetL);
    frame.second = finiteOrZero (right + g * wetR);
    writeIndex = writeIndex + 1 == length ? 0 : writeIndex + 1;
    filled = std::min (length - 1, filled + 1);

    effectivePan = std::clamp (finiteOrZero (smoothedPan + targets.panInput), -1.0f, 1.0f);
    return mixOutputs (left, right, wetL, wetR, m, effectivePan);
}

std::pair<float, float> DigitalDelayState::mixOutputs (float left, float right, float wetL, float wetR, float m,
                                                       float panned) noexcept
{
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

float DigitalDelayState::processMono (float input, float feedbackGain) noexcept
{
    const auto length = (std::int64_t)ring.size();
    const float wet = readWet().first;
    auto& frame = ring[(size_t)writeIndex];
    frame.value = frame.second = finiteOrZero (input + feedbackGain * wet);
    writeIndex = writeIndex + 1 == length ? 0 : writeIndex + 1;
    filled = std::min (length - 1, filled + 1);
    return wet;
}

void makeDigitalDelayState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<DigitalDelayState> (context.sampleRate);
}

namespace
{
// The run of a delay whose R input has no cable and whose ring holds equal lanes: R reads as L, so both
// channels do the same work to the bit, and one channel is worked out for both.
// `steady`: no cable moves a target; `timeOnly`: a cable moves the time alone, so the other smoothers
// follow their targets once (a second retarget to the same value changes nothing).
template <typename TargetsAt, typename DelayAt>
void renderMonoRun (DigitalDelayState& state, ModuleNode& node, const RunInput& input, TargetsAt&& targetsAt,
                    DelayAt&& delayAt, bool steady, bool timeOnly, int start, int count) noexcept
{
    DigitalDelayTargets targets;
    bool followed = false;
    for (int position = start; position < start + count; ++position)
    {
        if (timeOnly && followed && state.filled != 0)
            state.delay.retarget (delayAt (position), state.delayRampLength);
        else if (!steady || !followed || state.filled == 0)
        {
            targets = targetsAt (position);
            state.follow (targets);
            followed = true;
        }
        state.delay.advance();
        const float g = state.feedback.advance(), m = state.mix.advance(), smoothedPan = state.pan.advance();
        const float x = input (position);
        const float wet = state.processMono (x, g);

        state.effectivePan = std::clamp (finiteOrZero (smoothedPan + targets.panInput), -1.0f, 1.0f);
        const auto [yl, yr] = DigitalDelayState::mixOutputs (x, x, wet, wet, m, state.effectivePan);
        writeStereo (node, position, yl, yr);
    }
}
} // namespace
void processDigitalDelay (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const auto& p = node.parameters;
    auto* state = kindStateOf<DigitalDelayState> (node);
    if (state == nullptr && !node.bypassed)
        return;
    const int voice = context.voiceFor (node);
    const auto at = context.at (start);
    const RunInput left (context.nodes, node.input (input::left), voice, 0.0f, at);
    const RunInput right (context.nodes, node.input (input::right), voice, 0.0f, at);
    if (node.bypassed)
    {
        for (int position = start; position < start + count; ++position)
        {
            const float l = left (position);
            writeStereo (node, position, l, right.isConstant() ? l : right (position));
        }
        return;
    }

    const RunInput time (context.nodes, node.input (input::time), voice, 0.0f, at);
    const RunInput feedbackControl (context.nodes, node.input (input::feedback), voice, 0.0f, at);
    const RunInput mixControl (context.nodes, node.input (input::mix), voice, 0.0f, at);
    const RunInput panControl (context.nodes, node.input (input::pan), voice, 0.0f, at);
    const float panTarget = std::clamp (finiteOrZero (p[parameter::pan]), -1.0f, 1.0f);
    float times[maxRunLength];
    time.values (start, count, times);
    const auto delayAt = [&] (int position)
    {
        const float timeValue = finiteOrZero (times[position - start]);
        if (!(timeValue == node.sync.cachedControl))
        {
            node.sync.cachedControl = timeValue;
            const double seconds =
                effectTiming::delaySeconds (p[parameter::sync] > 0.5f, p[parameter::division], p[parameter::time],
                                            timeValue, 1.0, context.transport.blockTempo);
            state->cachedDelay = std::max (1.0, state->sampleRate * std::clamp (finiteOr (seconds, 0.375), 0.001, 2.0));
        }
        return state->cachedDelay;
    };
    const auto targetsAt = [&] (int position)
    {
        DigitalDelayTargets targets;
        targets.delaySamples = delayAt (position);
        targets.feedback =
            std::clamp (finiteOrZero (p[parameter::feedback] + finiteOrZero (feedbackControl (position))), 0.0f, 0.99f);
        targets.mix = std::clamp (finiteOrZero (p[parameter::mix] + finiteOrZero (mixControl (position))), 0.0f, 1.0f);
        targets.pan = panTarget;
        targets.panInput = finiteOrZero (panControl (position));
        return targets;
    };

    state->lanesDiffer = state->lanesDiffer || !right.isConstant();
    // Targets that no cable feeds stay as they are over the run: the smoothers follow them once (a
    // second retarget to the same value changes nothing), except while the ring is still empty.
    const bool othersSteady = feedbackControl.isConstant() && mixControl.isConstant() && panControl.isConstant();
    const bool steady = time.isConstant() && othersSteady;
    if (!state->lanesDiffer)
        renderMonoRun (*state, node, left, targetsAt, delayAt, steady, othersSteady && !steady, start, count);
    else
        for (int position = start; position < start + count; ++position)
        {
            const float l = left (position);
            const auto [yl, yr] = state->process (targetsAt (position), l, right.isConstant() ? l : right (position));
            writeStereo (node, position, yl, yr);
        }
    state->ring.reportWrittenUpTo ((std::size_t)state->writeIndex + 1);

    if (node.display.hasDisplay)
    {
        auto& live = node.runtime->liveValues;
        // Synced, the division TIME moves it to: one longer per +0.1.
        live[0] = p[parameter::sync] > 0.5f
                      ? (float)effectTiming::syncedIndex (p[parameter::division], -10.0f * node.sync.cachedControl)
                      : (float)(state->delay.current / state->sampleRate);
        live[1] = state->feedback.value();
        live[2] = state->mix.value();
        live[3] = state->effectivePan;
    }
}

} // namespace tessivane
