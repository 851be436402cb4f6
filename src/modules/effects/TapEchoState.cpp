/*
 * Sizes the delay memory of a multi-tap echo, prepares its ramps and clears its playback state. A
 * new runtime works out its delay time from the parameters and tempo, then passes it with the tap
 * count to the set-up, which turns both into history frames. The set-up ends in the same reset
 * that a memory release runs, so both leave the state ready to start over.
 */
#include "modules/effects/TapEchoState.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "catalogue/SyncParameters.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr double rampSeconds = 0.02;
constexpr double fadeSeconds = 0.025;
namespace parameter = positions::tap_echo::parameter;

} // namespace

// At 0.5 s, 16 taps and 48000 Hz the last tap reaches 4.75 times the time and the loop adds 4, so
// 8.75 * 24000 + 4 = 210004 frames. A time that is not finite counts as the longest, which errs
// towards too much memory.
double TapEchoState::neededFrames (double seconds, int tapCount, double sampleRate) noexcept
{
    // Sixteen taps reach (1 + 15/4) times the time, and the feedback loop of the pattern adds
    // another quarter per tap.
    const auto time = std::clamp (finiteOr (seconds, maxTapTime), 0.02, maxTapTime);
    const auto lastTap = (float)std::clamp (tapCount - 1, 0, taps - 1) * 0.25f + 1.0f;
    const auto loop = (double)std::clamp (tapCount, 1, taps) * 0.25;
    return ((double)lastTap + loop) * sampleRate * time + 4.0;
}

void TapEchoState::setUp (double rate, double seconds, int tapCount)
{
    // Zero, negative, subnormal, infinite and NaN rates fall back to 44100, since the steps below
    // divide by the rate.
    sampleRate = std::isnormal (rate) && rate > 0.0 ? rate : 44100.0;
    history.setUp (sampleRate, neededFrames (seconds, tapCount, sampleRate));

    timeSmoother.reset (sampleRate, rampSeconds);
    for (auto& smoother : levelSmoothers)
        smoother.reset (sampleRate, rampSeconds);
    for (auto& smoother : panSmoothers)
        smoother.reset (sampleRate, rampSeconds);
    for (auto* smoother : {&toneSmoother, &mixSmoother, &tailSmoother})
        smoother->reset (sampleRate, rampSeconds);
    fadeSamples = std::max (1, (int)(sampleRate * fadeSeconds));
    // The integer overload takes a length in steps, not a rate and seconds.
    fade.reset (fadeSamples);

    // Applied once per sample, this covers about 63 % of a step in 120 ms.
    smoothing120ms = 1.0 - std::exp (-1.0 / (sampleRate * (double)0.12f));
    quarterSecondStep = 4.0 / sampleRate;
    reset();
}

void TapEchoState::releaseMemory() noexcept
{
    // An unregistered history keeps its pages; the reset below lowers its target to the minimum.
    if (history.isRegistered())
        history.release();
    reset();
}

// Rates, ramp lengths and coefficients from setUp stay; of the smoothers, only the fade is
// touched.
void TapEchoState::reset() noexcept
{
    history.resetPlayback();
    lastTimeSeen = -1.0f;
    tapMeters.fill (0.0f);
    parametersChanged = levelsDirty = pansDirty = pansMoving = true;
    lastLevels.fill (-1.0f);
    activeCount = 0;
    lastTapCount = -1;
    toneState.fill (0.0f);
    toneValueSeen = -1.0f;
    currentTime = requestedTime = pendingTime = 1.0;
    timeChangePending = false;
    // Setting both values also ends a crossfade in progress.
    fade.setCurrentAndTargetValue (0.0f);
    writePosition = fillFrames = silentFrames = 0;
    initialised = stereoSeen = false;
}

// A free time of 10 s is held to 4 s, while a synced division lasting 10 s stays 10 s.
double tapEchoTime (const std::array<float, maxParametersPerModule>& parameters, double tempo) noexcept
{
    if (parameters[parameter::sync] > 0.5f)
        return std::clamp (noteDivisionSeconds (parameters[parameter::division], tempo), 0.02,
                           TapEchoState::maxTapTime);
    return std::clamp (finiteOr ((double)parameters[parameter::time], 0.375), 0.02, 4.0);
}

void setUpTapEchoRuntime (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (context.module.bypassed)
        return;
    auto& state = runtime.makeKindState<TapEchoState>();
    // Released resources stay released until the engine is prepared again: no memory, no pool.
    if (context.engineReleased)
        return;
    const auto& parameters = context.module.parameters;
    // The rounded tap count needs no clamp here, as neededFrames holds it to 1..16.
    state.setUp (context.sampleRate, tapEchoTime (parameters, context.tempo),
                 roundHalfEven (parameters[parameter::length]));
}
} // namespace tessivane
