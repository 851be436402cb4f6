#include "modules/effects/BbdEcho.h"

#include "base/FiniteValues.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
enum Parameter
{
    timeParameter = 0,
    feedbackParameter = 1,
    toneParameter = 2,
    mixParameter = 3,
    modRateParameter = 4,
    modDepthParameter = 5,
    syncParameter = 6,
    divisionParameter = 7
};

// Live values past the parameters: the panel's readouts.
enum Readout
{
    timeReadout = 8,
    feedbackReadout = 9
};

enum Input
{
    timeInput = 2,
    feedbackInput = 3,
    modInput = 4
};

constexpr int lineStages = 2048;
} // namespace

BbdEchoState::BbdEchoState (double rate)
    : line ((int)std::nearbyint (1.2 * (rate > 0.0 ? rate : 44100.0)) + 4)
    , sampleRate (rate > 0.0 ? rate : 44100.0)
{
    line.stages = lineStages;
    line.antiAliasFactor = 1.0f;
    line.prepare (2, sampleRate);
    inputFilter.setCutoff (std::min (0.49 * sampleRate, 15.3), sampleRate);
    rampLength = (std::int32_t)std::floor (0.02 * sampleRate);
}

void BbdEchoState::process (const BbdEchoSettings& controls, float* samples) noexcept
{
    const float targets[] = {std::clamp (finiteOr (controls.timeMs, 300.0f), 20.0f, 1200.0f),
                             std::clamp (finiteOrZero (controls.feedback), 0.0f, 1.0f),
                             std::clamp (finiteOrZero (controls.tone), 0.0f, 1.0f),
                             std::clamp (finiteOrZero (controls.mix), 0.0f, 1.0f),
                             std::clamp (finiteOr (controls.modRate, 0.7f), 0.2f, 10.0f),
                             std::clamp (finiteOrZero (controls.modDepth), 0.0f, 1.0f)};
    LinearRamp* ramps[] = {&time, &feedback, &tone, &mix, &modRate, &modDepth};
    for (size_t i = 0; i < std::size (ramps); ++i)
        initialised ? ramps[i]->retarget (targets[i], rampLength) : ramps[i]->jumpTo (targets[i]);
    initialised = true;
    float t = time.advance();
    const float g = feedback.advance(), toneValue = tone.advance(), m = mix.advance();
    const float rate = modRate.advance(), depth = modDepth.advance();

    // The sweep: at most 1/80 of the time and never more than 50 ms.
    if (const float amount = depth * std::min (t * 0.0125f, 50.0f); amount != 0.0f)
        t = std::clamp (t + (float)std::sin (2.0 * std::numbers::pi * lfoPhase) * amount, 20.0f, 1200.0f);
    if (t != lastTimeMs)
    {
        lastTimeMs = t;
        line.clock = (double)lineStages / (2.0 * (double)t / 1000.0);
        line.setDelay();
    }
    lfoPhase += (double)rate / sampleRate;
    if (lfoPhase >= 1.0)
        lfoPhase -= 1.0;

    if (toneValue != lastTone)
    {
        lastTone = toneValue;
        const double cutoff = std::min (std::pow (10.0, (double)toneValue * 1.3132644 + 2.544068), 0.49 * sampleRate);
        toneFilter.setCutoff (cutoff, sampleRate);
    }

    for (int channel = 0; channel < 2; ++channel)
    {
        const float input = samples[channel];
        const float w = toneFilter.lowPass (channel, line.processSample (channel));
        line.push (channel, inputFilter.highPass (channel, input) - g * w); // inverting feedback
        samples[channel] = input + (w - input) * m;
    }
}

void makeBbdEchoState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<BbdEchoState> (context.sampleRate);
}

bool bbdEchoEffect (BlockContext& context, ModuleNode& node, int position) noexcept
{
    const auto& p = node.parameters;
    const bool synced = p[syncParameter] > 0.5f;
    float timeControl = 0.0f;
    BbdEchoSettings settings;
    const bool ran = runStageEffect<BbdEchoState> (
        context, node, position,
        [&] (BbdEchoState& state, const ControlReader& control)
        {
            timeControl = control (timeInput);
            if (!(timeControl == node.sync.cachedControl))
            {
                node.sync.cachedControl = timeControl;
                const double seconds = effectTiming::delaySeconds (synced, p[divisionParameter],
                                                                   p[timeParameter] / 1000.0f, timeControl, 2.0,
                                                                   context.transport.blockTempo);
                state.cachedTimeMs = std::clamp ((float)(seconds * 1000.0), 20.0f, 1200.0f);
            }
            settings.timeMs = state.cachedTimeMs;
            settings.feedback = std::clamp (p[feedbackParameter] + control (feedbackInput), 0.0f, 1.0f);
            settings.tone = p[toneParameter];
            settings.mix = p[mixParameter];
            settings.modRate = p[modRateParameter];
            settings.modDepth = std::clamp (p[modDepthParameter] + control (modInput), 0.0f, 1.0f);
            return settings;
        });
    // The time knob shows the effective time (or synced, the division it plays), feedback and depth
    // their effective values; the two readouts beside them show the time in ms and the feedback.
    if (ran)
        showEffectiveValues (
            context, node, position,
            {{timeParameter, synced ? (float)effectTiming::syncedIndex (p[divisionParameter], -10.0f * timeControl)
                                    : settings.timeMs},
             {feedbackParameter, settings.feedback},
             {modDepthParameter, settings.modDepth},
             {timeReadout, settings.timeMs},
             {feedbackReadout, settings.feedback}});
    return ran;
}
} // namespace tessivane
