#include "modules/effects/TapeEcho.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/FastMaths.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace tessivane
{
namespace
{
namespace input = positions::tape_echo::input;
namespace parameter = positions::tape_echo::parameter;

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double tapeSeconds = 32.0018; // the longest time plus the widest flutter excursion

float onePole (double frequency, double rate) noexcept
{
    return (float)(1.0 - std::exp (-twoPi * frequency / rate));
}

// sin (phase) for a phase in 0 .. 2 pi, from the shared table.
float sineOf (const SineTable& table, double phase) noexcept
{
    const double position = phase / twoPi * (double)sineTableSteps;
    const int index = std::clamp ((int)position, 0, sineTableSteps - 1);
    const float fraction = (float)(position - (double)index);
    return table[(size_t)index] + fraction * (table[(size_t)index + 1] - table[(size_t)index]);
}

double wrapPhase (double phase) noexcept
{
    return phase >= twoPi ? phase - twoPi : phase;
}
} // namespace

float tapeEchoLoopGain (float feedback) noexcept
{
    return feedback > 0.95f ? 0.95f + (feedback - 0.95f) * 0.59999996f / 0.050000012f : feedback;
}

TapeEchoState::TapeEchoState (double rate, std::int64_t moduleId, std::int32_t voiceIndex)
    : sampleRate (rate > 0.0 ? rate : 44100.0)
    , sine (sharedSineTable())
{
    timeCoefficient = 1.0 - std::exp (-1.0 / (0.05 * sampleRate));
    maxRise = 0.95 / sampleRate;
    maxFall = 3.0 / sampleRate;
    wowDriftCoefficient = 1.0 - std::exp (-1.0 / (0.24 * sampleRate));
    wowIncrement = twoPi * 0.63 / sampleRate;
    flutterIncrement = twoPi * 6.13 / sampleRate;
    emphasisCoefficient = onePole (3000.0, sampleRate);
    emphasisAmount = (float)(0.45 * std::exp (-twoPi * 3000.0 / sampleRate));
    deEmphasisMix = emphasisAmount / (1.0f + emphasisAmount);
    highPassCoefficient = onePole (28.0, sampleRate);
    rampLength = (std::int32_t)std::floor (0.01 * sampleRate);
    mixRampLength = (std::int32_t)std::floor (0.005 * sampleRate);

    const auto seed = (std::uint64_t)(moduleId * 31 + (std::int64_t)voiceIndex + 1413566533);
    wow.state = seed ^ 0x574F57u;
    channels[0].noise.state = seed;
    channels[1].noise.state = seed + 0x9E3779B9u;
    heads.lowPassCoefficient = FloatLanes{onePole (4800.0, sampleRate), onePole (4560.0, sampleRate), 0.0f, 0.0f};
    heads.emphasisAmount = everyLane (emphasisAmount);
    heads.deEmphasisMix = everyLane (deEmphasisMix);
    heads.emphasisCoefficient = everyLane (emphasisCoefficient);
    heads.highPassCoefficient = everyLane (highPassCoefficient);
    for (auto& channel : channels)
        channel.tape.allocate ((size_t)std::ceil (tapeSeconds * sampleRate) + 2);
}

float TapeEchoState::playback (const Channel& channel, double delaySeconds) const noexcept
{
    const auto length = (std::int64_t)channel.tape.size();
    const double d = std::max (1.0, delaySeconds * sampleRate);
    const auto n = (std::int64_t)d;
    const float f = (float)(d - (double)n);
    const auto at = [&] (std::int64_t back)
    {
        // The delay stays within one loop of tape, so one wrap is enough; the remainder only guards.
        auto index = writeIndex - back;
        if (index < 0)
            index += length;
        if (index < 0 || index >= length)
            index = (index % length + length) % length;
        return channel.tape[(size_t)index];
    };
    const float newer = at (n);
    return newer + f * (at (n + 1) - newer);
}

void TapeEchoState::record (FloatLanes input, FloatLanes played, float loopGain, float lowPass, float hiss) noexcept
{
    auto& h = heads;
    h.feedbackLowPass =
        lowPass >= 1.0f ? played : h.feedbackLowPass + everyLane (lowPass) * (played - h.feedbackLowPass);
    const FloatLanes x = everyLane (loopGain) * h.feedbackLowPass + input;

    // Record head: pre-emphasis into the saturation, de-emphasis after it.
    const FloatLanes d = x - h.emphasis;
    const FloatLanes y = fastTanhLanes (x + d * h.emphasisAmount);
    FloatLanes r = y + (h.deEmphasis - y) * h.deEmphasisMix;
    h.emphasis += h.emphasisCoefficient * d;
    h.deEmphasis += h.emphasisCoefficient * (r - h.deEmphasis);
    if (hiss > 0.0f)
    {
        const FloatLanes draws{channels[0].noise.nextBipolar(), channels[1].noise.nextBipolar(), 0.0f, 0.0f};
        r += everyLane (hiss) * draws;
    }

    h.recordLowPass += (r - h.recordLowPass) * h.lowPassCoefficient;
    h.highPass += (h.recordLowPass - h.highPass) * h.highPassCoefficient;
    const FloatLanes written = h.recordLowPass - h.highPass;
    for (int lane = 0; lane < 2; ++lane)
    {
        if (std::isfinite (written[lane]))
            channels[(size_t)lane].tape[(size_t)writeIndex] = written[lane];
        else
            for (auto* filter : {&h.emphasis, &h.deEmphasis, &h.recordLowPass, &h.highPass, &h.feedbackLowPass})
                (*filter)[lane] = 0.0f;
    }
}

std::pair<float, float> TapeEchoState::process (const TapeEchoSettings& controls, float left, float right) noexcept
{
    follow (controls);
    return render (left, right);
}

void TapeEchoState::follow (const TapeEchoSettings& controls) noexcept
{
    followedLoopGain = tapeEchoLoopGain (std::clamp (finiteOrZero (controls.feedback), 0.0f, 1.0f));
    const float cutoff = finiteOr (controls.feedbackCutoff, 20000.0f);
    if (cutoff != feedbackCutoffSeen)
    {
        feedbackCutoffSeen = cutoff;
        const float target = cutoff >= 20000.0f ? 1.0f : onePole (cutoff, sampleRate);
        started ? feedbackCoefficient.retarget (target, rampLength) : feedbackCoefficient.jumpTo (target);
    }
    const float noiseTarget = std::clamp (finiteOrZero (controls.noise), 0.0f, 1.0f) * 0.02f;
    const float flutterTarget = std::clamp (finiteOrZero (controls.flutter), 0.0f, 1.0f);
    const float mixTarget = std::clamp (finiteOrZero (controls.mix), 0.0f, 1.0f);
    if (!started)
    {
        noiseAmount.jumpTo (noiseTarget);
        flutterAmount.jumpTo (flutterTarget);
        mix.jumpTo (mixTarget);
        started = true;
    }
    else
    {
        noiseAmount.retarget (noiseTarget, rampLength);
        flutterAmount.retarget (flutterTarget, rampLength);
        mix.retarget (mixTarget, mixRampLength);
    }
    followedTime = controls.targetTime;
}

double TapeEchoState::transportTarget() const noexcept
{
    return std::clamp (finiteOr (followedTime, 0.375), 0.001, 32.0);
}

void TapeEchoState::glideTransport() noexcept
{
    // The transport glides to a new time, at most 4 times faster and about 2 times slower.
    const double target = transportTarget();
    if (currentTime == 0.0)
        currentTime = target;
    else if (const double d = target - currentTime; std::abs (d) >= 1.0e-10)
        currentTime += std::clamp (d * timeCoefficient, -maxFall, maxRise);
}

bool TapeEchoState::transportSettled() const noexcept
{
    // glideTransport then leaves the time as it is.
    return currentTime != 0.0 && std::abs (transportTarget() - currentTime) < 1.0e-10;
}

inline std::pair<float, float> TapeEchoState::renderHeads (const HeadControls& controls, float left,
                                                           float right) noexcept
{
    // Wow drifts towards a new random target every 0.35 .. 0.9 s.
    if (wowHold <= 0)
    {
        wowTarget = 2.0 * (double)wow.next() - 1.0;
        wowHold = std::max (1, (int)std::round ((0.35 + 0.55 * (double)wow.next()) * sampleRate));
    }
    --wowHold;
    wowDrift += (wowTarget - wowDrift) * wowDriftCoefficient;
    wowPhase = wrapPhase (wowPhase + (wowDrift * 0.24 + 1.0) * wowIncrement);
    flutterPhase = wrapPhase (flutterPhase + (wowDrift * 0.035 + 1.0) * flutterIncrement);

    delayL = delayR = currentTime;
    if (controls.flutter > 0.0f)
    {
        const double w = (double)sineOf (sine, wowPhase) + wowDrift * 0.15;
        const double s = (double)sineOf (sine, flutterPhase);
        const double depth = (double)controls.flutter * std::min (0.0018, currentTime * 0.0048);
        delayL = currentTime + depth * (0.9 * w + 0.1 * s);
        delayR = currentTime + depth * (0.84 * w + 0.16 * s);
    }

    const float playedL = playback (channels[0], delayL);
    const float playedR = playback (channels[1], delayR);
    record (FloatLanes{left, right, 0.0f, 0.0f}, FloatLanes{playedL, playedR, 0.0f, 0.0f}, followedLoopGain,
            controls.lowPass, controls.hiss);
    writeIndex = writeIndex + 1 < (std::int64_t)channels[0].tape.size() ? writeIndex + 1 : 0;

    reelPhase += std::clamp (0.12 / delayL, 0.15, 2.0) / sampleRate;
    if (reelPhase >= 1.0)
        reelPhase -= std::floor (reelPhase);
    const float m = controls.mix;
    return {playedL * m + left * (1.0f - m), playedR * m + right * (1.0f - m)};
}

std::pair<float, float> TapeEchoState::render (float left, float right) noexcept
{
    HeadControls controls;
    controls.lowPass = feedbackCoefficient.advance();
    controls.hiss = noiseAmount.advance();
    controls.flutter = flutterAmount.advance();
    controls.mix = mix.advance();
    glideTransport();
    return renderHeads (controls, left, right);
}

void TapeEchoState::renderRun (const float* left, const float* right, float* outLeft, float* outRight,
                               int count) noexcept
{
    const bool settled = feedbackCoefficient.steps == 0 && noiseAmount.steps == 0 && flutterAmount.steps == 0 &&
                         mix.steps == 0 && transportSettled();
    if (!settled)
    {
        for (int i = 0; i < count; ++i)
            std::tie (outLeft[i], outRight[i]) = render (left[i], right[i]);
        return;
    }
    // Ramps at rest and the transport at its time: only the heads move.
    HeadControls controls;
    controls.lowPass = feedbackCoefficient.value();
    controls.hiss = noiseAmount.value();
    controls.flutter = flutterAmount.value();
    controls.mix = mix.value();
    for (int i = 0; i < count; ++i)
        std::tie (outLeft[i], outRight[i]) = renderHeads (controls, left[i], right[i]);
}

void makeTapeEchoState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<TapeEchoState> (context.sampleRate, (std::int64_t)context.module.id, context.voiceIndex);
}

void processTapeEcho (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const auto& p = node.parameters;
    TapeEchoSettings settings;
    processSteadyStereoEffect<TapeEchoState> (
        context, node, start, count, input::left, input::right,
        [&] (TapeEchoState& state, const ControlReader& control)
        {
            const float time = control (input::time);
            if (!(time == node.sync.cachedControl))
            {
                node.sync.cachedControl = time;
                const bool synced = p[parameter::sync] > 0.5f;
                const double seconds = effectTiming::delaySeconds (synced, p[parameter::division], p[parameter::time],
                                                                   time, 1.0, context.transport.blockTempo);
                state.cachedTime = synced ? seconds : std::min (seconds, 2.0);
            }
            settings.targetTime = state.cachedTime;
            settings.feedback = p[parameter::feedback] + control (input::feedback);
            settings.mix = p[parameter::mix] + control (input::mix);
            settings.flutter = p[parameter::flutter] + control (input::flutter);
            settings.noise = p[parameter::noise] + control (input::noise);
            settings.feedbackCutoff = p[parameter::feedbackCutoff];
            if (const float x = std::clamp (control (input::feedbackCutoff), -1.0f, 1.0f); x != 0.0f)
                settings.feedbackCutoff = std::clamp (settings.feedbackCutoff * std::pow (200.0f, x), 100.0f, 20000.0f);
            return settings;
        });
    auto* state = kindStateOf<TapeEchoState> (node);
    if (state == nullptr)
        return;
    state->reportTapeWritten();
    if (node.display.hasDisplay)
    {
        auto& live = node.runtime->liveValues;
        // Synced, the division TIME moves it to: one longer per +0.1.
        live[0] = p[parameter::sync] > 0.5f
                      ? (float)effectTiming::syncedIndex (p[parameter::division], -10.0f * node.sync.cachedControl)
                      : (float)state->delayL;
        live[1] = std::clamp (finiteOrZero (settings.feedback), 0.0f, 1.0f);
        live[2] = settings.feedbackCutoff;
        live[3] = state->mix.value();
        live[4] = state->flutterAmount.value();
        live[5] = state->noiseAmount.value() / 0.02f;
        node.runtime->display.phase = state->reelPhase; // where the spools of the panel's deck stand
    }
}
} // namespace tessivane
