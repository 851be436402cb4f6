/*
 * Shifts the frequencies of a stereo signal by single-sideband modulation, with feedback around
 * the shifter. Each call of process smooths the controls, raises the input to two samples at twice
 * the rate, splits them into two paths 90 degrees apart, multiplies these by a sine and cosine,
 * and brings the result back to the input rate. Filter memories, oscillator phase and feedback
 * carry over between calls, so a state serves one continuous stream, one call per sample.
 * processFrequencyShifter reads the controls for each sample and publishes the effective values at
 * the end of a block.
 */
#include "modules/effects/FrequencyShifter.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/OnePoleGlide.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::frequency_shifter::input;

constexpr size_t shiftReadout = 8; // the live value after the knobs

// The half-band pair of the 2x resampler: even coefficients for one chain, odd for the other.
constexpr std::array<double, 12> halfBand{0.024388383731296, 0.09302242146796,  0.194029987625265, 0.312318050871736,
                                          0.433855675727187, 0.548379093159427, 0.650124972769371, 0.737198546150415,
                                          0.810418671775866, 0.872234992057129, 0.925979700943193, 0.975497791832325};
// The phase splitter: even and odd coefficients give two all-pass chains 90 degrees apart.
constexpr std::array<double, 20> splitterCoefficients{
    0.051311737399715, 0.185700765843451, 0.358779032503896, 0.528352216081284, 0.670126094053599,
    0.777301528947392, 0.853213484051401, 0.904767577856639, 0.938847090725265, 0.960990406472054,
    0.975221766072431, 0.98430562767722,  0.990079707621637, 0.993741849276152, 0.996063759381948,
    0.997539548697485, 0.998485216103351, 0.999104036239002, 0.999529309096469, 0.999852131765349};

using Pair = FrequencyShifterState::Pair;

// A chain of the resampler's sections (y = a x + s; s = x - a y) with every other coefficient from `first`.
template <size_t Sections>
Pair resamplerChain (std::array<Pair, Sections>& states, int first, Pair x) noexcept
{
    // Each section is a first-order all-pass feeding the next and keeps one state per channel.
    // With 12 coefficients taken in steps of two, a chain can have at most 6 sections.
    for (size_t i = 0; i < Sections; ++i)
    {
        const double a = halfBand[(size_t)first + 2 * i];
        for (size_t c = 0; c < 2; ++c)
        {
            const double y = a * x[c] + states[i][c];
            states[i][c] = x[c] - a * y;
            x[c] = y;
        }
    }
    return x;
}

// A chain of the phase splitter's sections (y = b x + s; s = b y - x).
Pair splitterChain (std::array<Pair, 10>& states, int first, Pair x) noexcept
{
    // These sections recur at the input rate, which is two samples at the doubled rate. The early
    // and late samples therefore never mix inside a chain, and each needs its own states.
    for (size_t i = 0; i < 10; ++i)
    {
        const double b = splitterCoefficients[(size_t)first + 2 * i];
        for (size_t c = 0; c < 2; ++c)
        {
            const double y = b * x[c] + states[i][c];
            states[i][c] = b * y - x[c];
            x[c] = y;
        }
    }
    return x;
}

// Corrects by one turn at most, which is enough because the increment stays within -0.225..0.225:
// 1.1 becomes 0.1 and -0.1 becomes 0.9.
double wrap (double phase) noexcept
{
    return phase >= 1.0 ? phase - 1.0 : (phase < 0.0 ? phase + 1.0 : phase);
}
} // namespace

// An unusable rate becomes 44100 in the first initialiser and the rest derive from it, so the
// members must be declared in this order. The glide constant is 3 ms and the DC blocker's corner 5
// Hz; at 48000 Hz that is about 0.0069 and 0.99935.
FrequencyShifterState::FrequencyShifterState (double rate) noexcept
    : oversampledRate (2.0 * (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0))
    , sampleRate (oversampledRate / 2.0)
    , smoothing ((float)(1.0 - std::exp (-1.0 / (0.003 * sampleRate))))
    , dcPole ((float)std::exp (-2.0 * std::numbers::pi * 5.0 / sampleRate))
    , sine (&sharedSineTable())
{
}

std::pair<float, float> FrequencyShifterState::process (const FrequencyShifterControls& c, float left,
                                                        float right) noexcept
{
    // Targets: the knobs glide, the inputs' part is added afterwards.
    const float shiftKnob = finiteOrZero (c.shiftKnob), regenKnob = finiteOrZero (c.regenKnob);
    // One unit at the shift input is 1000 Hz: knob 200 with input 0.5 asks for 700 Hz.
    const float shiftTarget = std::clamp (shiftKnob + 1000.0f * finiteOrZero (c.shiftInput), -5000.0f, 5000.0f);
    const float regenTarget = std::clamp (regenKnob + finiteOrZero (c.regenInput), -0.95f, 0.95f);
    const float mixTarget = std::clamp (finiteOrZero (c.mixKnob) + finiteOrZero (c.mixInput), 0.0f, 1.0f);
    shownShift = shiftTarget;
    shownRegen = regenTarget;
    shownMix = mixTarget;
    // With neither shift nor feedback the effect fades out to the dry signal, because even at zero
    // shift the all-pass chains would alter the phase.
    const float activeTarget = shiftTarget == 0.0f && regenTarget == 0.0f ? 0.0f : 1.0f;
    // The first call starts at the targets, so a new state does not sweep in from its defaults.
    if (!started)
    {
        shift = shiftKnob;
        regen = regenKnob;
        mix = mixTarget;
        active = activeTarget;
        started = true;
    }
    shift = glideToward (shift, shiftKnob, smoothing);
    regen = glideToward (regen, regenKnob, smoothing);
    mix = glideToward (mix, mixTarget, smoothing);
    active = glideToward (active, activeTarget, smoothing);
    // Only the knob part glides; the input's part is added at once, so fast modulation is not
    // smoothed away. The sum needs its own clamp: a knob dropped from 5000 to 0 with 1000 Hz from
    // the input starts out near 6000.
    effectiveShift = std::clamp (shift + (shiftTarget - shiftKnob), -5000.0f, 5000.0f);
    effectiveRegen = std::clamp (regen + (regenTarget - regenKnob), -0.95f, 0.95f);

    if (!incrementValid || effectiveShift != incrementShift)
    {
        // In cycles per oversampled step: 700 Hz at 96000 Hz is about 0.0073. The clamp acts only
        // at input rates below about 11.1 kHz, where 5000 Hz would exceed 0.225.
        increment = std::clamp ((double)effectiveShift / oversampledRate, -0.225, 0.225);
        incrementShift = effectiveShift;
        incrementValid = true;
    }

    // The quadrature oscillator at the two oversampled instants.
    Pair sinCosEarly{0.0, 1.0}, sinCosLate{0.0, 1.0};
    // At phase 0 without shift the sine is 0 and the cosine 1, as preset. A shift that reaches 0
    // at another phase still looks up, so the oscillator holds its place without a jump.
    if (!(effectiveShift == 0.0f && phase == 0.0))
    {
        const double early = phase;
        const double late = wrap (early + increment);
        phase = wrap (late + increment);
        const auto lookUp = [&] (double at) -> Pair
        {
            const double scaled = at * sineTableSteps;
            // Adding 1 to a tiny negative phase can round to exactly 1. The clamp then picks the
            // last step with f = 1, which reads the table's closing entry, so the table needs
            // sineTableSteps + 1 values.
            const int i = std::clamp ((int)scaled, 0, sineTableSteps - 1);
            const double f = scaled - i;
            const auto& t = *sine;
            // The cosine is the same table read a quarter turn ahead, wrapped at the end.
            const int k = (i + sineTableSteps / 4) % sineTableSteps;
            return {t[(size_t)i] + (t[(size_t)i + 1] - t[(size_t)i]) * f,
                    t[(size_t)k] + (t[(size_t)k + 1] - t[(size_t)k]) * f};
        };
        sinCosEarly = lookUp (early);
        sinCosLate = lookUp (late);
    }

    const std::array<float, 2> in{finiteOrZero (left), finiteOrZero (right)};
    // The limit of 32 applies to the shifter's feed alone; the dry signal below uses the unlimited
    // input.
    Pair x{};
    for (size_t ch = 0; ch < 2; ++ch)
        x[ch] = (double)std::clamp (in[ch], -32.0f, 32.0f) + (double)(effectiveRegen * feedback[ch]);
    // The two chains deliver the early and late samples of the doubled rate directly, so no filter
    // has to run twice per call.
    const Pair u0 = resamplerChain (up[0], 0, x);
    const Pair u1 = resamplerChain (up[1], 1, x);
    // a and b are the early and late samples of one splitter path, cc and d those of the other.
    const Pair a = splitterChain (splitter[0], 0, u0);
    const Pair b = splitterChain (splitter[1], 0, u1);
    const Pair cc = splitterChain (splitter[2], 1, u0);
    const Pair d = splitterChain (splitter[3], 1, u1);

    Pair latePart{}, earlyPart{};
    for (size_t ch = 0; ch < 2; ++ch)
    {
        // The second path is used one oversampled step late: the late output takes this call's
        // early sample, the early output takes the late sample of the previous call. previousD may
        // therefore be replaced only after the loop.
        latePart[ch] = b[ch] * sinCosLate[1] - cc[ch] * sinCosLate[0];
        earlyPart[ch] = a[ch] * sinCosEarly[1] - previousD[ch] * sinCosEarly[0];
    }
    previousD = d;
    // The late part goes through the even chain and the early part through the odd one; half their
    // sum is the output at the input rate.
    const Pair evenOut = resamplerChain (down[0], 0, latePart);
    const Pair oddOut = resamplerChain (down[1], 1, earlyPart);

    const float m = mix * active;
    std::array<float, 2> out{};
    for (size_t ch = 0; ch < 2; ++ch)
    {
        const auto shifted = (float)(0.5 * (evenOut[ch] + oddOut[ch]));
        // The feedback loses its DC and is softly held above magnitude 1.
        const float blocked = shifted - dcIn[ch] + dcPole * dcOut[ch];
        dcIn[ch] = shifted;
        // A non-finite result is stored as 0, so the feedback sample itself is always finite.
        dcOut[ch] = finiteOrZero (blocked);
        const float magnitude = std::abs (dcOut[ch]);
        // The sign is kept and the magnitude approaches 4: an input of 3 gives 3 / 1.5 = 2.
        feedback[ch] = magnitude <= 1.0f ? dcOut[ch] : dcOut[ch] / (1.0f + 0.25f * (magnitude - 1.0f));
        // At zero mix the input passes bit for bit, without a multiplication by the wet path,
        // which could be non-finite.
        out[ch] = m == 0.0f ? in[ch] : shifted * m + in[ch] * (1.0f - m);
    }
    // Once the fade has fully ended the phase can restart unheard, which also lets the look-up
    // above be skipped.
    if (active == 0.0f)
        phase = 0.0;
    return {out[0], out[1]};
}

// A bypassed module gets no state.
void makeFrequencyShifterState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (context.module.bypassed)
        return;
    sharedSineTable();
    runtime.makeKindState<FrequencyShifterState> (context.sampleRate);
}

void processFrequencyShifter (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const auto& p = node.parameters;
    processStereoSamples<FrequencyShifterState, showsStreams> (
        context, node, start, count, input::left, input::right,
        [&] (FrequencyShifterState& state, CablePosition at, float l, float r)
        {
            // The inputs are read at each sample's cable position, so they can modulate at audio
            // rate; an unconnected one is given 0 as its fallback.
            FrequencyShifterControls controls;
            controls.shiftKnob = p[positions::frequency_shifter::parameter::shift];
            controls.shiftInput = readInput (context.nodes, voice, node.input (input::shift), 0.0f, at);
            controls.regenKnob = p[positions::frequency_shifter::parameter::feedback];
            controls.regenInput = readInput (context.nodes, voice, node.input (input::regen), 0.0f, at);
            controls.mixKnob = p[positions::frequency_shifter::parameter::mix];
            controls.mixInput = readInput (context.nodes, voice, node.input (input::mix), 0.0f, at);
            const auto out = state.process (controls, l, r);
            // One update per block, taken from its last sample, is enough for the display.
            if (node.display.hasDisplay && context.isLastSample (at.sample))
            {
                // The knobs show the clamped sums of knob and input; the shift once more as the readout.
                auto& live = node.runtime->liveValues;
                live[0] = live[shiftReadout] = state.shownShift;
                live[1] = state.shownRegen;
                live[2] = state.shownMix;
            }
            return out;
        });
}
} // namespace tessivane
