/*
 * Runs two clocked stereo effects sample by sample through one shared loop. For each sample the
 * loop reads the inputs; a module's step then turns parameters and cables into a controls struct,
 * and the state's `process` smooths those controls and renders one stereo pair. A free clock
 * accumulates its phase from the rate, while a synced one takes its phase from the beat position
 * again at each sample. The states must exist before an unbypassed node is processed, and they
 * keep phase, smoothing and held values from one run to the next.
 */
#include "modules/effects/ClockedEffects.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/OnePoleGlide.h"
#include "engine/interface/LevelGain.h"
#include "modules/ModuleNodeIo.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
// The Decimator's and the Ring Modulator's rate, level and clock sockets and parameters stand at the same
// positions; the code both share reads them by the Decimator's names.
namespace input = positions::decimator::input;
namespace parameter = positions::decimator::parameter;
namespace ringInput = positions::ring_modulator::input;
namespace ringParameter = positions::ring_modulator::parameter;
static_assert ((int)input::left == (int)ringInput::left && (int)input::right == (int)ringInput::right &&
               (int)input::rate == (int)ringInput::rate);
static_assert ((int)parameter::rate == (int)ringParameter::rate && (int)parameter::level == (int)ringParameter::level &&
               (int)parameter::sync == (int)ringParameter::sync &&
               (int)parameter::division == (int)ringParameter::division);

// Decibels to linear gain: 0 dB gives 1, -20 dB gives 0.1. From -100 dB down the result is exactly
// 0, so the bottom of the range is silence and not a faint remainder.
float levelGain (float decibels) noexcept
{
    return decibels <= -100.0f ? 0.0f : std::pow (10.0f, decibels / 20.0f);
}

// The one-pole coefficient for a 5 ms time constant: at 48000 Hz that is 240 samples, giving about
// 0.00416 a sample, so some 63 % of a step is covered after 240 samples.
float smoothingFor (double sampleRate) noexcept
{
    return (float)(1.0 - std::exp (-1.0 / (0.005 * sampleRate)));
}

// A rate that is zero, negative or not finite becomes 44100, since the states divide by it. The
// constructors pass the result on to the smoothing and the scope, which works because `sampleRate`
// is declared before both of them.
double rateOf (double sampleRate) noexcept
{
    return std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : 44100.0;
}

// The clock of a node at one sample: synced to the beat position when its sync parameter is on.
SyncedClock clockOf (const BlockContext& context, const ModuleNode& node, int position, float rateControl) noexcept
{
    SyncedClock clock;
    clock.on = node.parameters[parameter::sync] > 0.5f;
    if (clock.on)
    {
        clock.beatPosition = context.positionAt (position);
        // Ten times RATE, so that 0.1 of control moves the clock by one division; the rate and the
        // readout use the same factor and must agree with this one.
        clock.periodBeats = effectTiming::syncedBeats (node.parameters[parameter::division], 10.0f * rateControl);
    }
    return clock;
}

// 48 groups make 8 ms of scope.
constexpr double scopeGroupsPerSecond = 6000.0;

// Live values 10 to 12: what the panel's knobs show in place of their positions.
enum ReadoutValue
{
    rateReadout = 10, // the division index when synced, else the rate in Hz
    secondReadout = 11,
    thirdReadout = 12
};

// The loop both clocked effects share: L and R in (R defaulting to L), the outputs passing them on
// while bypassed, else `step (state, at, l, r)`; then, for a shown node, the display peaks and the
// scope of the voice the editor follows, also while bypassed. While not bypassed the runtime carries
// the state's phase in `phase` every sample.
template <typename State, typename Step>
void processClockedEffect (BlockContext& context, ModuleNode& node, int start, int count, double RuntimeDisplay::*phase,
                           Step&& step) noexcept
{
    // A missing state is tolerated only while bypassed, when the inputs can still be passed on;
    // otherwise the outputs are left unwritten.
    auto* state = kindStateOf<State> (node);
    if (state == nullptr && !node.bypassed)
        return;
    const int voice = context.voiceFor (node);
    auto& display = node.display;
    // With several voices just one may feed the scope, or their traces would mix. The focus is
    // clamped to the voices that exist: focus 7 on a node of 4 voices draws voice 3.
    const bool drawsScope = display.hasDisplay && state != nullptr && node.runtime != nullptr &&
                            (node.voices < 2 || node.voiceIndex == std::clamp (context.focusVoice, 0, node.voices - 1));
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const auto [l, r] = readStereoInputs (context, node, voice, at, input::left, input::right);
        auto out = std::pair{l, r};
        if (!node.bypassed)
        {
            out = step (*state, at, l, r);
            // Copied after the step, so the display gets the phase already advanced past this
            // sample. While bypassed no step runs and the phase stands still.
            node.runtime->display.*phase = state->phase;
        }
        writeStereo (node, position, out.first, out.second);
        if (!display.hasDisplay)
            continue;
        raisePeak (display.peaks[0], out.first);
        raisePeak (display.peaks[1], out.second);
        // The third peak is the louder of the two inputs; values that are not finite count as 0
        // here, so they cannot upset the comparison.
        raisePeak (display.peaks[2], std::max (std::abs (finiteOrZero (l)), std::abs (finiteOrZero (r))));
        if (drawsScope)
            state->scopeAverages.add (state->scope, finiteOrZero (l), finiteOrZero (out.first));
    }
}

// What the rate knob shows: the division index a synced clock plays, else the rate in Hz.
float readoutRate (const SyncedClock& clock, float division, float rateControl, float rate) noexcept
{
    return clock.on ? (float)effectTiming::syncedIndex (division, 10.0f * rateControl) : rate;
}

// Rounds halves away from zero.
float roundAway (float x) noexcept
{
    return std::round (x);
}
} // namespace

std::pair<double, std::int64_t> syncedPhase (const SyncedClock& clock) noexcept
{
    // A period of 0 beats makes this division infinite or NaN; the check below then falls back to
    // cycle 0, phase 0.
    double cycles = clock.beatPosition / clock.periodBeats;
    if (!std::isfinite (cycles))
        cycles = 0.0;
    // Rounding error can leave a beat that opens period 3 at 2.9999999999 cycles. Without the snap
    // that sample would count as the very end of period 2, and the new period would begin one
    // sample late.
    const double nearest = std::round (cycles);
    if (std::abs (cycles - nearest) < 1.0e-9)
        cycles = nearest;
    // Floor, not truncation, keeps the phase in 0..1 before beat zero as well: -0.25 cycles is
    // index -1, phase 0.75.
    const double whole = std::floor (cycles);
    return {cycles - whole, (std::int64_t)whole};
}

// Call this after filling `targets`: the first call copies them into `values`, so a new state
// starts at its settings instead of gliding up from zero.
void SmoothedSix::took (const std::array<float, 6>& next) noexcept
{
    inputs = next;
    if (!started)
        values = targets;
    started = true;
}

// Runs once a sample whether or not the inputs changed, since the values go on approaching targets
// that were set earlier.
void SmoothedSix::glide (float coefficient) noexcept
{
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = glideToward (values[i], targets[i], coefficient);
}

double clockedEffectRate (bool synced, float rateKnob, float division, float rateInput, double tempo,
                          double highest) noexcept
{
    // Synced, 120 beats a minute and a period of half a beat give 120 / (0.5 * 60) = 4 Hz. Free, a
    // knob at 8 Hz with RATE at 0.25 is raised one octave to 16 Hz.
    const double rate = synced ? tempo / (effectTiming::syncedBeats (division, 10.0f * finiteOrZero (rateInput)) * 60.0)
                               : (double)finiteOr (rateKnob, 1.0f) * effectTiming::octaves (4.0 * (double)rateInput);
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A rate that is not finite becomes 1 Hz.
    return std::clamp (finiteOr (rate, 1.0), 0.001, std::max (0.001, highest));
}

// ---- Decimator ---------------------------------------------------------------------------------------

DecimatorState::DecimatorState (double rate) noexcept
    : sampleRate (rateOf (rate))
    , smoothing (smoothingFor (sampleRate))
    , scopeAverages (sampleRate, scopeGroupsPerSecond)
{
}

// A 32-bit xorshift generator. Its state must never be 0, because 0 maps to itself; from the
// nonzero seed the three shifts cannot reach it.
std::uint32_t DecimatorState::draw() noexcept
{
    random ^= random << 13;
    random ^= random >> 17;
    random ^= random << 5;
    return random;
}

// Decides whether this sample takes a new hold, quantises the input into `held` if so, then
// filters, mixes and scales. The hold moment comes from the accumulated phase when free and from
// the beat position when synced.
std::pair<float, float> DecimatorState::process (const DecimatorControls& c, float left, float right) noexcept
{
    enum
    {
        rate,
        scale,
        jitter,
        tone,
        mix,
        level
    };
    // Compared as a whole to detect a change, so a control left out of this array would not update
    // its target. A NaN control never equals itself and has the targets recomputed at each sample,
    // with the fallbacks below.
    const std::array<float, 6> inputs{c.rate, c.bits, c.jitter, c.tone, c.mix, c.level};
    if (smoothed.changed (inputs))
    {
        const double sr = sampleRate;
        auto& t = smoothed.targets;
        t[rate] = (float)std::clamp ((double)finiteOr (c.rate, 1.0f), 0.001, sr);
        const float bits = finiteOr (c.bits, 10.0f);
        // Quantiser steps per unit of amplitude, 2^(bits - 1): 10 bits give 512, 16 bits give
        // 32768. Fractional bits are allowed, and the floor of 2 keeps the later division by the
        // scale valid.
        t[scale] = bits < 2.0f ? 2.0f : std::exp2 (std::min (bits, 16.0f) - 1.0f);
        t[jitter] = std::max (finiteOrZero (c.jitter), 0.0f);
        // The filter's cutoff is 200 Hz at tone 0 and about 7350 Hz at 0.8, capped at 0.45 of the
        // sample rate. From 0.999 up the coefficient is 1, which lets the held value through
        // unfiltered.
        t[tone] =
            c.tone >= 0.999f
                ? 1.0f
                : (float)(1.0 - std::exp (-2.0 * std::numbers::pi *
                                          std::min (200.0 * std::exp2 (6.5 * finiteOrZero (c.tone)), 0.45 * sr) / sr));
        t[mix] = std::clamp (finiteOrZero (c.mix), 0.0f, 1.0f);
        t[level] = levelGain (finiteOrZero (c.level));
        smoothed.took (inputs);
    }
    smoothed.glide (smoothing);
    const auto& v = smoothed.values;

    bool hold = false;
    if (!c.clock.on)
    {
        // Forgetting the clock here makes the next synced sample count as a restart, however long
        // the free run lasted.
        clockStarted = false;
        hold = phase >= 1.0;
    }
    else
    {
        const auto [clockPhase, index] = syncedPhase (c.clock);
        phase = clockPhase;
        const bool restarted = !clockStarted || c.clock.periodBeats != periodBeats;
        if (restarted || index != periodIndex)
        {
            // The top 24 bits scaled to 0..2, so at full jitter the hold falls up to 0.9 of a
            // period late. With u = 1 and jitter 0.5 the offset is 0.225; with no jitter the hold
            // falls on the period's start.
            const double u = (double)(draw() >> 8) * 0x1.0p-23;
            jitterOffset = 0.45 * u * v[jitter];
            // Switching into sync or to another division never fires in the middle of a period.
            fired = restarted && phase > jitterOffset;
            periodIndex = index;
            periodBeats = c.clock.periodBeats;
            clockStarted = true;
        }
        // `fired` limits a period to one hold, and the small tolerance stops rounding from pushing
        // a hold to the next sample.
        if (!fired && phase + 1.0e-10 >= jitterOffset)
        {
            hold = true;
            fired = true;
        }
    }

    const std::array<float, 2> in{left, right};
    if (hold)
    {
        const std::uint32_t x = draw();
        // Keeps the overshoot: a phase of 1.03 continues from 0.03, so the average rate stays
        // right although holds fall on whole samples.
        phase -= std::floor (phase);
        // The steps run from -q to q - 1, like signed integers, so the top value is 1 - 1/q. At 2
        // bits q is 2: an input of 0.7 becomes 1.4, rounds to 1 and is held as 0.5, and 1.0 is
        // held as 0.5 too.
        const float q = v[scale];
        for (size_t ch = 0; ch < 2; ++ch)
            held[ch] = std::clamp (roundAway (q * in[ch]), -q, q - 1.0f) / q;
        // Stretches or shortens the whole interval up to the next free hold: at full jitter the
        // factor lies between 0.55 and 1.45.
        jitterFactor = 1.0f + 0.45f * v[jitter] * ((float)(x >> 8) * 0x1.0p-23f - 1.0f);
    }
    // At 8000 Hz and a sample rate of 48000 the phase gains 1/6, a hold every six samples. The cap
    // allows at most one period a sample. Synced, the clock overwrites this at the next sample,
    // but it lets a free clock carry on smoothly when sync is switched off.
    phase += std::min (1.0, (double)v[rate] * jitterFactor / sampleRate);

    std::array<float, 2> out{};
    for (size_t ch = 0; ch < 2; ++ch)
    {
        toned[ch] += v[tone] * (held[ch] - toned[ch]);
        // Flushes a fading tail to zero before it reaches denormal numbers, which can be slow to
        // compute with.
        if (std::abs (toned[ch]) < 1.0e-20f)
            toned[ch] = 0.0f;
        // The dry part is the live input, neither held nor quantised; the level scales dry and wet
        // alike.
        out[ch] = v[level] * ((1.0f - v[mix]) * in[ch] + v[mix] * toned[ch]);
    }
    return {out[0], out[1]};
}

// ---- Ring Modulator -----------------------------------------------------------------------------------

RingModulatorState::RingModulatorState (double rate) noexcept
    : sampleRate (rateOf (rate))
    , smoothing (smoothingFor (sampleRate))
    , sine (&sharedSineTable())
    , scopeAverages (sampleRate, scopeGroupsPerSecond)
{
}

// Reduces the effect to one gain per channel, made from the carrier, bias, mix and level. A synced
// phase is taken before the carrier is read, so the sound follows the beat position at this very
// sample.
std::pair<float, float> RingModulatorState::process (const RingModulatorControls& c, float left, float right) noexcept
{
    enum
    {
        rate,
        bias,
        shape,
        spread,
        mix,
        level
    };
    if (!c.external && c.clock.on)
        phase = syncedPhase (c.clock).first;

    const std::array<float, 6> inputs{c.rate, c.bias, c.shape, c.spread, c.mix, c.level};
    if (smoothed.changed (inputs))
    {
        auto& t = smoothed.targets;
        t[rate] = (float)std::clamp ((double)finiteOr (c.rate, 120.0f), 0.001, 0.45 * sampleRate);
        t[bias] = std::clamp (finiteOrZero (c.bias), 0.0f, 1.0f);
        t[shape] = std::clamp (finiteOrZero (c.shape), 0.0f, 1.0f);
        t[spread] = std::clamp (finiteOrZero (c.spread), 0.0f, 1.0f);
        t[mix] = std::clamp (finiteOrZero (c.mix), 0.0f, 1.0f);
        t[level] = levelGain (finiteOrZero (c.level));
        smoothed.took (inputs);
    }
    smoothed.glide (smoothing);
    const auto& v = smoothed.values;

    const auto gainFor = [&] (float carrier)
    {
        // Bias 0 multiplies by the bare carrier, -1..1. Bias 0.5 gives 0..1, so a carrier of -1
        // just silences the wet part, and bias 1 gives a constant 1, which leaves the input
        // unmodulated.
        const float m = v[bias] + (1.0f - v[bias]) * carrier;
        return v[level] * ((1.0f - v[mix]) + v[mix] * m);
    };
    std::pair<float, float> out;
    if (c.external)
    {
        // Both channels share a patched carrier, so shape and spread have no effect here. Clamping
        // it to -1..1 keeps the modulator from exceeding unity.
        const float g = gainFor (std::clamp (finiteOrZero (c.carrier), -1.0f, 1.0f));
        out = {left * g, right * g};
    }
    else
    {
        const auto carrierAt = [&] (double p)
        {
            const double scaled = (double)sineTableSteps * p;
            // The interpolation also reads entry i + 1, so the table needs sineTableSteps + 1
            // entries. If the product rounds up to sineTableSteps, the clamp makes f equal 1 and
            // the read lands on that last entry.
            const int i = std::clamp ((int)scaled, 0, sineTableSteps - 1);
            const float f = (float)(scaled - i);
            const auto& table = *sine;
            const float s = table[(size_t)i] + (table[(size_t)i + 1] - table[(size_t)i]) * f;
            // -1 at phase 0, 0 at 0.25 and 1 at 0.5; shape then blends from the table's value at 0
            // to this triangle at 1.
            const float triangle = 1.0f - 4.0f * std::abs ((float)p - 0.5f);
            return s + v[shape] * (triangle - s);
        };
        // Full spread puts the right carrier half a cycle ahead; 0.25 gives an eighth. The result
        // is wrapped before the lookup, so 0.95 + 0.125 reads at 0.075.
        const double rightPhase = phase + 0.5 * v[spread];
        out = {left * gainFor (carrierAt (phase)), right * gainFor (carrierAt (rightPhase - std::floor (rightPhase)))};
    }
    // Advanced after use, also with a patched carrier, so the internal oscillator keeps running
    // and resumes from its current phase once the cable is removed.
    phase += (double)v[rate] / sampleRate;
    phase -= std::floor (phase);
    return out;
}

// ---- The modules --------------------------------------------------------------------------------------

void makeDecimatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    // Made for a bypassed module too, since the shared loop still needs the state to draw its
    // scope.
    runtime.makeKindState<DecimatorState> (context.sampleRate);
}

void makeRingModulatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    sharedSineTable(); // built here, on the message thread, before any sample needs it
    runtime.makeKindState<RingModulatorState> (context.sampleRate);
}

void processDecimator (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const auto& p = node.parameters;
    processClockedEffect<DecimatorState> (
        context, node, start, count, &RuntimeDisplay::phase,
        [&] (DecimatorState& state, CablePosition at, float l, float r)
        {
            const float rateControl = readInput (context.nodes, voice, node.input (input::rate), 0.0f, at);
            DecimatorControls controls;
            controls.clock = clockOf (context, node, at.sample, rateControl);
            // Synced, the holds are timed by the clock, and this rate serves the live values and
            // the phase increment. Free, it sets the timing itself and may go as high as the
            // sample rate.
            controls.rate = (float)clockedEffectRate (controls.clock.on, p[parameter::rate], p[parameter::division],
                                                      rateControl, context.transport.blockTempo, state.sampleRate);
            // A full input adds 8 bits: a knob at 10 with 0.5 on the cable gives 14.
            controls.bits = std::clamp (p[parameter::bits] +
                                            8.0f * readInput (context.nodes, voice, node.input (input::bits), 0.0f, at),
                                        2.0f, 16.0f);
            controls.jitter = std::clamp (p[parameter::jitter] +
                                              readInput (context.nodes, voice, node.input (input::jitter), 0.0f, at),
                                          0.0f, 1.0f);
            controls.tone = p[parameter::tone];
            controls.mix = p[parameter::mix];
            controls.level = p[parameter::level];
            auto& live = node.runtime->liveValues;
            live[0] = controls.rate;
            live[1] = controls.bits;
            live[2] = controls.jitter;
            std::copy_n (p.begin() + 3, 3, live.begin() + 3);
            if (node.display.hasDisplay && context.isLastSample (at.sample))
            {
                live[rateReadout] = readoutRate (controls.clock, p[parameter::division], rateControl, controls.rate);
                live[secondReadout] = controls.bits;
                live[thirdReadout] = controls.jitter;
            }
            return state.process (controls, l, r);
        });
}

void processRingModulator (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const auto& p = node.parameters;
    // Decided once per run by the cable and not by its signal: a patched cable that reads 0 still
    // replaces the oscillator.
    const bool external = inputPatched (node, ringInput::carrier);
    // The panel shows the carrier's phase where it shows the oscillators' second phase.
    processClockedEffect<RingModulatorState> (
        context, node, start, count, &RuntimeDisplay::secondPhase,
        [&] (RingModulatorState& state, CablePosition at, float l, float r)
        {
            const float rateControl = readInput (context.nodes, voice, node.input (input::rate), 0.0f, at);
            RingModulatorControls controls;
            controls.external = external;
            controls.clock = clockOf (context, node, at.sample, rateControl);
            controls.rate =
                (float)clockedEffectRate (controls.clock.on, p[parameter::rate], p[parameter::division], rateControl,
                                          context.transport.blockTempo, 0.45 * state.sampleRate);
            controls.bias = std::clamp (p[ringParameter::bias] +
                                            readInput (context.nodes, voice, node.input (ringInput::bias), 0.0f, at),
                                        0.0f, 1.0f);
            controls.shape = p[ringParameter::shape];
            controls.spread = p[ringParameter::stereo];
            controls.mix = p[ringParameter::mix];
            controls.level = p[parameter::level];
            controls.carrier =
                external ? readInput (context.nodes, voice, node.input (ringInput::carrier), 0.0f, at) : 0.0f;
            auto& live = node.runtime->liveValues;
            live[0] = controls.rate;
            live[1] = controls.bias;
            std::copy_n (p.begin() + 2, 4, live.begin() + 2);
            live[6] = external ? 1.0f : 0.0f;
            if (node.display.hasDisplay && context.isLastSample (at.sample))
            {
                // Needed once a block, so it waits for the last sample. It shows the internal
                // clock's rate even while a patched carrier is in use.
                live[rateReadout] = readoutRate (controls.clock, p[parameter::division], rateControl, controls.rate);
                live[secondReadout] = controls.bias;
            }
            return state.process (controls, l, r);
        });
}
} // namespace tessivane
