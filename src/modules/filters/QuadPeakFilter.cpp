/*
 * Filters stereo sound through four resonant stages, two for each side, tuned below and above a
 * shared cutoff. The node's callback turns parameters and cables into settings for every sample
 * and hands them to the state, which glides towards them, redesigns its stages when a glide has
 * moved them, and blends their low, band, high and notch outputs by mode weights. The display is
 * given the glided values, while the live values show the targets.
 */
#include "modules/filters/QuadPeakFilter.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/SmallMaths.h"
#include "modules/ModuleNodeIo.h"
#include "modules/filters/FilterDisplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::quad_peak_filter::input;

namespace parameter = positions::quad_peak_filter::parameter;

// Below this, filter state is flushed to zero.
constexpr double flushThreshold = 1.0e-20;
} // namespace

int quadPeakMode (float value) noexcept
{
    // The inner clamp comes before the cast because converting a huge float to int is undefined:
    // 1e9 becomes 4, then mode 3.
    return std::isfinite (value) ? std::clamp ((int)std::nearbyint (std::clamp (value, -1.0f, 4.0f)), 0, 3) : 1;
}

QuadPeakState::QuadPeakState (double rate) noexcept
    : sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
{
    // One-pole step with a time constant of 8 ms: at 44100 Hz about 0.0028 a sample, so a glide
    // covers some 63% of its way in 353 samples.
    smoothing = 1.0 - std::exp (-1.0 / (0.008 * sampleRate));
}

std::pair<float, float> QuadPeakState::process (const QuadPeakSettings& settings, float left, float right) noexcept
{
    const double targets[6] = {std::clamp ((double)finiteOr (settings.cutoff, 1100.0f), 20.0, 18000.0),
                               std::clamp ((double)finiteOrZero (settings.resonance), 0.0, 1.0),
                               std::clamp ((double)finiteOrZero (settings.spreadLeft), 0.0, 1.0),
                               std::clamp ((double)finiteOrZero (settings.spreadRight), 0.0, 1.0),
                               (double)finiteOr (settings.mode, 1.0f),
                               std::clamp ((double)finiteOrZero (settings.drive), 0.0, 1.0)};
    // Same order as the targets above, since the loops pair them by index.
    double* values[6] = {&cutoff, &resonance, &spreadLeft, &spreadRight, &mode, &drive};
    const int chosenMode = quadPeakMode (settings.mode);
    // The first sample starts on its targets, so nothing sweeps in from the defaults.
    if (!initialised)
    {
        for (int i = 0; i < 6; ++i)
            *values[i] = targets[i];
        for (int m = 0; m < 4; ++m)
            weights[(size_t)m] = m == chosenMode ? 1.0 : 0.0;
        initialised = true;
    }
    for (int i = 0; i < 6; ++i)
        *values[i] += (targets[i] - *values[i]) * smoothing;
    // The weights move straight from one mode to another and keep a sum of 1: going from 0 to 3
    // does not sound 1 and 2 on the way.
    for (int m = 0; m < 4; ++m)
        weights[(size_t)m] += ((m == chosenMode ? 1.0 : 0.0) - weights[(size_t)m]) * smoothing;

    // Exact comparison is enough: a glide stops changing once its step is too small for a double,
    // and the exp2 and tan calls then stop too.
    const bool tuningChanged = cutoff != lastCutoff || spreadLeft != lastSpreadLeft || spreadRight != lastSpreadRight;
    const bool resonanceChanged = resonance != lastResonance;
    if (resonanceChanged || tuningChanged)
    {
        // k falls from 2 at no resonance to 0.05 at full. kRes stays zero up to 0.9, then climbs
        // to k + 0.35, 0.4 at full.
        const double k = 1.0 / (19.5 * resonance * resonance + 0.5);
        const double kRes = std::clamp ((resonance - 0.9) * 10.0, 0.0, 1.0) * (k + 0.35);
        // Stages 0 and 1 are the left side's, 2 and 3 the right's, which i / 2 relies on below. At
        // full spread a 1000 Hz cutoff gives peaks near 354 and 2828 Hz.
        const std::array<double, 4> octaves{-1.5 * spreadLeft, 1.5 * spreadLeft, -1.5 * spreadRight, 1.5 * spreadRight};
        for (size_t i = 0; i < 4; ++i)
        {
            // The ceiling keeps the tangent's argument short of pi / 2, where it would blow up.
            const double frequency = std::max (std::min (cutoff * std::exp2 (octaves[i]), 0.45 * sampleRate), 10.0);
            stages[i].design (std::tan (std::numbers::pi * frequency / sampleRate), k, kRes);
        }
        lastCutoff = cutoff;
        lastSpreadLeft = spreadLeft;
        lastSpreadRight = spreadRight;
        lastResonance = resonance;
    }
    if (drive != lastDrive)
    {
        // Dividing by the root shares out the gain: at full drive quiet input rises by 6 / 2.45 =
        // 2.45 times, while loud input levels off at 0.41.
        driveFactor = 1.0 + 5.0 * drive;
        driveRoot = std::sqrt (driveFactor);
        lastDrive = drive;
    }

    const double inputs[2] = {std::tanh (driveFactor * (double)finiteOrZero (left)) / driveRoot,
                              std::tanh (driveFactor * (double)finiteOrZero (right)) / driveRoot};
    double sums[2] = {};
    for (size_t i = 0; i < 4; ++i)
    {
        const auto out = processStage (stages[i], peaks[i], inputs[i / 2]);
        peaks[i].s1 = flushedBelow (peaks[i].s1, flushThreshold);
        peaks[i].s2 = flushedBelow (peaks[i].s2, flushThreshold);
        sums[i / 2] += weights[0] * out.low + weights[1] * out.band + weights[2] * out.high + weights[3] * out.notch;
    }
    const float yl = (float)std::tanh (0.5 * sums[0]);
    const float yr = (float)std::tanh (0.5 * sums[1]);
    if (std::isfinite (yl) && std::isfinite (yr))
        return {yl, yr};
    // A NaN left in the states would feed back into every later sample, so both sides restart from
    // silence; glides and weights carry on.
    peaks = {};
    return {0.0f, 0.0f};
}

void publishQuadPeakDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    publishFilterResponse<QuadPeakState> (
        module, record,
        [] (const QuadPeakState& state)
        {
            return std::array<float, 6>{(float)state.cutoff,      (float)state.resonance, (float)state.spreadLeft,
                                        (float)state.spreadRight, (float)state.mode,      (float)state.drive};
        });
}

void makeQuadPeakState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<QuadPeakState> (context.sampleRate);
}

void processQuadPeakFilter (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const auto read = [&] (int input, CablePosition at)
    { return readInput (context.nodes, voice, node.input (input), 0.0f, at); };
    const bool spreadRightPatched = inputPatched (node, input::spreadRight);
    processStereoSamples<QuadPeakState, showsBothPeaks | showsMeanStream> (
        context, node, start, count, input::left, input::right,
        [&] (QuadPeakState& state, CablePosition at, float l, float r)
        {
            const float spreadLeftCv = read (input::spreadLeft, at);
            QuadPeakSettings settings;
            // Four octaves per unit of input, at most eight either way: 1100 Hz with 0.25 gives
            // 2200 Hz. The function depends on its two arguments alone, so a result kept for the
            // same pair stays right.
            settings.cutoff = state.modulatedCutoff.get (
                node.parameters[parameter::cutoff], read (input::frequency, at),
                [] (float cutoff, float input)
                { return finiteOr (cutoff, 1100.0f) * std::exp2 (std::clamp (4.0f * input, -8.0f, 8.0f)); });
            settings.resonance = node.parameters[parameter::resonance];
            settings.spreadLeft = node.parameters[parameter::spreadLeft] + spreadLeftCv;
            // With no cable of its own, the right spread follows the left one's.
            settings.spreadRight = node.parameters[parameter::spreadRight] +
                                   (spreadRightPatched ? read (input::spreadRight, at) : spreadLeftCv);
            settings.mode = node.parameters[parameter::mode];
            settings.drive = node.parameters[parameter::drive];
            // Limited as process limits its targets, so the values shown are those the glides head
            // for.
            showLiveValues (node, {std::clamp (finiteOr (settings.cutoff, 1100.0f), 20.0f, 18000.0f),
                                   std::clamp (finiteOrZero (settings.spreadLeft), 0.0f, 1.0f),
                                   std::clamp (finiteOrZero (settings.spreadRight), 0.0f, 1.0f)});
            return state.process (settings, l, r);
        });
}
} // namespace tessivane
