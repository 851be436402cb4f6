#include "modules/effects/TapeEcho.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/FastMaths.h"
#include "dsp/TanhRun.h"
#include "modules/ModuleNodeIo.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <type_traits>

namespace tessivane
{
namespace
{
namespace input = positions::tape_echo::input;
constexpr int leftOutput = 0, rightOutput = 1; // outputs L and R
namespace parameter = positions::tape_echo::parameter;

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double tapeSeconds = 32.0018; // the longest time plus the widest flutter excursion

float onePole (double frequency, double rate) noexcept
{
    return (float)(1.0 - std::exp (-twoPi * frequency / rate));
}

// Where a voice's draws start: the wow's and both channels' hiss follow from it.
std::uint64_t drawSeed (std::int64_t moduleId, std::int32_t voiceIndex) noexcept
{
    return (std::uint64_t) (moduleId * 31 + (std::int64_t)voiceIndex + 1413566533);
}

// Two floats from `values` into lanes 0 and 1 (lanes 2 and 3 zero), and back.
FloatLanes pairAt (const float* values) noexcept
{
    return FloatLanes{values[0], values[1], 0.0f, 0.0f};
}

void storePair (float* values, FloatLanes lanes) noexcept
{
    values[0] = lanes[0];
    values[1] = lanes[1];
}

bool pairFinite (FloatLanes lanes) noexcept
{
    const FloatLanes zeroWhenFinite = lanes - lanes;
    return zeroWhenFinite[0] == 0.0f && zeroWhenFinite[1] == 0.0f;
}

// What the record chain works on for `channelCount` channels: both in lanes 0 and 1, or the left alone as a
// float. A lane runs the float's steps, so the left channel gives the same values either way.
template <int channelCount>
using ChannelValues = std::conditional_t<channelCount == 2, FloatLanes, float>;

template <int channelCount>
ChannelValues<channelCount> valuesAt (const float* values) noexcept
{
    if constexpr (channelCount == 2)
        return pairAt (values);
    else
        return values[0];
}

template <int channelCount>
void storeValues (float* values, ChannelValues<channelCount> v) noexcept
{
    if constexpr (channelCount == 2)
        storePair (values, v);
    else
        values[0] = v;
}

template <int channelCount>
ChannelValues<channelCount> spread (float value) noexcept
{
    if constexpr (channelCount == 2)
        return everyLane (value);
    else
        return value;
}

template <int channelCount>
ChannelValues<channelCount> inputsAt (const float* left, const float* right, int k) noexcept
{
    if constexpr (channelCount == 2)
        return FloatLanes{left[k], right[k], 0.0f, 0.0f};
    else
        return left[k];
}

// The channels' lanes of a filter value kept for both channels, and back into it.
template <int channelCount>
ChannelValues<channelCount> lanesOf (FloatLanes kept) noexcept
{
    if constexpr (channelCount == 2)
        return kept;
    else
        return kept[0];
}

template <int channelCount>
void keepLanes (FloatLanes& kept, ChannelValues<channelCount> v) noexcept
{
    if constexpr (channelCount == 2)
        kept = v;
    else
        kept[0] = v;
}

float laneOf (FloatLanes values, int lane) noexcept
{
    return values[lane];
}

float laneOf (float value, int) noexcept
{
    return value;
}

void clearLane (FloatLanes& values, int lane) noexcept
{
    values[lane] = 0.0f;
}

void clearLane (float& value, int) noexcept
{
    value = 0.0f;
}

bool valuesFinite (FloatLanes values) noexcept
{
    return pairFinite (values);
}

bool valuesFinite (float value) noexcept
{
    return value - value == 0.0f;
}
} // namespace

float tapeEchoLoopGain (float feedback) noexcept
{
    return feedback > 0.95f ? 0.95f + (feedback - 0.95f) * 0.59999996f / 0.050000012f : feedback;
}

TapeEchoState::TapeEchoState (double rate, std::int64_t moduleId, std::int32_t voiceIndex)
    : sampleRate (rate > 0.0 ? rate : 44100.0)
    , wander (sampleRate, drawSeed (moduleId, voiceIndex) ^ 0x574F57u)
{
    timeCoefficient = 1.0 - std::exp (-1.0 / (0.05 * sampleRate));
    maxRise = 0.95 / sampleRate;
    maxFall = 3.0 / sampleRate;
    emphasisCoefficient = onePole (3000.0, sampleRate);
    emphasisAmount = (float)(0.45 * std::exp (-twoPi * 3000.0 / sampleRate));
    deEmphasisMix = emphasisAmount / (1.0f + emphasisAmount);
    highPassCoefficient = onePole (28.0, sampleRate);
    rampLength = (std::int32_t)std::floor (0.01 * sampleRate);
    mixRampLength = (std::int32_t)std::floor (0.005 * sampleRate);

    const auto seed = drawSeed (moduleId, voiceIndex);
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
// The delays of a sample's two heads lie side by side (L, R), and so do the channels' values from the heads
// on (the left channel's alone while the right one rests).
struct TapeEchoState::HeadRun
{
    std::int32_t whole[2 * maxRunLength];     // each head's delay in whole samples (at least 1) ...
    float fraction[2 * maxRunLength];         // ... and the fraction beyond
    std::int32_t shallowest = 0, deepest = 0; // the least and the greatest whole delay of the run
    // While a ramp moves or the controls follow the samples, one value each sample; else the first only.
    float lowPass[maxRunLength], hiss[maxRunLength], mix[maxRunLength], loopGain[maxRunLength];
    float played[2 * maxRunLength];
    float driven[2 * maxRunLength], saturated[2 * maxRunLength]; // before and after the saturation
    float recorded[2 * maxRunLength];
};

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
[[gnu::always_inline]] inline void TapeEchoState::moveHeads (HeadRun& run, int count,
                                                             const TapeEchoSettings* controls) noexcept
{
    DoublePair excursions[maxRunLength];
    wander.render (excursions, count);
    // The flutter's depth in seconds at the transport's time.
    const auto depthAt = [this] (float flutter)
    { return flutter > 0.0f ? (double)flutter * std::min (0.0018, currentTime * 0.0048) : 0.0; };
    double depth = depthAt (flutterAmount.value());
    if constexpr (!moving)
    {
        run.lowPass[0] = feedbackCoefficient.value();
        run.hiss[0] = noiseAmount.value();
        run.mix[0] = mix.value();
        run.loopGain[0] = followedLoopGain;
    }
    DoublePair time = DoublePair{} + currentTime * sampleRate, depthSamples = DoublePair{} + depth * sampleRate;
    using WholePair = std::int32_t __attribute__ ((vector_size (8)));
    using FloatPair = float __attribute__ ((vector_size (8)));
    const DoublePair one = DoublePair{} + 1.0;
    DoublePair shallowest = DoublePair{} + std::numeric_limits<double>::max(), deepest = one;
    for (int k = 0; k < count; ++k)
    {
        if constexpr (moving)
        {
            if (controls != nullptr)
                follow (controls[k]);
            run.lowPass[k] = feedbackCoefficient.advance();
            run.hiss[k] = noiseAmount.advance();
            const float flutter = flutterAmount.advance();
            run.mix[k] = mix.advance();
            run.loopGain[k] = followedLoopGain;
            glideTransport();
            depth = depthAt (flutter);
            time = DoublePair{} + currentTime * sampleRate;
            depthSamples = DoublePair{} + depth * sampleRate;
        }
        DoublePair delay = time + depthSamples * excursions[k];
        delay = delay > one ? delay : one;
        shallowest = delay < shallowest ? delay : shallowest;
        deepest = delay > deepest ? delay : deepest;
        const WholePair n = __builtin_convertvector(delay, WholePair);
        const FloatPair f = __builtin_convertvector(delay - __builtin_convertvector(n, DoublePair), FloatPair);
        std::memcpy (run.whole + 2 * k, &n, sizeof (n));
        std::memcpy (run.fraction + 2 * k, &f, sizeof (f));
    }
    run.shallowest = (std::int32_t)std::min (shallowest[0], shallowest[1]);
    run.deepest = (std::int32_t)std::max (deepest[0], deepest[1]);
    delayL = currentTime + depth * excursions[count - 1][0];
}

// What the heads play at samples from .. count - 1, as long as none of them reads what this stretch
// records: returns the end of the stretch (a sample whose read would need a sample of the stretch
// starts the next).
template <int channelCount>
[[gnu::always_inline]] inline int TapeEchoState::playHeads (HeadRun& run, int from, int count) const noexcept
{
    int to = count;
    if (run.shallowest < count - from)
        for (int k = from; k < count; ++k)
            if (std::min (run.whole[2 * k], run.whole[2 * k + 1]) <= k - from)
            {
                to = k;
                break;
            }
    const auto length = (std::int64_t)channels[0].tape.size();
    // Most stretches neither pass the tape's end nor read across it.
    const bool wraps = writeIndex + (to - from) > length || writeIndex - run.deepest - 1 < 0;
    for (int lane = 0; lane < channelCount; ++lane)
    {
        const float* const tape = &channels[lane].tape[0];
        const std::int32_t* const whole = run.whole + lane;
        const float* const fraction = run.fraction + lane;
        float* const played = run.played + lane;
        if (!wraps)
        {
            const std::int64_t head = writeIndex - from;
            for (int k = from; k < to; ++k)
            {
                const std::int64_t at = head + k - whole[2 * k];
                const float newer = tape[at];
                played[channelCount * k] = newer + fraction[2 * k] * (tape[at - 1] - newer);
            }
            continue;
        }
        std::int64_t head = writeIndex;
        for (int k = from; k < to; ++k)
        {
            const auto at = [&] (std::int64_t back)
            {
                // The delay stays within one loop of tape, so one wrap is enough; the remainder only guards.
                auto index = head - back;
                if (index < 0)
                    index += length;
                if (index < 0 || index >= length)
                    index = (index % length + length) % length;
                return tape[(size_t)index];
            };
            const float newer = at (whole[2 * k]);
            played[channelCount * k] = newer + fraction[2 * k] * (at (whole[2 * k] + 1) - newer);
            head = head + 1 < length ? head + 1 : 0;
        }
    }
    return to;
}

// The record pair over samples from .. to - 1: what the heads played back through the feedback low-pass,
// added to the inputs and recorded through the pre-emphasised, saturating head, with hiss, between the
// tape's band limits. Three stages, each over the stretch, both channels in lanes 0 and 1 (or the left
// alone): up to the saturation, the saturation (of the stretch's values all at once), after it. A sample
// whose result is not finite in a lane stops that lane there (its filters start again from 0 and its tape
// keeps what it held), and the stages go on from the sample after it.
template <bool moving, int channelCount>
[[gnu::always_inline]] inline void TapeEchoState::recordPair (HeadRun& run, const float* left, const float* right,
                                                              int from, int to) noexcept
{
    for (int k = from; k < to;)
    {
        const FloatLanes emphasis = heads.emphasis, feedbackLowPass = heads.feedbackLowPass;
        driveHeads<moving, channelCount> (run, left, right, k, to);
        fastTanhRun (run.driven + channelCount * k, run.saturated + channelCount * k, channelCount * (to - k));
        int stoppedLanes = 0;
        const int stoppedAt = recordStretch<moving, channelCount> (run, k, to, stoppedLanes);
        if (stoppedAt == to)
            return;
        // The filters before the saturation as they stood after the stopped sample, the stopped lanes at 0.
        heads.emphasis = emphasis;
        heads.feedbackLowPass = feedbackLowPass;
        driveHeads<moving, channelCount> (run, left, right, k, stoppedAt + 1);
        for (int lane = 0; lane < channelCount; ++lane)
            if ((stoppedLanes & (1 << lane)) != 0)
                heads.emphasis[lane] = heads.feedbackLowPass[lane] = 0.0f;
        k = stoppedAt + 1;
    }
}

// Up to the saturation: the feedback low-pass, the input, the pre-emphasis, into run.driven.
template <bool moving, int channelCount>
[[gnu::always_inline]] inline void TapeEchoState::driveHeads (HeadRun& run, const float* left, const float* right,
                                                              int from, int to) noexcept
{
    using Values = ChannelValues<channelCount>;
    Values feedbackLowPass = lanesOf<channelCount> (heads.feedbackLowPass),
           emphasis = lanesOf<channelCount> (heads.emphasis);
    const Values coefficient = lanesOf<channelCount> (heads.emphasisCoefficient);
    const Values amount = lanesOf<channelCount> (heads.emphasisAmount);
    const float restingLowPass = run.lowPass[0], restingGain = run.loopGain[0];
    for (int k = from; k < to; ++k)
    {
        const Values played = valuesAt<channelCount> (run.played + channelCount * k);
        const float lowPass = moving ? run.lowPass[k] : restingLowPass;
        feedbackLowPass =
            lowPass >= 1.0f ? played : feedbackLowPass + spread<channelCount> (lowPass) * (played - feedbackLowPass);
        const Values x = spread<channelCount> (moving ? run.loopGain[k] : restingGain) * feedbackLowPass +
                         inputsAt<channelCount> (left, right, k);
        const Values d = x - emphasis;
        emphasis += coefficient * d;
        storeValues<channelCount> (run.driven + channelCount * k, x + d * amount);
    }
    keepLanes<channelCount> (heads.feedbackLowPass, feedbackLowPass);
    keepLanes<channelCount> (heads.emphasis, emphasis);
}

// After the saturation: the de-emphasis, the hiss, the band limits, the tape (the left channel's also on
// the right tape while the right channel rests). Returns `to`, or the sample at which a lane's result was
// not finite (its bit set in `stoppedLanes`; the other lane's result is on the tape, the write position
// after that sample).
template <bool moving, int channelCount>
[[gnu::always_inline]] inline int TapeEchoState::recordStretch (HeadRun& run, int from, int to,
                                                                int& stoppedLanes) noexcept
{
    using Values = ChannelValues<channelCount>;
    auto& h = heads;
    Values deEmphasis = lanesOf<channelCount> (h.deEmphasis), recordLowPass = lanesOf<channelCount> (h.recordLowPass),
           highPass = lanesOf<channelCount> (h.highPass);
    const Values mixBack = lanesOf<channelCount> (h.deEmphasisMix),
                 coefficient = lanesOf<channelCount> (h.emphasisCoefficient);
    const Values lowPassCoefficient = lanesOf<channelCount> (h.lowPassCoefficient);
    const Values highPassCoefficient = lanesOf<channelCount> (h.highPassCoefficient);
    const float restingHiss = run.hiss[0];
    const auto noiseValues = [this]
    {
        if constexpr (channelCount == 2)
            return FloatLanes{channels[0].noise.nextBipolar(), channels[1].noise.nextBipolar(), 0.0f, 0.0f};
        else
            return channels[0].noise.nextBipolar();
    };
    const auto recordAt = [&] (int k)
    {
        const Values y = valuesAt<channelCount> (run.saturated + channelCount * k);
        Values r = y + (deEmphasis - y) * mixBack;
        deEmphasis += coefficient * (r - deEmphasis);
        if (const float hiss = moving ? run.hiss[k] : restingHiss; hiss > 0.0f)
            r += spread<channelCount> (hiss) * noiseValues();
        recordLowPass += (r - recordLowPass) * lowPassCoefficient;
        highPass += (recordLowPass - highPass) * highPassCoefficient;
        return recordLowPass - highPass;
    };
    float* const tapes[2] = {&channels[0].tape[0], &channels[1].tape[0]};
    const auto length = (std::int64_t)channels[0].tape.size();
    const auto keepFilters = [&]
    {
        keepLanes<channelCount> (h.deEmphasis, deEmphasis);
        keepLanes<channelCount> (h.recordLowPass, recordLowPass);
        keepLanes<channelCount> (h.highPass, highPass);
    };

    // Every result of the stretch is first taken as if all were finite, and the tapes take them when they
    // were. The de-emphasis tells: a saturated value that is not finite (the only way to a result that is
    // not, the filters after it being bounded) leaves it NaN from there to the stretch's end ...
    const Lcg48 noises[2] = {channels[0].noise, channels[1].noise};
    for (int k = from; k < to; ++k)
        storeValues<channelCount> (run.recorded + channelCount * k, recordAt (k));
    std::int64_t head = writeIndex;
    if (valuesFinite (deEmphasis)) [[likely]]
    {
        for (int k = from; k < to;)
        {
            const int end = (int)std::min<std::int64_t> (to, k + (length - head));
            for (int lane = 0; lane < 2; ++lane)
            {
                const float* const recorded = run.recorded + (lane < channelCount ? lane : 0);
                for (int j = k; j < end; ++j)
                    tapes[lane][(size_t)(head + (j - k))] = recorded[channelCount * j];
            }
            head += end - k;
            k = end;
            if (head == length)
                head = 0;
        }
        keepFilters();
        writeIndex = head;
        return to;
    }

    // ... else the stretch goes again sample by sample up to the one that was not.
    deEmphasis = lanesOf<channelCount> (h.deEmphasis);
    recordLowPass = lanesOf<channelCount> (h.recordLowPass);
    highPass = lanesOf<channelCount> (h.highPass);
    channels[0].noise = noises[0];
    channels[1].noise = noises[1];
    for (int k = from; k < to; ++k)
    {
        const Values written = recordAt (k);
        const bool finite = valuesFinite (written);
        for (int lane = 0; lane < channelCount; ++lane)
        {
            if (const float value = laneOf (written, lane); std::isfinite (value))
            {
                tapes[lane][(size_t)head] = value;
                if (channelCount == 1)
                    tapes[1][(size_t)head] = value;
            }
            else
            {
                stoppedLanes |= 1 << lane;
                clearLane (deEmphasis, lane);
                clearLane (recordLowPass, lane);
                clearLane (highPass, lane);
            }
        }
        head = head + 1 < length ? head + 1 : 0;
        if (!finite)
        {
            to = k;
            break;
        }
    }
    keepFilters();
    writeIndex = head;
    return to;
}

// The outputs of samples from .. to - 1: what the heads played, mixed with the inputs (the left's alone
// while the right channel rests).
template <bool moving, int channelCount>
[[gnu::always_inline]] inline void TapeEchoState::mixOutputs (const HeadRun& run, const float* left, const float* right,
                                                              float* outLeft, float* outRight, int from,
                                                              int to) const noexcept
{
    for (int k = from; k < to; ++k)
    {
        const float m = run.mix[moving ? k : 0];
        outLeft[k] = run.played[channelCount * k] * m + left[k] * (1.0f - m);
        if constexpr (channelCount == 2)
            outRight[k] = run.played[2 * k + 1] * m + right[k] * (1.0f - m);
    }
}

// Stretches in which no head reads what the record pair writes (the delay is at least 1 ms, so a run
// takes one or two).
template <int channelCount>
[[gnu::always_inline]] inline void TapeEchoState::renderStretches (HeadRun& run, bool moving, const float* left,
                                                                   const float* right, float* outLeft, float* outRight,
                                                                   int count) noexcept
{
    for (int from = 0; from < count;)
    {
        const int to = playHeads<channelCount> (run, from, count);
        if (moving)
        {
            recordPair<true, channelCount> (run, left, right, from, to);
            mixOutputs<true, channelCount> (run, left, right, outLeft, outRight, from, to);
        }
        else
        {
            recordPair<false, channelCount> (run, left, right, from, to);
            mixOutputs<false, channelCount> (run, left, right, outLeft, outRight, from, to);
        }
        from = to;
    }
}

void TapeEchoState::hearRight (bool heard) noexcept
{
    if (heard && !rightHeard)
        for (auto* kept :
             {&heads.emphasis, &heads.deEmphasis, &heads.recordLowPass, &heads.highPass, &heads.feedbackLowPass})
            (*kept)[1] = (*kept)[0];
    rightHeard = heard;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__ ((target_clones ("avx2", "default")))
#endif
void TapeEchoState::renderRun (const float* left, const float* right, float* outLeft, float* outRight, int count,
                               const TapeEchoSettings* controls) noexcept
{
    if (count <= 0)
        return;
    HeadRun run;
    const bool moving = controls != nullptr || !rampsAtRest();
    moving ? moveHeads<true> (run, count, controls) : moveHeads<false> (run, count, controls);
    rightHeard ? renderStretches<2> (run, moving, left, right, outLeft, outRight, count)
               : renderStretches<1> (run, moving, left, right, outLeft, outRight, count);
    // The spools turn at the speed of the run's last sample.
    reelPhase += (double)count * std::clamp (0.12 / delayL, 0.15, 2.0) / sampleRate;
    if (reelPhase >= 1.0)
        reelPhase -= std::floor (reelPhase);
}

// Defined after renderRun: a function with clones may not be called before its definition (clang).
std::pair<float, float> TapeEchoState::process (const TapeEchoSettings& controls, float left, float right) noexcept
{
    float outLeft = 0.0f, outRight = 0.0f;
    renderRun (&left, &right, &outLeft, &outRight, 1, &controls);
    return {outLeft, outRight};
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
    float lefts[maxRunLength], rightRun[maxRunLength];
    RunInput (context.nodes, node.input (input::left), voice, 0.0f, context.at (start)).values (start, count, lefts);
    const bool rightHeard = ((node.guardedOutputs >> rightOutput) & 1u) != 0;
    // A lone L feeds both channels (read where it is: the inputs are only read).
    const float* rights = lefts;
    if (const RunInput right (context.nodes, node.input (input::right), voice, 0.0f, context.at (start));
        !right.isConstant())
    {
        right.values (start, count, rightRun);
        rights = rightRun;
    }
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
            const double seconds = effectTiming::delaySeconds (synced, p[parameter::division], p[parameter::time], time,
                                                               1.0, context.transport.blockTempo);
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
    // L is rendered straight into its output's lane.
    float* const outLeft = node.output (leftOutput) + start;
    float outRight[maxRunLength];
    state->hearRight (rightHeard);
    if (steady)
    {
        // They follow from the parameters (and the tempo, synced) alone: worked out again, and followed,
        // only when either changed (following the same settings again would change nothing). A morph moves
        // the parameters between the serial's steps: while it glides, every run works them out.
        const double tempo = context.transport.blockTempo;
        const bool gliding = node.morph.isGliding();
        if (gliding || !state->steadyFollowed || state->steadySerial != node.parameterSerial ||
            !(state->steadyTempo == tempo))
        {
            state->steadySettings = settingsAt (start);
            state->follow (state->steadySettings);
            state->steadySerial = node.parameterSerial;
            state->steadyTempo = tempo;
            state->steadyFollowed = !gliding;
        }
        settings = state->steadySettings;
        state->renderRun (lefts, rights, outLeft, outRight, count);
    }
    else
    {
        TapeEchoSettings controls[maxRunLength];
        for (int k = 0; k < count; ++k)
            controls[k] = settingsAt (start + k);
        settings = controls[count - 1];
        state->steadyFollowed = false;
        state->renderRun (lefts, rights, outLeft, outRight, count, controls);
    }
    // Finite as they stand: the tape holds only finite values and the inputs come finite from the pass.
    // An unheard R is not written (nobody reads its lanes; a run that is heard writes them whole).
    std::copy_n (outLeft, count, node.companion (leftOutput) + start);
    if (rightHeard)
        writeMonoRun (node, rightOutput, start, count, outRight);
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
