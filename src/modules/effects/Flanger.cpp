/*
 * Flanges a stereo pair one sample per call: flangerEffect gathers knobs, inputs and the synced
 * sweep position into settings, and process smooths them and runs both channels through the shared
 * line. Within a channel the path is emphasis shelf, compressor, delay line with feedback,
 * expander, de-emphasis shelf, then the dry and wet sum. The compressor and expander mirror each
 * other's envelope arithmetic, so a change to one needs the same change in the other. Remembered
 * last values keep coefficients from being recomputed until a control moves, and a reset leaves
 * those memories in place.
 */
#include "modules/effects/Flanger.h"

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
namespace input = positions::flanger::input;
namespace parameter = positions::flanger::parameter;

constexpr double twoPi = 2.0 * std::numbers::pi;

// fmod keeps the sign of its argument, so a negative angle comes out negative and is moved up one
// turn: -pi/2 becomes 3 pi/2.
double wrapAngle (double angle) noexcept
{
    angle = std::fmod (angle, twoPi);
    return angle < 0.0 ? angle + twoPi : angle;
}

// The root r of c a3 r|r| + w r = e: the non-negative one when it exists, else the non-positive one.
float squareLawRoot (double c, double a3, double w, double e) noexcept
{
    const double k = c * a3;
    // Without the quadratic term the equation is linear, and the divisions by 2k below would be by
    // zero. If w is zero too, there is nothing to solve and the root is taken as 0.
    if (k == 0.0)
        return w != 0.0 ? (float)(e / w) : 0.0f;
    // For r >= 0 the equation is k r^2 + w r - e = 0. With k = 1, w = 0 and e = 0.25 the radicand
    // is 1 and r is 0.5.
    if (const double radicand = w * w + 4.0 * k * e; radicand >= 0.0)
        if (const double r = (std::sqrt (radicand) - w) / (2.0 * k); r >= 0.0)
            return (float)r;
    // For r <= 0 the sign of the square flips. With k = 1, w = 0 and e = -0.25 the first radicand
    // was -1, this one is 1, and r is -0.5.
    if (const double radicand = w * w - 4.0 * k * e; radicand >= 0.0)
        if (const double r = (w - std::sqrt (radicand)) / (2.0 * k); r <= 0.0)
            return (float)r;
    return 0.0f;
}
} // namespace

// The checked sampleRate member, not the raw argument, goes to each prepare call, so a zero or
// negative rate runs everything at 44100.
FlangerState::FlangerState (double rateHz)
    : line (44100)
    , sampleRate (rateHz > 0.0 ? rateHz : 44100.0)
{
    lfo.rate = 1.0f;
    lfo.depth = 0.5f;
    lfo.shape = 1;
    lfo.initialValue = 0.5f;
    lfo.prepare (channels, sampleRate);
    feedback.reset (channels, sampleRate);
    centre.reset (channels, sampleRate);
    line.stages = stages;
    line.antiAliasFactor = 1.1f;
    line.holdAmount = 0.5f;
    line.prepare (channels, sampleRate);
    for (auto* filter : {&emphasis, &deEmphasis})
    {
        filter->mode = MultiModeFilter::highShelf;
        filter->cutoff = 410.0f;
        filter->q = 0.70710677f;
        filter->prepare (channels, sampleRate);
    }
    compressorEnvelope.prepare (channels, sampleRate);
    expanderEnvelope.prepare (channels, sampleRate);
    // The control ramps last 20 ms: 960 samples at 48000 Hz.
    rampLength = (std::int32_t)std::floor (0.02 * sampleRate);
    resetAllButLine(); // the line was just prepared silent
}

void FlangerState::reset() noexcept
{
    line.reset();
    resetAllButLine();
}

// Ends running glides at their targets and clears filter and envelope memory. The targets
// themselves stay, since process sets them again only when a control changes.
void FlangerState::resetAllButLine() noexcept
{
    for (size_t channel = 0; channel < lfo.phases.size(); ++channel)
    {
        auto& smoothed = lfo.smoothedDepths[channel];
        smoothed.rampLength = (std::int32_t)std::floor (0.05 * lfo.sampleRate);
        smoothed.current[0] = smoothed.target[0];
        smoothed.countdown[0] = 0;
        lfo.phases[channel] = 0.0;
    }
    for (auto* filter : {&emphasis, &deEmphasis})
    {
        std::fill (filter->s1.begin(), filter->s1.end(), 0.0f);
        std::fill (filter->s2.begin(), filter->s2.end(), 0.0f);
        for (auto* mixes : {&filter->lowPassMix, &filter->bandPassMix, &filter->highPassMix})
            for (size_t lane = 0; lane < mixes->current.size(); ++lane)
            {
                mixes->current[lane] = mixes->target[lane];
                mixes->countdown[lane] = 0;
            }
    }
    compressorEnvelope.clear();
    expanderEnvelope.clear();
    // The stereo offset has to be restored here, because process places the right phase only when
    // the width moves. Before the first process call lastWidth is -1, which counts as no offset.
    const double offset = wrapAngle ((double)std::max (lastWidth, 0.0f) * std::numbers::pi / 2.0);
    for (size_t channel = 1; channel < lfo.phases.size(); channel += 2)
        lfo.phases[channel] = offset;
    for (auto* smoothed : {&feedback, &centre})
        for (size_t lane = 0; lane < smoothed->current.size(); ++lane)
        {
            smoothed->current[lane] = smoothed->target[lane];
            smoothed->countdown[lane] = 0;
        }
}

// Gives the line's clock for one sweep position. The line's delay is stages / (2 clock), so 256
// stages at 3.05 ms need about 41967 Hz.
double FlangerState::clockFor (float triangle, float depth, float centreValue, float sweepValue) noexcept
{
    // The sweep reaches b either side of a, which leaves 0.1 ms as the shortest delay whatever the
    // centre, so the divisions below stay finite. Centre 0.5 gives a = 3.05 ms and b = 2.95 ms, a
    // range of 0.1 to 6 ms at full depth; centre 0 gives b = 0 and a standing delay.
    const double a = (5.9 * (double)centreValue + 0.1) * 0.001;
    const double b = a - 0.0001;
    const double linearDelay = (double)triangle * (double)depth * b + a; // 0.1 ms .. 2a - 0.1 ms
    const double linearClock = (double)stages / (2.0 * linearDelay);
    if (sweepValue == 0.0f)
        return linearClock;
    // The end clocks and their logarithms depend on the centre alone, so they are kept until it
    // moves. The initial lastCentre of -1 lies outside 0..1 and forces the first calculation.
    if (centreValue != lastCentre)
    {
        lastCentre = centreValue;
        lowClock = (double)stages / (2.0 * (a + b));
        highClock = (double)stages / (2.0 * (a - b));
        logLowClock = std::log10 (lowClock);
        logClockSpan = std::log10 (highClock) - logLowClock;
    }
    const double o = 0.5 * (double)triangle * (double)depth + 0.5;
    const double exponential = std::pow (10.0, logClockSpan * o + logLowClock);
    // Sweep morphs between three laws: linear in delay at 0, exponential in clock at 0.5, linear
    // in clock at 1. At 0.25 the first two weigh half each.
    if (sweepValue <= 0.5f)
        return linearClock + (exponential - linearClock) * 2.0 * (double)sweepValue;
    return exponential + (o * (highClock - lowClock) + lowClock - exponential) * (2.0 * (double)sweepValue - 1.0);
}

// The square-law compressor: r such that r times its own smoothed level gives e.
float FlangerState::compress (int channel, float e) noexcept
{
    // z1 and z3 are the integrator states of the envelope and of its second smoother; z2 is the
    // envelope's last output, used to choose between attack and release.
    auto& z1 = compressorEnvelope.states[0][(size_t)channel];
    auto& z2 = compressorEnvelope.states[1][(size_t)channel];
    auto& z3 = compressorEnvelope.states[2][(size_t)channel];
    // Named one by one: lambdas may not capture structured bindings in every compiler we build with.
    const double a1 = compressorEnvelope.coefficients[0];
    const double a2 = compressorEnvelope.coefficients[1];
    const double a3 = compressorEnvelope.coefficients[2];
    // The level depends on the very r being sought. The envelope is (1 - c) z1 + c |r| and the
    // level z3 + a3 (envelope - z3); multiplying by r gives a square term c a3 r|r| and the linear
    // weight w passed here.
    const auto solve = [&] (double c) { return squareLawRoot (c, a3, ((1.0 - c) * z1 - z3) * a3 + z3, (double)e); };
    double c = a1;
    float r = solve (c);
    // The coefficient depends on whether the envelope rises or falls, which depends on the root.
    // The rising coefficient a1 is tried first; a2 replaces it only if its own root also lies at
    // or below the old envelope, otherwise the a1 result stands.
    if (z2 > (double)std::abs (r))
        if (const float released = solve (a2); z2 >= (double)std::abs (released))
        {
            r = released;
            c = a2;
        }
    // The states move by twice the step, as in expand. Settled at level 0.5, an input of 0.25
    // gives r = 0.5, and the expander turns 0.5 back into 0.25.
    const double d = ((double)std::abs (r) - z1) * c;
    z2 = z1 + d;
    z1 = z2 + d;
    z3 += 2.0 * (z2 - z3) * a3;
    return r;
}

// The matching expander: y times its own smoothed level.
float FlangerState::expand (int channel, float y) noexcept
{
    auto& u1 = expanderEnvelope.states[0][(size_t)channel];
    auto& v = expanderEnvelope.states[1][(size_t)channel];
    auto& u3 = expanderEnvelope.states[2][(size_t)channel];
    const auto [a1, a2, a3] = expanderEnvelope.coefficients;
    const double magnitude = std::abs ((double)y);
    // The same choice as in compress, but made directly, because here the magnitude is already
    // known.
    const double c = magnitude >= v ? a1 : a2;
    const double d = (magnitude - u1) * c;
    v = u1 + d;
    u1 = v + d;
    const double e3 = (v - u3) * a3;
    // The gain is the second smoother's output for this sample, u3 + e3, so it must be taken
    // before u3 moves on by 2 e3.
    const auto out = (float)((double)y * (u3 + e3));
    u3 += 2.0 * e3;
    return out;
}

// Expects to be called once per sample, with samples holding left and right: the ramps, the
// smoothers and the sweep each move one step per call.
void FlangerState::process (const FlangerSettings& controls, float* samples) noexcept
{
    const float rateTarget = std::clamp (finiteOr (controls.rate, 0.4f), 0.001f, 32.0f);
    // Non-finite controls are replaced before clamping, since clamp would let a NaN through. The
    // order must match that of the ramps array below.
    const float targets[] = {std::clamp (finiteOrZero (controls.mix), 0.0f, 1.0f),
                             std::clamp (finiteOrZero (controls.width), 0.0f, 1.0f),
                             std::clamp (finiteOrZero (controls.tone), 0.0f, 1.0f),
                             std::clamp (finiteOrZero (controls.sweep), 0.0f, 1.0f), rateTarget};
    LinearRamp* ramps[] = {&mix, &width, &tone, &sweep, &rate};
    // The first call jumps to the controls, so a new state does not glide in from the ramps'
    // defaults.
    for (size_t i = 0; i < std::size (ramps); ++i)
        initialised ? ramps[i]->retarget (targets[i], rampLength) : ramps[i]->jumpTo (targets[i]);
    initialised = true;

    if (const float depth = std::clamp (finiteOrZero (controls.depth), 0.0f, 1.0f); depth != lastDepth)
    {
        lastDepth = depth;
        lfo.depth = depth;
        for (auto& smoothed : lfo.smoothedDepths)
            smoothed.setTarget (0, depth);
    }
    // Full regen gives a loop gain of 0.92, not 1, and negative regen inverts the returned signal.
    if (const float regen = finiteOrZero (controls.regen); regen != lastRegen)
    {
        lastRegen = regen;
        for (int channel = 0; channel < channels; ++channel)
            feedback.setTarget (channel, std::clamp (0.92f * regen, -0.92f, 0.92f));
    }
    if (const float centreTarget = std::clamp (finiteOrZero (controls.centre), 0.0f, 1.0f);
        centreTarget != lastCentreTarget)
    {
        lastCentreTarget = centreTarget;
        for (int channel = 0; channel < channels; ++channel)
            centre.setTarget (channel, centreTarget);
    }

    if (const float r = rate.advance(); r != lastRate)
    {
        lastRate = r;
        lfo.rate = r;
        lfo.phaseIncrement = twoPi * (double)r / sampleRate;
    }
    const float m = mix.advance(), w = width.advance(), t = tone.advance(), s = sweep.advance();
    // Full width sets the right channel a quarter cycle ahead. Both phases then advance by the
    // same increment, so the offset holds until the width moves again.
    if (w != lastWidth)
    {
        lastWidth = w;
        lfo.phases[1] = wrapAngle (lfo.phases[0] + (double)w * std::numbers::pi / 2.0);
    }
    // The two shelf gains are reciprocal, so the tilt before the line is undone after it. Tone
    // 0.75 gives +10 dB and -10 dB, gains of about 3.16 and 0.316; tone 0.5 leaves both at 1.
    if (t != lastTone)
    {
        lastTone = t;
        emphasis.gain = std::pow (10.0f, (40.0f * t - 20.0f) / 20.0f);
        deEmphasis.gain = std::pow (10.0f, (40.0f * (1.0f - t) - 20.0f) / 20.0f);
        emphasis.updateCoefficients();
        deEmphasis.updateCoefficients();
    }
    // A synced sweep overwrites the free-running phases. A position of 0.9 at full width puts the
    // right channel at 1.15, which wraps to 0.15.
    if (controls.phase >= 0.0)
    {
        lfo.phases[0] = twoPi * (controls.phase - std::floor (controls.phase));
        const double right = controls.phase + (double)w * 0.25;
        lfo.phases[1] = twoPi * (right - std::floor (right));
    }

    // Neither side drops below full gain until the other has reached it: mix 0.25 gives dry 1 and
    // wet 0.5, mix 0.5 gives both 1, mix 0.75 gives dry 0.5 and wet 1.
    const float dry = std::min (1.0f, 2.0f * (1.0f - m)), wet = std::min (1.0f, 2.0f * m);
    for (int channel = 0; channel < channels; ++channel)
    {
        const float x = samples[channel];
        const float g = centre.getNextValue (channel);
        float e = emphasis.processSample (channel, x);

        auto& angle = lfo.phases[(size_t)channel];
        const auto u = (float)(angle / std::numbers::pi);
        // The triangle rises from -1 at angle 0 to 1 at pi and falls back. The angle is used
        // before it advances, so a synced position applies to this very sample.
        const float triangle = angle < std::numbers::pi ? 2.0f * u - 1.0f : 3.0f - 2.0f * u;
        angle = wrapAngle (angle + lfo.phaseIncrement);
        const float depth = lfo.smoothedDepths[(size_t)channel].getNextValue (0);

        // Both channels share one clock setting, so it has to be set again before each channel's
        // read.
        line.clock = clockFor (triangle, depth, g, s);
        line.setDelay();
        float y = line.processSample (channel);
        if (compander)
            e = compress (channel, e);
        // The feedback takes y before expansion, so the loop stays in the compressed domain where
        // the line works. The tanh keeps what is written within -1..1 however strong the feedback.
        line.push (channel, std::tanh (feedback.getNextValue (channel) * y + e));
        if (compander)
            y = expand (channel, y);
        const float out = x * dry + deEmphasis.processSample (channel, y) * wet;
        samples[channel] = std::isfinite (out) ? out : 0.0f;
    }
    // Follows the smoothed rate alone; the audible sweep lives in lfo.phases.
    lfoPhase += (double)rate.value() / sampleRate;
    lfoPhase -= std::floor (lfoPhase);
}

void makeFlangerState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<FlangerState> (context.sampleRate);
}

bool flangerEffect (BlockContext& context, ModuleNode& node, int position) noexcept
{
    const auto& p = node.parameters;
    const bool synced = p[parameter::sync] > 0.5f;
    float rateControl = 0.0f;
    FlangerSettings settings;
    const bool ran = runStageEffect<FlangerState> (
        context, node, position,
        [&] (FlangerState& state, const ControlReader& control)
        {
            rateControl = control (input::rate);
            // Written as a negated equality so that a NaN on either side also recalculates. The
            // RATE input alone is the key: knob, division and tempo are read only when this branch
            // runs.
            if (!(rateControl == node.sync.cachedControl))
            {
                node.sync.cachedControl = rateControl;
                state.cachedRate = (float)effectTiming::modulationRate (
                    synced, p[parameter::division], p[parameter::rate], rateControl, context.transport.blockTempo);
            }
            settings.rate = state.cachedRate;
            settings.depth = std::clamp (p[parameter::depth] + control (input::depth), 0.0f, 1.0f);
            settings.regen = std::clamp (p[parameter::feedback] + control (input::regen), -1.0f, 1.0f);
            settings.mix = p[parameter::mix];
            settings.centre = p[parameter::center];
            settings.width = p[parameter::width];
            settings.tone = p[parameter::tone];
            settings.sweep = p[parameter::sweep];
            if (synced)
            {
                // The phase comes from the transport position, not from accumulation, so it cannot
                // drift. Rounding within 1e-9 makes 2.9999999999 cycles count as 3, giving phase 0
                // and not a value just under 1.
                double cycles = context.positionAt (position) /
                                effectTiming::syncedBeats (p[parameter::division], 10.0f * rateControl);
                if (std::abs (cycles - std::round (cycles)) < 1.0e-9)
                    cycles = std::round (cycles);
                settings.phase = cycles - std::floor (cycles);
            }
            return settings;
        });
    if (!ran)
        return false;
    // Reached only when the effect ran, so the state exists and settings holds the values used. A
    // synced rate is shown as its division index, a free one as the rate itself.
    node.runtime->display.phase = kindStateOf<FlangerState> (node)->lfoPhase;
    showEffectiveValues (
        context, node, position,
        {{parameter::rate,
          synced ? (float)effectTiming::syncedIndex (p[parameter::division], 10.0f * rateControl) : settings.rate},
         {parameter::depth, settings.depth},
         {parameter::feedback, settings.regen}});
    return true;
}
} // namespace tessivane
