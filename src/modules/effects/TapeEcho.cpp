#include "modules/effects/TapeEcho.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/FastMaths.h"
#include "modules/ModuleNodeIo.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

// What the heads play and the record pair records at each sample of a run, worked out stage by stage:
// the ramps, the transport and the wow and flutter first, then what the heads read, then the record pair.
struct TapeEchoState::HeadRun
{
    double delayL[maxRunLength], delayR[maxRunLength]; // seconds
    // While a ramp moves or the controls follow the samples, one value each sample; else the first only.
    float lowPass[maxRunLength], hiss[maxRunLength], mix[maxRunLength], loopGain[maxRunLength];
    float playedL[maxRunLength], playedR[maxRunLength];
};

std::pair<float, float> TapeEchoState::process (const TapeEchoSettings& controls, float left, float right) noexcept
{
    float outLeft = 0.0f, outRight = 0.0f;
    renderRun (&left, &right, &outLeft, &outRight, 1, &controls);
    return {outLeft, outRight};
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

bool TapeEchoState::rampsAtRest() const noexcept
{
    return feedbackCoefficient.steps == 0 && noiseAmount.steps == 0 && flutterAmount.steps == 0 && mix.steps == 0 &&
           transportSettled();
}

// The ramps, the transport and the heads' wow and flutter over the run: each sample's delays, and its
// controls while they move (`moving`: sample k follows controls[k] when given, the ramps advance and the
// transport glides; else all rest at their values).
template <bool moving>
void TapeEchoState::moveHeads (HeadRun& run, int count, const TapeEchoSettings* controls) noexcept
{
    float flutter = flutterAmount.value();
    if constexpr (!moving)
    {
        run.lowPass[0] = feedbackCoefficient.value();
        run.hiss[0] = noiseAmount.value();
        run.mix[0] = mix.value();
        run.loopGain[0] = followedLoopGain;
    }
    for (int k = 0; k < count; ++k)
    {
        if constexpr (moving)
        {
            if (controls != nullptr)
                follow (controls[k]);
            run.lowPass[k] = feedbackCoefficient.advance();
            run.hiss[k] = noiseAmount.advance();
            flutter = flutterAmount.advance();
            run.mix[k] = mix.advance();
            run.loopGain[k] = followedLoopGain;
            glideTransport();
        }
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

        double left = currentTime, right = currentTime;
        if (flutter > 0.0f)
        {
            const double w = (double)sineOf (sine, wowPhase) + wowDrift * 0.15;
            const double s = (double)sineOf (sine, flutterPhase);
            const double depth = (double)flutter * std::min (0.0018, currentTime * 0.0048);
            left = currentTime + depth * (0.9 * w + 0.1 * s);
            right = currentTime + depth * (0.84 * w + 0.16 * s);
        }
        run.delayL[k] = left;
        run.delayR[k] = right;
    }
    delayL = run.delayL[count - 1];
    delayR = run.delayR[count - 1];
}

// What the heads play at samples from .. count - 1, as long as none of them reads what this stretch
// records: returns the end of the stretch (a sample whose read would need a sample of the stretch
// starts the next).
int TapeEchoState::playHeads (HeadRun& run, int from, int count) const noexcept
{
    const auto length = (std::int64_t)channels[0].tape.size();
    const float* const tapes[2] = {&channels[0].tape[0], &channels[1].tape[0]};
    const double* const delays[2] = {run.delayL, run.delayR};
    float* const played[2] = {run.playedL, run.playedR};
    std::int64_t head = writeIndex;
    for (int k = from; k < count; ++k)
    {
        for (int lane = 0; lane < 2; ++lane)
        {
            const double d = std::max (1.0, delays[lane][k] * sampleRate);
            const auto n = (std::int64_t)d;
            if (n <= k - from)
                return k;
            const float f = (float)(d - (double)n);
            const auto at = [&] (std::int64_t back)
            {
                // The delay stays within one loop of tape, so one wrap is enough; the remainder only guards.
                auto index = head - back;
                if (index < 0)
                    index += length;
                if (index < 0 || index >= length)
                    index = (index % length + length) % length;
                return tapes[lane][(size_t)index];
            };
            const float newer = at (n);
            played[lane][k] = newer + f * (at (n + 1) - newer);
        }
        head = head + 1 < length ? head + 1 : 0;
    }
    return count;
}

// The record pair over samples from .. to - 1: what the heads played back through the feedback low-pass,
// added to the inputs and recorded through the pre-emphasised, saturating head, with hiss, between the
// tape's band limits. The saturation runs on two samples of both channels at once (lanes L, R, L, R); the
// filters around it, one sample at a time in lanes 0 and 1.
template <bool moving>
void TapeEchoState::recordPair (const HeadRun& run, const float* left, const float* right, int from, int to) noexcept
{
    auto& h = heads;
    const auto length = (std::int64_t)channels[0].tape.size();
    float* const tapes[2] = {&channels[0].tape[0], &channels[1].tape[0]};
    const auto at = [] (const float* values, int k) { return values[moving ? k : 0]; };

    // Up to the saturation: the feedback low-pass, the input, the pre-emphasis.
    const auto beforeHead = [&] (int k)
    {
        const FloatLanes played{run.playedL[k], run.playedR[k], 0.0f, 0.0f};
        const float lowPass = at (run.lowPass, k);
        h.feedbackLowPass =
            lowPass >= 1.0f ? played : h.feedbackLowPass + everyLane (lowPass) * (played - h.feedbackLowPass);
        const FloatLanes x = everyLane (at (run.loopGain, k)) * h.feedbackLowPass + FloatLanes{left[k], right[k], 0.0f, 0.0f};
        const FloatLanes d = x - h.emphasis;
        h.emphasis += h.emphasisCoefficient * d;
        return x + d * h.emphasisAmount;
    };
    // After it: the de-emphasis, the hiss, the band limits, the tape; a bit for each lane whose result
    // was not finite (its filters start again from 0 and its tape keeps what it held).
    const auto afterHead = [&] (int k, FloatLanes y, std::int64_t head)
    {
        FloatLanes r = y + (h.deEmphasis - y) * h.deEmphasisMix;
        h.deEmphasis += h.emphasisCoefficient * (r - h.deEmphasis);
        if (const float hiss = at (run.hiss, k); hiss > 0.0f)
        {
            const FloatLanes draws{channels[0].noise.nextBipolar(), channels[1].noise.nextBipolar(), 0.0f, 0.0f};
            r += everyLane (hiss) * draws;
        }
        h.recordLowPass += (r - h.recordLowPass) * h.lowPassCoefficient;
        h.highPass += (h.recordLowPass - h.highPass) * h.highPassCoefficient;
        const FloatLanes written = h.recordLowPass - h.highPass;
        int stopped = 0;
        for (int lane = 0; lane < 2; ++lane)
        {
            if (std::isfinite (written[lane]))
                tapes[lane][(size_t)head] = written[lane];
            else
            {
                stopped |= 1 << lane;
                for (auto* filter : {&h.emphasis, &h.deEmphasis, &h.recordLowPass, &h.highPass, &h.feedbackLowPass})
                    (*filter)[lane] = 0.0f;
            }
        }
        return stopped;
    };
    const auto advance = [length] (std::int64_t head) { return head + 1 < length ? head + 1 : 0; };
    const auto lanes01 = [] (FloatLanes y) { return __builtin_shufflevector (y, FloatLanes{}, 0, 1, 4, 4); };
    const auto lanes23 = [] (FloatLanes y) { return __builtin_shufflevector (y, FloatLanes{}, 2, 3, 4, 4); };

    std::int64_t head = writeIndex;
    int k = from;
    for (; k + 1 < to; k += 2)
    {
        const FloatLanes first = beforeHead (k);
        const FloatLanes emphasis = h.emphasis, feedbackLowPass = h.feedbackLowPass;
        const FloatLanes second = beforeHead (k + 1);
        const FloatLanes y = fastTanhLanes (__builtin_shufflevector (first, second, 0, 1, 4, 5));
        const int stopped = afterHead (k, lanes01 (y), head);
        head = advance (head);
        if (stopped == 0)
            afterHead (k + 1, lanes23 (y), head);
        else
        {
            // The second sample starts again from the filters the first one left, the stopped lanes at 0.
            h.emphasis = emphasis;
            h.feedbackLowPass = feedbackLowPass;
            for (int lane = 0; lane < 2; ++lane)
                if ((stopped & (1 << lane)) != 0)
                    h.emphasis[lane] = h.feedbackLowPass[lane] = 0.0f;
            afterHead (k + 1, fastTanhLanes (beforeHead (k + 1)), head);
        }
        head = advance (head);
    }
    if (k < to)
    {
        afterHead (k, fastTanhLanes (beforeHead (k)), head);
        head = advance (head);
    }
    writeIndex = head;
}
// The outputs of samples from .. to - 1: what the heads played, mixed with the inputs.
template <bool moving>
void TapeEchoState::mixOutputs (const HeadRun& run, const float* left, const float* right, float* outLeft,
                                float* outRight, int from, int to) const noexcept
{
    for (int k = from; k < to; ++k)
    {
        const float m = run.mix[moving ? k : 0];
        const float l = left[k], r = right[k];
        outLeft[k] = run.playedL[k] * m + l * (1.0f - m);
        outRight[k] = run.playedR[k] * m + r * (1.0f - m);
    }
}

void TapeEchoState::renderRun (const float* left, const float* right, float* outLeft, float* outRight, int count,
                               const TapeEchoSettings* controls) noexcept
{
    if (count <= 0)
        return;
    HeadRun run;
    const bool moving = controls != nullptr || !rampsAtRest();
    moving ? moveHeads<true> (run, count, controls) : moveHeads<false> (run, count, controls);
    // Stretches in which no head reads what the record pair writes (the delay is at least 1 ms, so a run
    // takes one or two).
    for (int from = 0; from < count;)
    {
        const int to = playHeads (run, from, count);
        moving ? recordPair<true> (run, left, right, from, to) : recordPair<false> (run, left, right, from, to);
        moving ? mixOutputs<true> (run, left, right, outLeft, outRight, from, to)
               : mixOutputs<false> (run, left, right, outLeft, outRight, from, to);
        from = to;
    }
    // The spools turn at the speed of the run's last sample.
    reelPhase += (double)count * std::clamp (0.12 / delayL, 0.15, 2.0) / sampleRate;
    if (reelPhase >= 1.0)
        reelPhase -= std::floor (reelPhase);
}

void makeTapeEchoState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<TapeEchoState> (context.sampleRate, (std::int64_t)context.module.id, context.voiceIndex);
}

void processTapeEcho (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<TapeEchoState> (node);
    if ((state == nullptr && !node.bypassed) || count <= 0)
        return;
    const int voice = context.voiceFor (node);
    float lefts[maxRunLength], rights[maxRunLength];
    RunInput (context.nodes, node.input (input::left), voice, 0.0f, context.at (start)).values (start, count, lefts);
    // A lone L feeds both channels.
    if (const RunInput right (context.nodes, node.input (input::right), voice, 0.0f, context.at (start));
        right.isConstant())
        std::copy_n (lefts, count, rights);
    else
        right.values (start, count, rights);
    if (node.bypassed)
    {
        writePairRun (node, start, count, lefts, rights);
        return;
    }

    const auto& p = node.parameters;
    const auto settingsAt = [&] (int position)
    {
        const ControlReader control{context, node, voice, context.at (position)};
        TapeEchoSettings settings;
        const float time = control (input::time);
        if (!(time == node.sync.cachedControl))
        {
            node.sync.cachedControl = time;
            const bool synced = p[parameter::sync] > 0.5f;
            const double seconds = effectTiming::delaySeconds (synced, p[parameter::division], p[parameter::time],
                                                               time, 1.0, context.transport.blockTempo);
            state->cachedTime = synced ? seconds : std::min (seconds, 2.0);
        }
        settings.targetTime = state->cachedTime;
        settings.feedback = p[parameter::feedback] + control (input::feedback);
        settings.mix = p[parameter::mix] + control (input::mix);
        settings.flutter = p[parameter::flutter] + control (input::flutter);
        settings.noise = p[parameter::noise] + control (input::noise);
        settings.feedbackCutoff = p[parameter::feedbackCutoff];
        if (const float x = std::clamp (control (input::feedbackCutoff), -1.0f, 1.0f); x != 0.0f)
            settings.feedbackCutoff = std::clamp (settings.feedbackCutoff * std::pow (200.0f, x), 100.0f, 20000.0f);
        return settings;
    };
    // While no control input has a cable, the settings hold over the run: followed once.
    bool steady = true;
    for (int index = 0; index < node.inputCount && steady; ++index)
        steady = index == input::left || index == input::right || !inputPatched (node, index);
    TapeEchoSettings settings;
    float outLeft[maxRunLength], outRight[maxRunLength];
    if (steady)
    {
        settings = settingsAt (start);
        state->follow (settings);
        state->renderRun (lefts, rights, outLeft, outRight, count);
    }
    else
    {
        TapeEchoSettings controls[maxRunLength];
        for (int k = 0; k < count; ++k)
            controls[k] = settingsAt (start + k);
        settings = controls[count - 1];
        state->renderRun (lefts, rights, outLeft, outRight, count, controls);
    }
    for (int k = 0; k < count; ++k)
    {
        outLeft[k] = finiteOrZero (outLeft[k]);
        outRight[k] = finiteOrZero (outRight[k]);
    }
    writePairRun (node, start, count, outLeft, outRight);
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
