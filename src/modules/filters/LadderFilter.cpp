/*
 * Runs a stereo signal through a nonlinear four-stage low-pass whose feedback is solved within
 * each oversampled step. For each sample processLadderFilter works out the modulated targets,
 * followLadderTargets smooths them and refreshes the coefficients, and processLadderPair then
 * steps the channels. That order matters, because the pair function reads state.k to decide
 * whether the ladder may rest. Coefficients are shared by both sides in LadderState, while stage
 * and resampling histories belong to each LadderChannel.
 */
#include "modules/filters/LadderFilter.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/ModuleNodeIo.h"
#include "modules/filters/FilterDisplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::ladder_filter::input;

namespace parameter = positions::ladder_filter::parameter;

double clampedArgument (double v) noexcept
{
    return std::clamp (v, -5.0, 5.0);
}

// Newton's method on y_i = s_i + g (T(x_i) - T(y_i)), x_0 = input - k y_3, x_i = y_(i-1). The Jacobian
// is lower bidiagonal with one corner entry (the feedback), so each update is solved in closed form.
// Each iteration takes the curve once per distinct value (x_0 and the four y_i) and reuses it for the
// slopes 1 - T^2 and for the next stage's x_i.
double solve (std::array<double, 4>& s, double g, double k, double input) noexcept
{
    // The stage states serve as the first guess, and they must stay unchanged during the
    // iterations because the residuals refer to them.
    std::array<double, 4> y = s;
    for (int iteration = 0; iteration < 2; ++iteration)
    {
        const double x0 = input - k * y[3];
        const double curveX0 = ladderTanh (x0);
        std::array<double, 4> curveY{};
        for (size_t i = 0; i < 4; ++i)
            curveY[i] = ladderTanh (y[i]);
        // Stage 0 depends on the still unknown update of stage 3, so each update is carried as a
        // constant plus a multiple of update3. The loop substitutes forward, stage by stage.
        std::array<double, 4> direct{}, viaFeedback{}; // update = direct + viaFeedback * update3
        for (size_t i = 0; i < 4; ++i)
        {
            const double curveX = i == 0 ? curveX0 : curveY[i - 1];
            const double residual = y[i] - s[i] - g * (curveX - curveY[i]);
            const double diagonal = 1.0 + g * (1.0 - curveY[i] * curveY[i]);
            if (i == 0)
            {
                direct[0] = -residual / diagonal;
                // The derivative of residual 0 by y[3] is g x k x (1 - T (x0)^2); it changes sign
                // on moving to the other side of the equation.
                viaFeedback[0] = -(g * k * (1.0 - curveX0 * curveX0)) / diagonal;
            }
            else
            {
                const double lower = -g * (1.0 - curveX * curveX); // d residual_i / d y_(i-1)
                direct[i] = (-residual - lower * direct[i - 1]) / diagonal;
                viaFeedback[i] = -lower * viaFeedback[i - 1] / diagonal;
            }
        }
        // Stage 3's own relation, update3 = direct[3] + viaFeedback[3] x update3, closes the
        // system. With k = 0 the divisor is 1; with positive feedback and positive slopes
        // viaFeedback[3] is negative, so the divisor exceeds 1.
        const double update3 = direct[3] / (1.0 - viaFeedback[3]);
        // The feedback moves x0 by k times update3, which can be larger than the change of a stage
        // itself.
        double largest = std::abs (k * update3);
        for (size_t i = 0; i < 4; ++i)
        {
            const double update = direct[i] + viaFeedback[i] * update3;
            y[i] += update;
            largest = std::max (largest, std::abs (update));
        }
        // What a Newton step leaves over shrinks with the square of the update. With g = 0.1 an
        // update of 0.001 gives 1e-7 and stops; 0.01 gives 1e-5 and takes the second iteration.
        if (g * largest * largest < 1.0e-6)
            break;
    }
    // Trapezoidal state update: y = s + g x (...) means that the next state is y plus the same
    // increment, so s = 0.2 and y = 0.3 give 0.4.
    for (size_t i = 0; i < 4; ++i)
        s[i] = 2.0 * y[i] - s[i];
    return y[3];
}

// Cutoff is prewarped for the fourfold rate. Feedback follows the cube of resonance: 0.35 gives k
// of about 0.24, 0.9 just over 4, and 1 gives 5.5. Above 4 the compensation raises g slightly, by
// about 5 % at full resonance. Drive multiplies the input by up to 6 but divides the output only
// by the root, so quiet signals still gain up to about 2.45 times.
void updateCoefficients (LadderState& state) noexcept
{
    state.g = std::tan (std::numbers::pi * (double)state.cutoff / state.oversampledRate);
    state.k = 5.5 * std::pow ((double)state.resonance, 3.0);
    const double excess = std::max (state.k - 4.0, 0.0);
    state.compensation = 1.0 + excess / (8.4 * excess + 16.0);
    state.effectiveG = state.g * state.compensation;
    const double driven = 1.0 + 5.0 * (double)state.drive;
    state.inputGain = 0.75 * driven;
    state.outputGain = 1.0 / (0.75 * std::sqrt (driven));
    state.coefficientsValid = true;
}

// One step of a smoothed value; a step too small to move it lands on the target.
float smoothToward (float value, float target, float coefficient) noexcept
{
    const float next = value + (target - value) * coefficient;
    // Landing exactly on the target lets followLadderTargets see an unchanged value on later
    // samples and stop recomputing the coefficients.
    return next == value ? target : next;
}

// An input of 0.5 is two octaves, a factor of 4. The result is not yet held to the filter's range;
// followLadderTargets does that.
float fourOctavesPerUnit (float cutoff, float input) noexcept
{
    return finiteOr (cutoff, 20.0f) * std::exp2 (std::clamp (4.0f * input, -8.0f, 8.0f));
}

float ladderInput (float x) noexcept
{
    return std::isfinite (x) ? std::clamp (x, -16.0f, 16.0f) : 0.0f;
}
} // namespace

double ladderTanh (double v) noexcept
{
    // Beyond the fitted range the fraction would grow like v / 28 instead of levelling off. At 5
    // it is about 1.00001, so holding the argument there gives a flat end.
    v = clampedArgument (v);
    const double v2 = v * v;
    const double v4 = v2 * v2;
    const double v6 = v4 * v2;
    return v * (v6 + 378.0 * v4 + 17325.0 * v2 + 135135.0) / (28.0 * v6 + 3150.0 * v4 + 62370.0 * v2 + 135135.0);
}

double solveLadder (std::array<double, 4>& stages, double g, double k, double input) noexcept
{
    return solve (stages, g, k, input);
}

double solveLadderNoFeedback (std::array<double, 4>& stages, double g, double input) noexcept
{
    return solve (stages, g, 0.0, input);
}

LadderState::LadderState (double rate)
    : sets (&sharedHalfBandCoefficientSets())
    , sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
{
    oversampledRate = 4.0 * sampleRate;
    // Gives 19845 Hz at 44.1 kHz and 20000 Hz at 48 kHz. The inner maximum keeps the limit from
    // falling below the 20 Hz floor used when clamping.
    cutoffLimit = (float)std::min (std::max (0.45 * sampleRate, 20.0), 20000.0);
    cutoffCoefficient = (float)(1.0 - std::exp (-1.0 / (0.002 * sampleRate)));
    shapeCoefficient = (float)(1.0 - std::exp (-1.0 / (0.005 * sampleRate)));
}

float processLadderSample (const LadderState& state, LadderChannel& channel, float input) noexcept
{
    const auto& sets = *state.sets;
    std::array<float, 2> twice{};
    std::array<float, 4> four{};
    // The stages next to the base rate use the sets with the narrower transitions (0 and 4), as
    // images and aliases lie closest to the wanted band there. The stages between two and four
    // times use the wider sets 1 and 5.
    upsample2x (sets[0], channel.up[0], &input, twice.data(), 1);
    upsample2x (sets[1], channel.up[1], twice.data(), four.data(), 2);
    for (auto& sample : four)
    {
        // Halving before the curve and doubling after it limits the driven signal to about 2
        // either way and leaves small signals with a gain of inputGain.
        const double u = std::clamp ((double)sample * state.inputGain * 0.5, -5.0, 5.0);
        const double driven = 2.0 * ladderTanh (u);
        auto& stages = channel.stages;
        // At rest with no input the solver would return zero for ever, even with enough feedback
        // to oscillate.
        if (state.k > 4.0 &&
            std::abs (stages[0]) + std::abs (stages[1]) + std::abs (stages[2]) + std::abs (stages[3]) < 1.0e-7)
            stages[0] = 0.001; // starts the self-oscillation from silence
        const double y = state.k > 0.0 ? solveLadder (stages, state.effectiveG, state.k, driven)
                                       : solveLadderNoFeedback (stages, state.effectiveG, driven);
        sample = (float)(y * state.outputGain);
    }
    downsample2x (sets[5], channel.down[0], four.data(), twice.data(), 2);
    float output = 0.0f;
    downsample2x (sets[4], channel.down[1], twice.data(), &output, 1);
    return output;
}

void followLadderTargets (LadderState& state, float cutoff, float resonance, float drive) noexcept
{
    cutoff = std::clamp (finiteOr (cutoff, 20.0f), 20.0f, state.cutoffLimit);
    resonance = std::clamp (finiteOrZero (resonance), 0.0f, 1.0f);
    drive = std::clamp (finiteOrZero (drive), 0.0f, 1.0f);
    // The first call takes the targets as they are. Clearing coefficientsValid forces the
    // computation below, since smoothing then changes nothing.
    if (!state.started)
    {
        state.cutoff = cutoff;
        state.resonance = resonance;
        state.drive = drive;
        state.started = true;
        state.coefficientsValid = false;
    }
    const float previousCutoff = state.cutoff, previousResonance = state.resonance, previousDrive = state.drive;
    state.cutoff = smoothToward (state.cutoff, cutoff, state.cutoffCoefficient);
    state.resonance = smoothToward (state.resonance, resonance, state.shapeCoefficient);
    state.drive = smoothToward (state.drive, drive, state.shapeCoefficient);
    // The tangent and the powers are costly, so they run only on samples where a smoothed value
    // moved.
    if (!state.coefficientsValid || state.cutoff != previousCutoff || state.resonance != previousResonance ||
        state.drive != previousDrive)
        updateCoefficients (state);
}

std::pair<float, float> processLadderPair (LadderState& state, float left, float right) noexcept
{
    left = ladderInput (left);
    right = ladderInput (right);
    // Until the first sound the states are zero, so zero input gives zero output as long as k is
    // at most 4. Once cleared, the flag is not set again, because the stages may still be ringing.
    if (state.silent)
    {
        if (left == 0.0f && right == 0.0f && state.k <= 4.0)
            return {0.0f, 0.0f};
        state.silent = false;
    }
    // Until the inputs differ both sides have the same history, so one channel is computed for two
    // outputs. The copy comes before the left step; otherwise the right side would start one
    // sample ahead.
    if (right != left && state.rightWaiting)
    {
        state.right = state.left;
        state.rightWaiting = false;
    }
    const float yl = finiteOrZero (processLadderSample (state, state.left, left));
    const float yr = state.rightWaiting ? yl : finiteOrZero (processLadderSample (state, state.right, right));
    return {yl, yr};
}

void publishLadderDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    publishFilterResponse<LadderState> (
        module, record,
        [] (const LadderState& state)
        { return std::array<float, 6>{state.cutoff, state.resonance, state.drive, 0.0f, 0.0f, 0.0f}; });
}

void makeLadderState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<LadderState> (context.sampleRate);
}

void processLadderFilter (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const auto read = [&] (int input, CablePosition at)
    { return readInput (context.nodes, voice, node.input (input), 0.0f, at); };
    processStereoSamples<LadderState, showsBothPeaks | showsMeanStream> (
        context, node, start, count, input::left, input::right,
        [&] (LadderState& state, CablePosition at, float l, float r)
        {
            const float cutoff = state.cutoffTarget.get (node.parameters[parameter::cutoff],
                                                         read (input::frequency, at), &fourOctavesPerUnit);
            const float resonance = node.parameters[parameter::resonance] + read (input::resonance, at);
            const float drive = node.parameters[parameter::drive] + read (input::drive, at);
            followLadderTargets (state, cutoff, resonance, drive);
            // Shows the targets, held to the same ranges as in followLadderTargets, rather than
            // the smoothed values.
            showLiveValues (node, {std::clamp (finiteOr (cutoff, 20.0f), 20.0f, state.cutoffLimit),
                                   std::clamp (finiteOrZero (resonance), 0.0f, 1.0f),
                                   std::clamp (finiteOrZero (drive), 0.0f, 1.0f)});
            return processLadderPair (state, l, r);
        });
}
} // namespace tessivane
