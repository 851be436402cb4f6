/*
 * Holds a stereo signal under a ceiling by delaying it and lowering the gain before a peak comes
 * out of the delay. The input is scaled, stored in the delay and, divided by the ceiling, in the
 * history, where 1.0 means exactly at the ceiling. peakEstimate measures the middle of that
 * history, heldPeak keeps the largest recent result, and process turns it into a smoothed gain for
 * the delayed frame. The parameters must be set once before audio passes: until then
 * processLimiter puts out silence. Meter maxima gather per sample while the panel is shown and are
 * pushed on a block's last sample.
 */
#include "modules/effects/Limiter.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr int windowLength = TruePeakKernel::taps;
// With 48 taps this is index 23, a sample that arrived 24 calls before the newest one.
constexpr int centre = TruePeakKernel::halfTaps - 1; // the window's sample just before the points
constexpr int meterRenewalInterval = 12;             // meter pushes between renewals of the level maximum

double decibelsToGain (float decibels) noexcept
{
    return decibels <= -100.0f ? 0.0 : std::pow (10.0, (double)decibels / 20.0);
}

// The float nearest to `value` whose magnitude does not exceed `limit`.
float atMost (double value, double limit) noexcept
{
    // Rounding to float can land just above the double limit, so the result steps toward zero
    // until it fits.
    auto result = (float)value;
    while (std::abs ((double)result) > limit && result != 0.0f)
        result = std::nextafter (result, 0.0f);
    return result;
}
} // namespace

std::int32_t limiterLookahead (double sampleRate) noexcept
{
    // 48000 Hz gives 240 samples; 44100 Hz gives 220.5, which rounds to 220.
    return std::max (roundHalfEven (0.005 * sampleRate), 2);
}

LimiterState::LimiterState (double rate)
    : sampleRate (rate)
    , lookahead (limiterLookahead (rate))
    , kernel (&buildTruePeakKernel())
    , delay ((size_t)lookahead + TruePeakKernel::halfTaps)
    , peaks ((size_t)lookahead + 4)
{
    // The two averages together span lookahead + 1 samples (121 and 121 at a look-ahead of 240). A
    // gain held that long has therefore passed fully through both when the peak leaves the delay.
    firstAverage.prepare (lookahead / 2 + 1);
    secondAverage.prepare (lookahead - lookahead / 2 + 1);
    slowAttack = -std::expm1 (-1.0 / (0.045 * rate));
    inputGain.setLength (0.005, rate);
    inputGain.jumpTo (1.0);
}

void LimiterState::setParameters (float inputDb, float ceilingDb, float releaseMs) noexcept
{
    inputDb = std::clamp (finiteOrZero (inputDb), -24.0f, 24.0f);
    ceilingDb = std::clamp (finiteOr (ceilingDb, -1.0f), -24.0f, 0.0f);
    releaseMs = std::clamp (finiteOr (releaseMs, 120.0f), 20.0f, 1000.0f);
    // Each value is recomputed only when it changes, which spares the power and exponential calls
    // on repeated refreshes. The first call jumps to the input gain; later ones glide to avoid a
    // step in level.
    if (!initialised || inputDb != lastInput)
    {
        if (initialised)
            inputGain.retarget (decibelsToGain (inputDb));
        else
            inputGain.jumpTo (decibelsToGain (inputDb));
        lastInput = inputDb;
    }
    if (!initialised || ceilingDb != lastCeiling)
    {
        // The ceiling changes at once, without a glide; process corrects the frames still in the
        // delay that were measured against a higher one.
        ceiling = decibelsToGain (ceilingDb);
        inverseCeiling = ceiling > 0.0 ? 1.0 / ceiling : 0.0;
        lastCeiling = ceilingDb;
    }
    if (!initialised || releaseMs != lastRelease)
    {
        const double seconds = releaseMs / 1000.0;
        // The fast follower recovers in 0.3 of the release time: 36 ms for a release of 120 ms.
        fastRelease = -std::expm1 (-1.0 / (0.3 * seconds * sampleRate));
        release = -std::expm1 (-1.0 / (seconds * sampleRate));
        lastRelease = releaseMs;
    }
    initialised = true;
}

double LimiterState::peakEstimate (const std::array<double, 2>& normalised) noexcept
{
    const double* windows[2] = {history[0].data() + historyIndex, history[1].data() + historyIndex};
    double peak = std::max (std::abs (windows[0][centre]), std::abs (windows[1][centre]));

    // A loud new sample keeps the check between samples running for as long as that sample stays
    // in the window.
    if (std::max (std::abs (normalised[0]), std::abs (normalised[1])) > kernel->armingThreshold)
        armed = windowLength;
    if (armed > 0)
    {
        --armed;
        const double neighbours = std::max ({std::abs (windows[0][centre]), std::abs (windows[0][centre + 1]),
                                             std::abs (windows[1][centre]), std::abs (windows[1][centre + 1])});
        // The step maximum restarts every 48 samples, so the running and previous blocks are both
        // needed to cover the whole window.
        const double largestStep = std::max (blockStep, previousBlockStep);
        // Skipped only when no point between the two samples can come near the ceiling.
        if (!(neighbours + kernel->linearDeviationBound * largestStep < TruePeakKernel::ceilingMargin))
            for (const auto* window : windows)
                for (const double point : kernel->interpolate (window))
                    peak = std::max (peak, std::abs (point) / TruePeakKernel::ceilingMargin);
    }
    return peak;
}

double LimiterState::heldPeak (double peak) noexcept
{
    const auto capacity = (std::int64_t)peaks.size();
    // At most one entry is added per call, each with its own expiry, so removing one is enough.
    // Head and tail are running counts, taken modulo the capacity only for access.
    if (peakHead != peakTail && peaks[(size_t)(peakHead % capacity)].expiry <= sampleCounter)
        ++peakHead;
    if (peak > 1.0)
    {
        // Peaks fall from head to tail, so the head is the maximum. A new peak removes those it
        // equals or exceeds, as they would expire sooner: after 1.5 and 1.2, a 1.3 leaves 1.5 and
        // 1.3.
        while (peakTail != peakHead && peaks[(size_t)((peakTail - 1) % capacity)].peak <= peak)
            --peakTail;
        if (peakTail - peakHead == capacity)
            ++peakHead;
        // The measured sample leaves the delay lookahead calls from now and its right neighbour
        // one call later. Lasting lookahead + 2 calls, this one included, the hold covers both
        // sides of a point between them.
        peaks[(size_t)(peakTail % capacity)] = {peak, sampleCounter + lookahead + 2};
        ++peakTail;
    }
    ++sampleCounter;
    return peakHead != peakTail ? peaks[(size_t)(peakHead % capacity)].peak : 1.0;
}

std::array<float, 2> LimiterState::process (float left, float right) noexcept
{
    const double gain = inputGain.advance();
    const std::array<double, 2> x{(double)finiteOrZero (left) * gain, (double)finiteOrZero (right) * gain};

    auto& slot = delay[(size_t)delayIndex];
    // Read before the slot is overwritten, so the delay equals the full buffer length. The ceiling
    // is stored along with the frame.
    const auto delayed = slot;
    slot = {x[0], x[1], ceiling};
    delayIndex = (delayIndex + 1) % (std::int64_t)delay.size();

    const std::array<double, 2> normalised{x[0] * inverseCeiling, x[1] * inverseCeiling};
    blockStep = std::max (
        {blockStep, std::abs (normalised[0] - lastNormalised[0]), std::abs (normalised[1] - lastNormalised[1])});
    lastNormalised = normalised;
    for (size_t channel = 0; channel < 2; ++channel)
        history[channel][(size_t)historyIndex] = history[channel][(size_t)(historyIndex + windowLength)] =
            normalised[channel];
    // After this step the index marks the oldest sample, where the contiguous window for
    // peakEstimate begins, so the increment must come before that call.
    if (++historyIndex == windowLength)
    {
        historyIndex = 0;
        previousBlockStep = blockStep;
        blockStep = 0.0;
    }

    const double held = heldPeak (peakEstimate (normalised));
    const double required = held > 1.0 ? 1.0 / held : 1.0;

    // The fast follower drops to the required gain at once and recovers quickly. The slow one
    // needs sustained reduction to move far, so taking the lower of the two gives short peaks a
    // quick recovery and dense material a longer one.
    fast = std::min (required, fast + (required - fast) * fastRelease);
    slow += (required - slow) * (required < slow ? slowAttack : release);
    const double smoothed = std::min (firstAverage.next (std::min (fast, slow)), 1.0);
    double k = std::min (secondAverage.next (smoothed), 1.0);
    // If the ceiling fell from 1.0 to 0.5 while the frame waited, its gain is halved. A raised
    // ceiling is not made up for here.
    if (delayed.ceiling > ceiling)
        k *= ceiling / delayed.ceiling;
    const double level = std::max (std::abs (delayed.left), std::abs (delayed.right));
    // Last bound on the sample itself, whatever the smoothing gave; both channels share the gain,
    // so the stereo balance stays.
    if (k * level > ceiling)
        k = ceiling / level;

    lastGain = k;
    lastLevel = level;
    return {atMost (delayed.left * k, ceiling), atMost (delayed.right * k, ceiling)};
}

void LimiterState::reset() noexcept
{
    // Clears the signal history and gain state but keeps the parameters and initialised, so
    // processing can go on without another setParameters.
    std::fill (delay.begin(), delay.end(), DelayedFrame{});
    for (auto& channel : history)
        channel.fill (0.0);
    lastNormalised = {};
    historyIndex = 0;
    delayIndex = 0;
    peakHead = peakTail = sampleCounter = 0;
    blockStep = previousBlockStep = 0.0;
    armed = 0;
    firstAverage.restart();
    secondAverage.restart();
    fast = slow = lastGain = 1.0;
    lastLevel = 0.0;
}

void LimiterState::pushMeters (RuntimeDisplay& display) noexcept
{
    const auto level = (float)blockLevel;
    // Pushed before the renewal below, so the maximum taken from the history includes this level.
    scope.push ((float)blockReduction, level);
    blockReduction = blockLevel = 0.0;
    // Between renewals the maximum only rises; every 12th push it is taken again from the whole
    // history, so a peak leaves it at most 12 pushes after it scrolled out.
    if (++pushesSinceRenewal >= meterRenewalInterval)
    {
        pushesSinceRenewal = 0;
        const auto& levels = scope.rings[1];
        levelMaximum = *std::max_element (levels.begin(), levels.end());
    }
    else
        levelMaximum = std::max (levelMaximum, level);
    display.value = levelMaximum;
}

void LimiterState::clearMeters (RuntimeDisplay& display) noexcept
{
    scope.clear();
    display.value = levelMaximum = 0.0f;
    pushesSinceRenewal = 0;
    blockReduction = blockLevel = 0.0;
}

void makeLimiterState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<LimiterState> (context.sampleRate);
}

void refreshLimiter (const BlockPreparation&, ModuleNode& node) noexcept
{
    // A bypassed module gets no state, hence the check.
    if (auto* state = kindStateOf<LimiterState> (node))
        state->setParameters (node.parameters[positions::limiter::parameter::input],
                              node.parameters[positions::limiter::parameter::ceiling],
                              node.parameters[positions::limiter::parameter::release]);
}

void prepareLimiterBlock (const BlockPreparation&, ModuleNode& node) noexcept
{
    // Acts only on the block where the panel goes from shown to hidden, so old history is gone
    // when it reappears.
    if (node.display.hadDisplay && !node.display.hasDisplay)
        if (auto* state = kindStateOf<LimiterState> (node))
            state->clearMeters (node.runtime->display);
}

void processLimiter (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    processStereoSamples<LimiterState> (context, node, start, count, 0, 1,
                                        [&] (LimiterState& state, CablePosition at, float l, float r)
                                        {
                                            if (!state.initialised)
                                                return std::pair{0.0f, 0.0f};
                                            const auto y = state.process (l, r);
                                            if (node.display.hasDisplay)
                                            {
                                                // Stored as a reduction, so a gain of 0.5 gives 0.5
                                                // and an untouched signal gives 0.
                                                state.blockReduction =
                                                    std::max (state.blockReduction, 1.0 - state.lastGain);
                                                state.blockLevel =
                                                    std::max (state.blockLevel, std::min (state.lastLevel, 1000.0));
                                                if (context.isLastSample (at.sample))
                                                {
                                                    auto& display = node.runtime->display;
                                                    display.gain = (float)state.lastGain;
                                                    display.level = (float)state.lastLevel;
                                                    state.pushMeters (display);
                                                }
                                            }
                                            return std::pair{y[0], y[1]};
                                        });
}

std::int32_t limiterLatency (const Module&, double sampleRate) noexcept
{
    // Must equal the length of the delay buffer, or the reported latency would not match the
    // audio: 240 + 24 = 264 samples at 48000 Hz.
    return limiterLookahead (sampleRate) + TruePeakKernel::halfTaps;
}
} // namespace tessivane
