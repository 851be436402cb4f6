/*
 * Simulates tape by writing each input pair to a ring and reading it back at a moving delay. One
 * call of CassetteState::process handles one sample pair in a fixed order: glide the settings,
 * move the random events and phases, read the ring, record the new pair, then filter and mix what
 * was read. Since the read comes before the write, delays count back from the next slot to be
 * written. processCassette supplies the settings from knobs and inputs, and afterwards passes the
 * glided values and the tape position to the panel.
 */
#include "modules/effects/Cassette.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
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
namespace input = positions::cassette::input;
namespace parameter = positions::cassette::parameter;

// The coefficient c of a filter y += c * (x - y). It lies between 0 and 1 for positive
// frequencies: 1600 Hz at 44100 gives about 0.204.
float onePole (double frequency, double rate) noexcept
{
    return (float)(1.0 - std::exp (-2.0 * std::numbers::pi * frequency / rate));
}

// The sine of a phase in cycles (0 .. 1), from the shared table.
float sineOf (const SineTable& table, double phase) noexcept
{
    // The phase is clamped, not wrapped, so callers wrap it first. Holding the index at the last
    // step lets phase 1 read the table's final entry with a fraction of 1, which is why the table
    // needs one entry more than it has steps.
    const double position = std::clamp (phase, 0.0, 1.0) * (double)sineTableSteps;
    const int index = std::min ((int)position, sineTableSteps - 1);
    const float fraction = (float)(position - (double)index);
    return table[(size_t)index] + fraction * (table[(size_t)index + 1] - table[(size_t)index]);
}

// Mixes the filter coefficients directly, not their frequencies, so no exponential is needed while
// the tape type glides. The values are listed by position and must follow the field order of
// CassetteTapeRow.
CassetteTapeRow blend (const CassetteTapeRow& a, const CassetteTapeRow& b, float t) noexcept
{
    const auto mixed = [t] (float x, float y) { return x + (y - x) * t; };
    return {mixed (a.leftLowPass, b.leftLowPass),   mixed (a.lowCut, b.lowCut),
            mixed (a.wowDepth, b.wowDepth),         mixed (a.flutterDepth, b.flutterDepth),
            mixed (a.driveBase, b.driveBase),       mixed (a.hiss, b.hiss),
            mixed (a.crosstalk, b.crosstalk),       mixed (a.dropoutChance, b.dropoutChance),
            mixed (a.dropoutDepth, b.dropoutDepth), mixed (a.rightLowPass, b.rightLowPass)};
}
} // namespace

CassetteState::CassetteState (double rateHz, std::int64_t moduleId, std::int32_t voiceIndex)
    : sampleRate (rateHz > 0.0 ? rateHz : 44100.0)
    , sine (sharedSineTable())
{
    // One pass, a tapePosition step of 1, lasts 1800 s at the nominal speed.
    tapeStep = 1.0 / (1800.0 * sampleRate);
    baseDelay = std::max (1.0, 0.01 * sampleRate);
    // At 44100 this is about 884 frames. The longest delay process asks for is 10 ms plus the worn
    // tape's 8.7 ms of wow and 0.44 ms of flutter, about 19.1 ms; larger depths in the table need
    // a longer ring.
    ring.assign ((size_t)std::ceil (0.02 * sampleRate) + 2, CableSample{});
    // The seeds depend only on the module and the voice, so the same pair repeats its sequence.
    // Voices of a module lie 4 apart, which keeps the noise seed, one above the events seed, clear
    // of the next voice's.
    events.state = (std::uint64_t) (moduleId * 131) +
                   (std::uint64_t) (std::uint32_t) (4u * (std::uint32_t)voiceIndex + 0x43415353u);
    noise.state = events.state + 1;
    bendCoefficient = (float)(1.0 - std::exp (-1.0 / (0.035 * sampleRate)));
    dropoutCoefficient = (float)(1.0 - std::exp (-1.0 / (0.009 * sampleRate)));
    bandHighCoefficient = onePole (1600.0, sampleRate);
    bandLowCoefficient = onePole (280.0, sampleRate);
    rampLength = (std::int32_t)std::floor (0.025 * sampleRate);

    struct Type
    {
        // The low-pass and low-cut figures are in Hz and become coefficients below, as those
        // depend on the sample rate. The right channel's low-pass sits at 0.94 of the left's.
        double leftLowPass, lowCut;
        float wowDepth, flutterDepth, driveBase, hiss, crosstalk, dropoutChance, dropoutDepth;
        double rightLowPass;
    };
    static constexpr Type types[] = {
        {11000.0, 55.0, 0.002f, 0.00007f, 1.05f, 0.008f, 0.025f, 0.0f, 0.0f, 10340.0},  // "Chrome"
        {5900.0, 90.0, 0.0049f, 0.00019f, 1.25f, 0.024f, 0.085f, 0.12f, 0.36f, 5546.0}, // "Ferric"
        {2550.0, 155.0, 0.0087f, 0.00044f, 1.6f, 0.052f, 0.24f, 0.35f, 0.91f, 2397.0},  // "Worn"
    };
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& type = types[i];
        rows[i] = {onePole (type.leftLowPass, sampleRate),
                   onePole (type.lowCut, sampleRate),
                   type.wowDepth,
                   type.flutterDepth,
                   type.driveBase,
                   type.hiss,
                   type.crosstalk,
                   type.dropoutChance,
                   type.dropoutDepth,
                   onePole (type.rightLowPass, sampleRate)};
    }
}

// Reads between two frames: a delay of 441.25 takes frame 441 back plus a quarter of the way to
// frame 442. It gives silence until the older of the two has been recorded. A delay must be at
// least 1, the newest frame, because 0 would name the slot about to be overwritten.
float CassetteState::readBack (double delaySamples, bool right) const noexcept
{
    const auto length = (std::int64_t)ring.size();
    const auto n = (std::int64_t)delaySamples;
    const float f = (float)(delaySamples - (double)n);
    if (n + (f > 0.0f ? 1 : 0) > filled)
        return 0.0f;
    const auto at = [&] (std::int64_t back)
    {
        // The remainder of a negative number is negative in C++, so the length is added and the
        // remainder taken again: with 884 frames, index 2 and 5 back, -3 becomes 881.
        const auto& frame = ring[(size_t)(((writeIndex - back) % length + length) % length)];
        return right ? frame.second : frame.value;
    };
    const float newer = at (n);
    return f > 0.0f ? newer + f * (at (n + 1) - newer) : newer;
}

std::pair<float, float> CassetteState::process (const CassetteSettings& controls, float left, float right) noexcept
{
    const float targets[] = {std::clamp (finiteOr (controls.tape, 1.0f), 0.0f, 2.0f),
                             std::clamp (finiteOrZero (controls.wobble), 0.0f, 1.0f),
                             std::clamp (finiteOrZero (controls.drive), 0.0f, 1.0f),
                             std::clamp (finiteOrZero (controls.noise), 0.0f, 1.0f),
                             std::clamp (finiteOrZero (controls.mix), 0.0f, 1.0f),
                             std::clamp (finiteOr (controls.rate, 1.0f), 0.25f, 4.0f)};
    LinearRamp* ramps[] = {&tape, &wobble, &drive, &noiseAmount, &mix, &rate};
    // filled is 0 only before the first sample, so it doubles as the sign that the ramps should
    // jump to their targets.
    for (size_t i = 0; i < std::size (ramps); ++i)
        filled > 0 ? ramps[i]->retarget (targets[i], rampLength) : ramps[i]->jumpTo (targets[i]);
    const float t = tape.advance(), w = wobble.advance(), k = drive.advance(), hissAmount = noiseAmount.advance();
    const float m = mix.advance(), speed = rate.advance();

    // The position along the three rows picks a neighbouring pair: 1.5 is halfway between rows 1
    // and 2, and exactly 1 gives row 1. lastTape starts at -1, so the first sample fills the row.
    if (t != lastTape)
    {
        lastTape = t;
        row = t < 1.0f ? blend (rows[0], rows[1], t) : blend (rows[1], rows[2], t - 1.0f);
    }

    // Random bends and dropouts, every 35 .. 110 ms.
    if (eventCountdown <= 0)
    {
        // These draws share one generator, and the dropout's depth is drawn only when a dropout
        // happens, so reordering them changes the pattern a seed gives. On row 2 a dropout reaches
        // 0.55 to 1 times 0.91; on row 0 the chance is 0.
        bendTarget = events.nextBipolar();
        dropoutTarget = events.next() < row.dropoutChance ? (0.55f + 0.45f * events.next()) * row.dropoutDepth : 0.0f;
        eventCountdown = (std::int32_t) ((0.035 + 0.075 * (double)events.next()) * sampleRate);
    }
    --eventCountdown;
    // The targets jump; these one-pole glides, 35 ms for the bend and 9 ms for the dropout, keep
    // the delay and the level from clicking.
    bend += (bendTarget - bend) * bendCoefficient;
    dropout += (dropoutTarget - dropout) * dropoutCoefficient;

    // With a bend within -1 .. 1, wow runs at 0.34 to 0.82 Hz and flutter at 5.1 to 9.5 Hz, times
    // the speed. A step is far below one cycle at audio rates, so one subtraction wraps it.
    wowPhase += (double)speed * (0.58 + 0.24 * (double)bend) / sampleRate;
    flutterPhase += (double)speed * (7.3 + 2.2 * (double)bend) / sampleRate;
    if (wowPhase > 1.0)
        wowPhase -= 1.0;
    if (flutterPhase > 1.0)
        flutterPhase -= 1.0;

    float readL = 0.0f, readR = 0.0f;
    float wow = 0.0f;
    if (w > 0.0f)
    {
        wow = sineOf (sine, wowPhase);
        // Flutter's second harmonic, shifted by 0.17 of a cycle; it can pass 1, so it is wrapped
        // before the table lookup.
        const double second = 2.0 * flutterPhase + 0.17;
        const float flutter = 0.72f * sineOf (sine, flutterPhase) + 0.28f * sineOf (sine, second - std::floor (second));
        // The three weights add up to 1, so the swing around 10 ms stays within the wobble times
        // the row's wow depth.
        const double d = (double)(w * row.wowDepth * (0.32f * bend + 0.46f * wow + 0.22f * flutter)) + 0.01;
        const double leftDelay = std::max (1.0, d * sampleRate);
        const float offset = w * row.flutterDepth * flutter;
        readL = readBack (leftDelay, false);
        readR = readBack (offset != 0.0f ? std::max (1.0, (d + (double)offset) * sampleRate) : leftDelay, true);
        tapePosition += tapeStep * (1.0 + (double)(w * (0.14f * wow + 0.24f * bend - 0.45f * dropout)));
    }
    else
    {
        // The same 10 ms as the centre of the wobble path, so the delay does not jump as the
        // wobble reaches 0.
        readL = readBack (baseDelay, false);
        readR = readBack (baseDelay, true);
        tapePosition += tapeStep;
    }
    if (tapePosition >= 2.0)
        tapePosition -= 2.0;

    // Record: saturation, the worn tape's narrow band, hiss.
    const float gain = row.driveBase + 3.0f * k;
    float recorded[2] = {std::tanh (gain * left), std::tanh (gain * right)};
    for (int channel = 0; channel < 2; ++channel)
    {
        auto& state = channels[(size_t)channel];
        // The band filters run for all tape types, so their states have settled when the tape
        // glides past 1 and their output is blended in.
        state.bandHigh += bandHighCoefficient * (recorded[channel] - state.bandHigh);
        state.bandLow += bandLowCoefficient * (state.bandHigh - state.bandLow);
        if (t > 1.0f)
            recorded[channel] += (t - 1.0f) * ((state.bandHigh - state.bandLow) - recorded[channel]);
    }
    // Hiss joins after the saturation, so the drive does not change its level, and each channel
    // draws its own value.
    if (const float amplitude = hissAmount * 2.0f * row.hiss; amplitude > 0.0f)
    {
        recorded[0] += amplitude * noise.nextBipolar();
        recorded[1] += amplitude * noise.nextBipolar();
    }
    auto& frame = ring[(size_t)writeIndex];
    frame.value = finiteOrZero (recorded[0]);
    frame.second = finiteOrZero (recorded[1]);
    writeIndex = (writeIndex + 1) % (std::int64_t)ring.size();
    filled = std::min ((std::int64_t)ring.size() - 1, filled + 1);

    // Playback: crosstalk, the head's low-pass (darker in a dropout) and low cut.
    const float level = w * dropout;
    const float g = 1.0f - 0.65f * level;
    const float mid = (readL + readR) * 0.5f;
    const float reads[2] = {readL, readR};
    const float lowPasses[2] = {row.leftLowPass, row.rightLowPass};
    const float inputs[2] = {left, right};
    float out[2] = {};
    for (int channel = 0; channel < 2; ++channel)
    {
        auto& state = channels[(size_t)channel];
        // Each side is drawn towards the middle: with a crosstalk of 0.24, a pair of 1 and 0
        // becomes 0.88 and 0.12.
        const float x = reads[channel] + row.crosstalk * (mid - reads[channel]);
        const float c = g * lowPasses[channel];
        state.lowPass1 += c * (x - state.lowPass1);
        state.lowPass2 += c * (state.lowPass1 - state.lowPass2);
        // The low cut subtracts a slow average of the twice low-passed signal. Dropouts dim this
        // played signal alone; the dry share below is untouched.
        state.highPass += row.lowCut * (state.lowPass2 - state.highPass);
        const float played = state.lowPass2 - state.highPass;
        out[channel] = played * (1.0f - level) * m + inputs[channel] * (1.0f - m);
    }
    return {out[0], out[1]};
}

void makeCassetteState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<CassetteState> (context.sampleRate, (std::int64_t)context.module.id, context.voiceIndex);
}

void processCassette (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const auto& p = node.parameters;
    processStereoEffect<CassetteState> (
        context, node, start, count, input::left, input::right,
        [&] (CassetteState& state, const ControlReader& control)
        {
            const float rateControl = control (input::rate);
            if (!(rateControl == node.sync.cachedControl))
            {
                node.sync.cachedControl = rateControl;
                state.cachedRate = rateControl == 0.0f
                                       ? p[parameter::rate]
                                       : (float)std::clamp ((double)p[parameter::rate] *
                                                                effectTiming::octaves (2.0 * (double)rateControl),
                                                            0.25, 4.0);
            }
            CassetteSettings settings;
            // Rounding makes the knob a choice of three. The ramp in process then glides, so going
            // from 0 to 2 passes through type 1.
            settings.tape = (float)std::clamp (roundHalfEven (p[parameter::tape]), 0, 2);
            // Knob and input are added without a limit here; process clamps the sums.
            settings.wobble = p[parameter::wobble] + control (input::wobble);
            settings.drive = p[parameter::drive] + control (input::drive);
            settings.noise = p[parameter::noise] + control (input::noise);
            settings.mix = p[parameter::mix] + control (input::mix);
            settings.rate = state.cachedRate;
            return settings;
        });
    if (const auto* state = kindStateOf<CassetteState> (node))
    {
        // The tape runs to its end and back: its place shown as a triangle over two passes.
        const auto place = (float)(state->tapePosition <= 1.0 ? state->tapePosition : 2.0 - state->tapePosition);
        // These are the ramps' current values, so the panel follows the glide instead of jumping
        // to the targets.
        showPanelValues (node, {state->wobble.value(), state->mix.value(), state->noiseAmount.value(),
                                state->drive.value(), state->rate.value(), place});
        if (node.display.hasDisplay)
            node.runtime->display.phase = place; // the share of the tape the panel's cassette has wound
    }
}
} // namespace tessivane
