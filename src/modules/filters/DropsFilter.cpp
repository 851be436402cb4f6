/*
 * Runs a resonant cascade of four one-pole stages, one sample at a time, separately for left and
 * right. processDropsFilterNode reads the parameters once per run; for each sample it calls
 * updateDropsFilter, which sets ramp targets, and then processDropsFilter, which steps the ramps
 * and filters. The two share a DropsFilterChannel, which also caches the coefficients so that they
 * are renewed only when cutoff or resonance moves. The first update must come before the first
 * processed sample, because it puts the starting parameter values in place. The feedback loop is
 * solved within the sample, with no delay of one sample in it.
 */
#include "modules/filters/DropsFilter.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "engine/interface/LinearRamp.h"
#include "modules/ModuleNodeIo.h"
#include "modules/filters/FilterDisplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::wake_filter::input;

// Positions in DropsFilterBlock and in the channel's current, target and step arrays. The node
// copies its parameters into the block by the same index, so the order here, in sanitised and in
// the parameters has to stay the same.
enum Ramp
{
    cutoffRamp = 0,
    resonanceRamp = 1,
    driveRamp = 2,
    fmAmountRamp = 3,
    levelRamp = 4,
    slopeRamp = 5
};

// tan a by a rational fit, good to the top of the cutoff range (0.45 pi).
double tanP (double a) noexcept
{
    // Numerator and denominator are both negative over the range used (-135135 at a = 0), so the
    // quotient is positive. The denominator heads for zero near pi/2; maxCutoff keeps the angle at
    // or below 0.45 pi, where the result is about 6.31.
    const double a2 = a * a, a4 = a2 * a2, a6 = a4 * a2;
    return a * (a6 - 378.0 * a4 + 17325.0 * a2 - 135135.0) / (28.0 * a6 - 3150.0 * a4 + 62370.0 * a2 - 135135.0);
}

// Zero counts as positive, which does not matter to the callers here: each has already found the
// magnitude above a positive threshold.
double signOf (double v) noexcept
{
    return v < 0.0 ? -1.0 : 1.0;
}

// The feedback path's clipper: linear below 0.08, then bending toward 0.83.
double feedbackClip (double d) noexcept
{
    // Value and slope both join up at 0.08, so the bend adds no corner. For d = 0.83, e is 0.75
    // and the result is 0.08 + 0.375 = 0.455.
    const double e = std::abs (d) - 0.08;
    return e <= 0.0 ? d : signOf (d) * (0.08 + 0.75 * e / (e + 0.75));
}

// These depend on both k and g4, so this runs after a change of either. bigK is the gain of the
// loop equation while the clipper is linear, and the two thresholds are the clipper's 0.08 and
// 0.75 scaled by it, ready to compare with the unsolved loop value.
void renewFeedbackTerms (DropsFilterChannel& ch) noexcept
{
    ch.bigK = 1.0 + ch.k * ch.g4;
    ch.kOverK = ch.k / ch.bigK;
    ch.lowThreshold = 0.08 * ch.bigK;
    ch.highThreshold = 0.75 * ch.bigK;
}

// Non-finite values are replaced before clamping, because a clamp lets NaN through and NaN never
// equals itself, which would defeat the comparison with the last block. The floor of 20 Hz also
// keeps the logarithm of the cutoff target finite.
DropsFilterBlock sanitised (const DropsFilterBlock& block) noexcept
{
    return {
        std::clamp (finiteOr (block[0], 1200.0f), 20.0f, 20000.0f), std::clamp (finiteOrZero (block[1]), 0.0f, 1.0f),
        std::clamp (finiteOr (block[2], 1.0f), 1.0f, 5.0f),         std::clamp (finiteOrZero (block[3]), -1.0f, 1.0f),
        std::clamp (finiteOr (block[4], 1.0f), 0.0f, 1.0f),         std::clamp (finiteOr (block[5], 1.0f), 0.0f, 1.0f)};
}
} // namespace

float dropsLevelGain (float level) noexcept
{
    // Both branches give 1 with slope 1 at level 1, so the join is smooth. Level 2 gives 1.25 -
    // 0.25 / 5 = 1.2, and a negative level gives 0.
    level = finiteOrZero (level);
    return level <= 1.0f ? std::max (level, 0.0f) : 1.25f - 0.25f / (4.0f * (level - 1.0f) + 1.0f);
}

DropsFilterChannel::DropsFilterChannel (double rate) noexcept
{
    // An unusable rate falls back to 44100 Hz, where the cutoff limit is 19845 Hz and a ramp lasts
    // floor (352.8) = 352 samples.
    const double sampleRate = std::isfinite (rate) && rate > 0.0 ? rate : 44100.0;
    maxCutoff = std::min (0.45 * sampleRate, 20000.0);
    piOverRate = std::numbers::pi / sampleRate;
    rampLength = (std::int32_t)std::floor (0.008 * sampleRate);
    current[cutoffRamp] = target[cutoffRamp] = 1.0;
}

void updateDropsFilter (DropsFilterChannel& ch, const DropsFilterBlock& raw) noexcept
{
    const auto block = sanitised (raw);
    // The node calls this for every sample with the same block, so this comparison is the usual
    // way out.
    if (ch.started && block == ch.last)
        return;
    ch.last = block;
    // The first block is taken over at once, without a ramp, so a new voice does not glide in from
    // the constructor's values. The steps are set to leave a value unchanged: ratio 1 for the
    // cutoff, difference 0 for the others.
    if (!ch.started)
    {
        for (size_t i = 0; i < 6; ++i)
            ch.current[i] = ch.target[i] = block[i];
        ch.step = {1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        ch.started = true;
        return;
    }
    const double length = (double)std::max (ch.rampLength, 1);
    for (size_t i = 0; i < 6; ++i)
    {
        if (!rampTargetsDiffer (block[i], (float)ch.target[i]))
            continue;
        ch.target[i] = block[i];
        // The cutoff moves by equal ratios, which are equal musical intervals: 500 Hz to 1000 Hz
        // over 352 samples multiplies by 2^(1/352) each time. The other parameters move by equal
        // differences.
        ch.step[i] =
            i == cutoffRamp
                ? std::exp ((std::log (std::abs (ch.target[i])) - std::log (std::abs (ch.current[i]))) / length)
                : (ch.target[i] - ch.current[i]) / length;
    }
    ch.countdown = std::max (ch.rampLength, 1);
}

DropsFilterOutputs processDropsFilter (DropsFilterChannel& ch, float x, float octaves, float fm, float res,
                                       float level) noexcept
{
    if (ch.countdown > 0)
    {
        --ch.countdown;
        for (size_t i = 0; i < 6; ++i)
            ch.current[i] = ch.countdown == 0 ? ch.target[i]
                            : i == cutoffRamp ? ch.current[i] * ch.step[i]
                                              : ch.current[i] + ch.step[i];
    }
    const double cutoff = ch.current[cutoffRamp];
    // At full FM amount an input of 1 shifts the cutoff by 4 octaves. The sum is held to 12
    // octaves either way before it becomes a factor.
    const double o =
        std::clamp ((double)finiteOrZero (octaves) + 4.0 * ch.current[fmAmountRamp] * finiteOrZero (fm), -12.0, 12.0);
    const float v = (float)std::clamp (ch.current[resonanceRamp] + finiteOrZero (res), 0.0, 1.0);

    // The cached values start at -1 for the cutoff and the resonance, which no real value takes,
    // so the first sample computes all coefficients.
    if (cutoff != ch.lastCutoff || o != ch.lastOctaves)
    {
        if (o != ch.lastOctaves)
            ch.octaveFactor = std::exp2 (o);
        ch.lastCutoff = cutoff;
        ch.lastOctaves = o;
        const double f = std::clamp (cutoff * ch.octaveFactor, 20.0, ch.maxCutoff);
        ch.displayedCutoff = (float)f;
        // The tangent is skipped while the clamped frequency stands still, for example when
        // modulation pushes further above maxCutoff.
        if (f != ch.lastClampedCutoff)
        {
            ch.lastClampedCutoff = f;
            const double t = tanP (f * ch.piOverRate);
            ch.g = t / (1.0 + t);
            ch.g2 = ch.g * ch.g;
            ch.g3 = ch.g2 * ch.g;
            ch.g4 = ch.g3 * ch.g;
            ch.oneMinusG = 1.0 - ch.g;
            renewFeedbackTerms (ch);
        }
    }
    if (v != ch.lastResonance)
    {
        ch.lastResonance = v;
        // k rises from 0 to 4.75 at full resonance and passes 4, the point where the
        // self-oscillation start below applies, just above v = 0.75.
        ch.k = (7.08 - 2.33 * v) * v;
        ch.inverseKPlusOne = 1.0 / (ch.k + 1.0);
        renewFeedbackTerms (ch);
    }

    const double vca = ch.current[levelRamp] * dropsLevelGain (level);
    ch.vcaGain = (float)vca;
    const double slope = ch.current[slopeRamp];
    ch.slopeUsed = (float)slope;

    // The input is limited to 8 before the drive, then bent above 1 toward 1.25: a driven value of
    // 2 has e = 1 and becomes 1 + 0.25 / 1.25 = 1.2.
    double d = ch.current[driveRamp] * std::clamp ((double)finiteOrZero (x), -8.0, 8.0);
    if (std::abs (d) > 1.0)
    {
        const double e = std::abs (d) - 1.0;
        d = signOf (d) * (1.0 + 0.25 * e / (e + 0.25));
    }

    auto& s = ch.stages;
    if (ch.k > 4.0 && std::all_of (s.begin(), s.end(), [] (double value) { return std::abs (value) < 1.0e-8; }))
        s[3] = 0.001; // starts the self-oscillation from silence

    // Each stage gives y = g * input + h * state. p, q and r gather what the old states add to
    // stages two, three and four, so each stage output can be written directly in terms of the one
    // unknown, u.
    const double g = ch.g, h = ch.oneMinusG;
    const double p = g * s[0] + s[1];
    const double q = g * p + s[2];
    const double r = (g * q + s[3]) * h;
    double u = d;
    if (ch.k != 0.0)
    {
        // Adding the clipped input times k offsets the feedback at low frequencies: with a steady
        // input y4 settles at d, so resonance does not thin out the bass.
        const double u0 = d + ch.k * feedbackClip (d);
        const double big = ch.g4 * u0 + r;
        if (std::abs (big) <= ch.lowThreshold)
        {
            u = u0 - ch.kOverK * big;
        }
        else
        {
            // Here the clipper bends, and the loop becomes a quadratic in the part of the clipped
            // value above 0.08. The root is written with the square root in the denominator, so it
            // stays usable when k * g4 is tiny and the quadratic term vanishes.
            const double e = std::abs (big) - ch.lowThreshold;
            const double w = ch.highThreshold;
            u = u0 - ch.k * signOf (big) * (0.08 + 1.5 * e / (e + w + std::sqrt ((w - e) * (w - e) + 3.0 * e)));
        }
    }
    const double y1 = g * u + h * s[0];
    const double y2 = ch.g2 * u + h * p;
    const double y3 = ch.g3 * u + h * q;
    const double y4 = ch.g4 * u + r;
    // Trapezoidal state update. It needs the old states, so all four outputs are computed first.
    s[0] = 2.0 * y1 - s[0];
    s[1] = 2.0 * y2 - s[1];
    s[2] = 2.0 * y3 - s[2];
    s[3] = 2.0 * y4 - s[3];

    // Slope 0 gives the two-pole outputs and slope 1 the four-pole ones, with a linear mix
    // between. The VCA gain applies to the low pass alone.
    const double twoPoleBand = 2.0 * (y1 - y2);
    DropsFilterOutputs out{(float)(vca * (y2 + (y4 - y2) * slope)),
                           (float)(twoPoleBand + (4.0 * (y2 - 2.0 * y3 + y4) - twoPoleBand) * slope),
                           (float)((u - 2.0 * y1 + y2) * ch.inverseKPlusOne)};
    if (std::isfinite (out.lowPass) && std::isfinite (out.bandPass) && std::isfinite (out.highPass))
        return out;
    // A non-finite output clears the stages, since it would otherwise circulate in them for good.
    // Ramps and coefficients are kept, so the next sample starts from silence with the same
    // settings.
    s = {};
    return {};
}

void publishDropsFilterDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    // The left channel can stand for both, because the node gives the two channels the same
    // parameter block.
    publishFilterResponse<DropsFilterState> (module, record,
                                             [] (const DropsFilterState& state)
                                             {
                                                 std::array<float, 6> values{};
                                                 std::transform (state.left.current.begin(), state.left.current.end(),
                                                                 values.begin(),
                                                                 [] (double value) { return (float)value; });
                                                 return values;
                                             });
}

void makeDropsFilterState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    // A bypassed module passes its inputs through and needs no state.
    if (context.module.bypassed)
        return;
    runtime.makeKindState<DropsFilterState> (context.sampleRate);
}

void processDropsFilterNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<DropsFilterState> (node);
    // A bypassed node has no state and still has to pass its inputs on, so only an active node
    // without state stops here.
    if (state == nullptr && !node.bypassed)
        return;

    const int voice = context.voiceFor (node);
    const bool pitchPatched = inputPatched (node, input::pitch);
    const bool levelPatched = inputPatched (node, input::level);
    DropsFilterBlock block;
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = node.parameters[i];

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float l = readInput (context.nodes, voice, node.input (input::left), 0.0f, at);
        const float r = readInput (context.nodes, voice, node.input (input::right), l, at);
        auto write = [&] (int port, float value) { writeMono (node, port, position, value); };
        if (node.bypassed)
        {
            // In bypass the inputs go to the two low-pass ports, 0 and 3, limited to 8 either way;
            // the band-pass and high-pass ports are silent. The port order matches the values
            // written below.
            const std::array<float, 6> passed{std::clamp (l, -8.0f, 8.0f), 0.0f, 0.0f,
                                              std::clamp (r, -8.0f, 8.0f), 0.0f, 0.0f};
            for (int port = 0; port < 6; ++port)
                write (port, passed[(size_t)port]);
            continue;
        }
        updateDropsFilter (state->left, block);
        updateDropsFilter (state->right, block);
        // Pitch 60 leaves the cutoff where it is, and 72 raises it by one octave.
        const float octaves =
            pitchPatched ? (readPitchInput (context.nodes, node, input::pitch, voice, at) - 60.0f) / 12.0f : 0.0f;
        const float fm = readInput (context.nodes, voice, node.input (input::fm), 0.0f, at);
        const float res = readInput (context.nodes, voice, node.input (input::resonance), 0.0f, at);
        const float level = levelPatched ? readInput (context.nodes, voice, node.input (input::level), 1.0f, at) : 1.0f;
        const auto left = processDropsFilter (state->left, l, octaves, fm, res, level);
        const auto right = processDropsFilter (state->right, r, octaves, fm, res, level);
        const std::array<float, 6> values{left.lowPass,  left.bandPass,  left.highPass,
                                          right.lowPass, right.bandPass, right.highPass};
        for (int port = 0; port < 6; ++port)
            write (port, values[(size_t)port]);
        node.display.pushStream (0.5f * (left.lowPass + right.lowPass));
        const auto& shown = state->left;
        showLiveValues (node, {shown.displayedCutoff, shown.displayedCutoff, shown.lastResonance, shown.vcaGain});
    }
}
} // namespace tessivane
