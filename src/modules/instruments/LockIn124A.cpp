/*
 * Multiplies an amplified, optionally band-passed signal by a reference square and smooths the
 * product to a slow detector voltage. For each sample the reference is advanced or measured first,
 * then stored with the input in a ring, so that both pass through the same delay of 16 samples.
 * The delayed pair is raised to twice the sample rate for the saturating stages and the product,
 * then brought back down. Smoothers, filters, ring and detectors carry over between calls, so
 * samples must arrive in order, once each.
 */
#include "modules/instruments/LockIn124A.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/SmallMaths.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"
#include "modules/instruments/InstrumentChoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace parameter = positions::lock_in_124a::parameter;

namespace input = positions::lock_in_124a::input;

constexpr double twoPi = 2.0 * std::numbers::pi;
// REF must rise above this level to count as a crossing but fall to 0 or below to arm the next
// one. The gap keeps small ripple around the level from counting twice.
constexpr double crossingLevel = 1e-4;

// The half-sample interpolator's coefficients, nearest pair of entries first.
constexpr std::array<double, 16> halfSample{0.634097728245, -0.204773303214, 0.115277959491, -0.07476631615,
                                            0.051041148919, -0.035375365611, 0.024417617865, -0.01657499671,
                                            0.010954491398, -0.006980588667, 0.004239695291, -0.002413471537,
                                            0.001250351045, -0.000553731649, 0.000176656836, -0.000017875552};

// Below this, filter state is flushed to zero.
constexpr double flushThreshold = 1e-24;
} // namespace

// Works on one sample at the doubled rate, which is why the increment is halved. For a square of
// plus and minus 1 the fundamental becomes 2, the third harmonic goes from 2/3 to 0.7 and the
// fifth from 0.4 to 0.3. The fades take each harmonic's own frequency in cycles per doubled-rate
// sample.
double lockInReference (const BandLimitedStepTable& steps, double phase, double halfIncrement) noexcept
{
    // The caller adds a phase offset, so the phase can lie outside one cycle, even below 0; floor
    // brings 1.25 and -0.75 both to 0.25.
    const double t = phase - std::floor (phase);
    return bandLimitedSquare (steps, t, halfIncrement) * std::numbers::pi / 2.0 +
           std::sin (3.0 * twoPi * t) / 30.0 * harmonicFade (3.0 * halfIncrement) -
           std::sin (5.0 * twoPi * t) * 0.1 * harmonicFade (5.0 * halfIncrement);
}

// The step table is only pointed to, not owned, so it must outlive this state.
LockIn124AState::LockIn124AState (double rate) noexcept
    : sampleRate (rate)
    , steps (&buildBandLimitedStepTable())
{
    for (auto* smoother : {&frequency, &gain, &q, &mode, &slope, &level})
        smoother->setTime (0.005, rate);
}

// Runs once per sample, before the ring entry is written, because that entry records the phase,
// increment and lock found here.
void LockIn124AState::followReference (const LockInInputs& in, double f) noexcept
{
    // A change of source drops the whole measurement, so a period is not measured across the
    // switch. The phase itself is kept and runs on from where it was.
    if (in.referencePatched != usedExternal)
    {
        usedExternal = in.referencePatched;
        period = samplesSinceCrossing = lastCrossingOffset = 0.0;
        crossingSeen = false;
        armed = false; // a first crossing needs REF to have been at or below 0
        locked = false;
        lastReference = 0.0f;
    }
    if (!in.referencePatched)
    {
        // The internal reference follows the smoothed, modulated frequency and counts as locked
        // from its first sample.
        referenceIncrement = f / sampleRate;
        referencePhase += referenceIncrement;
        referencePhase -= std::floor (referencePhase);
        locked = true;
        return;
    }

    // A non-finite sample reads as 0, which also arms the detector.
    const float ref = finiteOrZero (in.reference);
    samplesSinceCrossing += 1.0;
    if (ref <= 0.0f)
        armed = true;
    // The divisor below cannot be 0, since the new sample is above the level and the last one at
    // or below it.
    if (armed && lastReference <= crossingLevel && ref > crossingLevel)
    {
        armed = false;
        // How far past the crossing this sample lies, as a fraction of the interval.
        const double offset = ((double)ref - crossingLevel) / ((double)ref - (double)lastReference);
        // Both offsets correct whole-sample counting to the true crossing times. With an earlier
        // offset of 0.25, a count of 100 and a new offset of 0.75, the period is 100 - 0.75 + 0.25
        // = 99.5 samples.
        const double measured = samplesSinceCrossing - offset + lastCrossingOffset;
        // At 48000 Hz this is 48000 / 20000 = 2.4 samples; the longest accepted period is half a
        // second, or 2 Hz.
        const double shortest = sampleRate / std::min (0.45 * sampleRate, 20000.0);
        if (crossingSeen && measured >= shortest && measured <= sampleRate / 2.0)
        {
            // Phase 0 belongs to the crossing itself, so this sample already lies offset / period
            // into the cycle.
            period = measured;
            locked = true;
            referenceIncrement = 1.0 / period;
            referencePhase = offset / period;
        }
        else if (crossingSeen)
        {
            // A period outside the tuning range: no reference to follow.
            locked = false;
            period = 0.0;
        }
        // The first crossing only sets the starting point; a lock needs a second one.
        crossingSeen = true;
        samplesSinceCrossing = 0.0;
        lastCrossingOffset = offset;
    }
    else if (locked)
    {
        // Between crossings the phase runs on at the last measured rate.
        referencePhase += referenceIncrement;
        referencePhase -= std::floor (referencePhase);
    }
    // A held period of 100 samples at 48000 Hz times out after 2400 samples, the 50 ms floor, and
    // one of 24000 after three periods, 72000 samples.
    const double timeout = period > 0.0 ? std::max (0.05 * sampleRate, 3.0 * period) : 0.5 * sampleRate;
    if (samplesSinceCrossing > timeout)
    {
        locked = false;
        period = 0.0;
    }
    lastReference = ref;
}

LockInOutputs LockIn124AState::process (const LockInInputs& in) noexcept
{
    const float* p = in.parameters;
    // An input of 0.25 raises the frequency by one octave. The clamp keeps exp2 finite, and the
    // cached factor is renewed only when the input moves.
    const double octaves = std::clamp (4.0 * (double)finiteOrZero (in.frequencyInput), -16.0, 16.0);
    if (octaves != lastOctaves)
    {
        lastOctaves = octaves;
        octaveFactor = std::exp2 (octaves);
    }
    // The inner max keeps the upper bound from falling below 2, which std::clamp requires.
    const double f = frequency.next (std::clamp ((double)finiteOr (p[parameter::frequency], 440.0f) * octaveFactor, 2.0,
                                                 std::max (2.0, std::min (0.45 * sampleRate, 20000.0))));
    for (size_t i = 0; i < 2; ++i)
    {
        const float decibels = finiteOrZero (p[i == 0 ? parameter::gain : parameter::level]);
        // The starting value of -1000 makes the first ordinary setting compute its gain; 20 dB
        // gives a factor of 10.
        if (decibels != lastDecibels[i])
        {
            lastDecibels[i] = decibels;
            decibelGains[i] = std::pow (10.0, (double)decibels / 20.0);
        }
    }
    const double x = (double)finiteOrZero (in.input) * gain.next (decibelGains[0]);
    const double quality = q.next (std::clamp ((double)finiteOr (p[parameter::q], 10.0f), 1.0, 100.0));
    if (f != designedFrequency || quality != designedQ)
    {
        // The filter runs at twice the sample rate, hence the 2 in the divisor. A glide in
        // frequency or Q redesigns it on every sample, a steady setting not at all.
        tuned.design (std::tan (std::numbers::pi * f / (2.0 * sampleRate)), 1.0 / quality);
        designedFrequency = f;
        designedQ = quality;
    }
    const double bandPass = mode.next (instrumentChoice (p[parameter::mode], 1) == 1 ? 1.0 : 0.0);

    followReference (in, f);
    const double phaseOffset = (double)finiteOrZero (p[parameter::phase]) / 360.0;
    // The phase offset is stored with the entry, so a turn of the phase dial reaches the product
    // together with the input of the same moment.
    ring[(size_t)ringIndex] = {x, referencePhase + phaseOffset, referenceIncrement, locked};
    ringIndex = (ringIndex + 1) % ringLength;
    // back (0) is the entry just written and back (31) the oldest. Twice the ring length is added
    // because the remainder of a negative number would be negative.
    const auto back = [this] (int samples) -> const LockInEntry&
    { return ring[(size_t)((ringIndex - 1 - samples + 2 * ringLength) % ringLength)]; };

    // Two samples at twice the rate: the entry 16 back, then the half-sample point after it.
    const auto& entry = back (16);
    // The sum is symmetric about the midpoint between entries 16 and 15 and reaches out to 31 and
    // 0, so it needs all 32 ring entries.
    double between = 0.0;
    for (int pair = 0; pair < 16; ++pair)
        between += halfSample[(size_t)pair] * (back (16 + pair).input + back (15 - pair).input);
    std::array<double, 2> tunedPair{entry.input, between};
    std::array<double, 2> mixedPair{};
    for (size_t i = 0; i < 2; ++i)
    {
        // The section runs even when the mode weight is 0, so its state is current when the band
        // pass fades in. Multiplying the band output by k gives it unity gain at the centre.
        const double driven = std::tanh (tunedPair[i]);
        const auto section = tuned.run (driven);
        const double filtered = driven + bandPass * (tuned.k * section.band - driven);
        // Stays set until the display has shown it, so a short peak is not missed between updates.
        overload = overload || std::abs (tunedPair[i]) > 1.0 || std::abs (filtered) > 1.0;
        tunedPair[i] = std::tanh (filtered);
        const double halfIncrement = entry.increment / 2.0;
        const double referenceValue =
            lockInReference (*steps, entry.phase + (i == 1 ? halfIncrement : 0.0), halfIncrement);
        // Uses the lock stored with the entry, not the current one, to match the delayed signal.
        mixedPair[i] = entry.locked ? tunedPair[i] * referenceValue : 0.0;
    }
    const double monitor = polyphaseDownsample (HalfBandStage::once, monitorDown, tunedPair.data());
    const double mixed = polyphaseDownsample (HalfBandStage::once, mixDown, mixedPair.data());

    // The floor of 0.0001 prevents a division by 0. A time of 0.1 at 48000 Hz gives 1 - exp (-1 /
    // 4800), about 0.00021.
    const double a = -std::expm1 (-1.0 / (std::max ((double)finiteOr (p[parameter::time], 0.1f), 0.0001) * sampleRate));
    detector1 = flushedBelow (detector1 + (mixed - detector1) * a, flushThreshold);
    // The second pole reads the first one's new value. The slope weight then fades between one
    // pole and both in series.
    detector2 = flushedBelow (detector2 + (detector1 - detector2) * a, flushThreshold);
    const double slopeWeight = slope.next (instrumentChoice (p[parameter::slope], 1) == 1 ? 1.0 : 0.0);
    const double outputLevel = level.next (decibelGains[1]);

    LockInOutputs out;
    out.monitor = (float)(monitor * outputLevel);
    out.mix = (float)(mixed * outputLevel);
    // The level dial scales the monitor and mix outputs but not this one.
    out.dc = (float)(detector1 + (detector2 - detector1) * slopeWeight);
    // Shows the current phase, without the dial's offset or the ring's delay.
    out.reference = locked ? (float)std::sin (twoPi * referencePhase) : 0.0f;
    return out;
}

void makeLockIn124AState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<LockIn124AState> (context.sampleRate);
}

// In bypass the signal goes straight to the monitor, the other outputs are 0 and the state stands
// still. Without a state all four outputs are 0.
void processLockIn124A (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<LockIn124AState> (node);
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float input = readInput (context.nodes, voice, node.input (input::signal), 0.0f, at);
        LockInOutputs out;
        if (node.bypassed)
            out.monitor = input;
        else if (state != nullptr)
        {
            LockInInputs in;
            in.parameters = node.parameters.data();
            in.input = input;
            in.referencePatched = inputPatched (node, input::reference);
            in.reference = readInput (context.nodes, voice, node.input (input::reference), 0.0f, at);
            in.frequencyInput = readInput (context.nodes, voice, node.input (input::frequency), 0.0f, at);
            out = state->process (in);
            // Live values are written once per block, from its last sample, and only then is the
            // overload flag cleared.
            if (context.isLastSample (position) && node.display.hasDisplay)
            {
                namespace slot = live_values::lock_in_124a;
                showLiveValue (node, slot::frequency, (float)state->frequency.value);
                showLiveValue (node, slot::level, out.dc);
                showLiveValue (node, slot::referenceLocked, state->locked ? 1.0f : 0.0f);
                showLiveValue (node, slot::overload, state->overload ? 1.0f : 0.0f);
                state->overload = false;
            }
        }
        writeMono (node, 0, position, finiteOrZero (out.monitor));
        writeMono (node, 1, position, finiteOrZero (out.mix));
        writeMono (node, 2, position, finiteOrZero (out.dc));
        writeMono (node, 3, position, finiteOrZero (out.reference));
    }
}
} // namespace tessivane
