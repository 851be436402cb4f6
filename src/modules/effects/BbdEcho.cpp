/*
 * Computes a stereo echo one sample pair at a time and ties it to the module's knobs and inputs.
 * bbdEchoEffect hands runStageEffect a callback that gathers the settings, and
 * BbdEchoState::process glides towards them, sweeps the time and turns the result into the line's
 * clock. The time conversion is cached in two halves, the control value in the node and the
 * milliseconds in the state, so both must be written together.
 */
#include "modules/effects/BbdEcho.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::bbd_echo::input;
namespace parameter = positions::bbd_echo::parameter;

// Live values past the parameters: the panel's readouts.
enum Readout
{
    timeReadout = 8,
    feedbackReadout = 9
};

constexpr int lineStages = 2048;
} // namespace

// The line is declared before sampleRate and so is built first, which is why its size repeats the
// 44100 fallback instead of reading the member. It has room for the longest echo: 1.2 s at 44100
// gives 52920 + 4 samples.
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
    // The first call jumps, so a new state starts on its settings instead of gliding there from
    // the ramps' initial values.
    for (size_t i = 0; i < std::size (ramps); ++i)
        initialised ? ramps[i]->retarget (targets[i], rampLength) : ramps[i]->jumpTo (targets[i]);
    initialised = true;
    float t = time.advance();
    const float g = feedback.advance(), toneValue = tone.advance(), m = mix.advance();
    const float rate = modRate.advance(), depth = modDepth.advance();

    // The sweep: at most 1/80 of the time and never more than 50 ms.
    if (const float amount = depth * std::min (t * 0.0125f, 50.0f); amount != 0.0f)
        t = std::clamp (t + (float)std::sin (2.0 * std::numbers::pi * lfoPhase) * amount, 20.0f, 1200.0f);
    // The delay is stages / (2 * clock): 300 ms needs 2048 / 0.6 = 3413 Hz, 20 ms needs 51200 Hz.
    // lastTimeMs starts at -1, outside the clamped range, so the first sample sets the clock.
    if (t != lastTimeMs)
    {
        lastTimeMs = t;
        line.clock = (double)lineStages / (2.0 * (double)t / 1000.0);
        line.setDelay();
    }
    lfoPhase += (double)rate / sampleRate;
    if (lfoPhase >= 1.0)
        lfoPhase -= 1.0;

    // The knob moves the cutoff exponentially, from about 350 Hz at 0 through 1590 Hz at 0.5 to
    // 7200 Hz at 1. The power is worked out again only while the tone glides.
    if (toneValue != lastTone)
    {
        lastTone = toneValue;
        const double cutoff = std::min (std::pow (10.0, (double)toneValue * 1.3132644 + 2.544068), 0.49 * sampleRate);
        toneFilter.setCutoff (cutoff, sampleRate);
    }

    for (int channel = 0; channel < 2; ++channel)
    {
        const float input = samples[channel];
        // The line is read before this sample is pushed. The filtered output serves both the mix
        // and the feedback, so each repeat passes the tone filter once more and comes back with
        // its sign flipped.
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
    const bool synced = p[parameter::sync] > 0.5f;
    // These outlive the callback because the panel code below reads them. If the stage did not run
    // they still hold their defaults, hence the test of ran.
    float timeControl = 0.0f;
    BbdEchoSettings settings;
    const bool ran = runStageEffect<BbdEchoState> (
        context, node, position,
        [&] (BbdEchoState& state, const ControlReader& control)
        {
            timeControl = control (input::time);
            // Only the input is compared. The knobs and the tempo also enter the conversion, so a
            // change in them counts from the next time this test finds a difference.
            if (!(timeControl == node.sync.cachedControl))
            {
                node.sync.cachedControl = timeControl;
                const double seconds =
                    effectTiming::delaySeconds (synced, p[parameter::division], p[parameter::time] / 1000.0f,
                                                timeControl, 2.0, context.transport.blockTempo);
                state.cachedTimeMs = std::clamp ((float)(seconds * 1000.0), 20.0f, 1200.0f);
            }
            settings.timeMs = state.cachedTimeMs;
            // Clamped here as well as in process, so that the panel shows the value in effect when
            // knob and input add up past the range.
            settings.feedback = std::clamp (p[parameter::feedback] + control (input::feedback), 0.0f, 1.0f);
            settings.tone = p[parameter::tone];
            settings.mix = p[parameter::mix];
            settings.modRate = p[parameter::modRate];
            settings.modDepth = std::clamp (p[parameter::modDepth] + control (input::mod), 0.0f, 1.0f);
            return settings;
        });
    // The time knob shows the effective time (or synced, the division it plays), feedback and depth
    // their effective values; the two readouts beside them show the time in ms and the feedback.
    if (ran)
        showEffectiveValues (
            context, node, position,
            {{parameter::time, synced ? (float)effectTiming::syncedIndex (p[parameter::division], -10.0f * timeControl)
                                      : settings.timeMs},
             {parameter::feedback, settings.feedback},
             {parameter::modDepth, settings.modDepth},
             {timeReadout, settings.timeMs},
             {feedbackReadout, settings.feedback}});
    return ran;
}
} // namespace tessivane
