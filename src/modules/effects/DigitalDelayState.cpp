#include "modules/effects/DigitalDelay.h"

#include "base/FiniteValues.h"
#include "dsp/FloatLanes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tessivane
{
namespace
{
// The values `ramp` takes over `count` samples as it follows `targets` (a retarget and an advance a
// sample); true when they are one value all run.
bool followCourse (LinearRamp& ramp, RunCourse<float> targets, std::int32_t length, float* values, int count) noexcept
{
    if (!targets.held)
    {
        ramp.followTargets (targets.values, values, count, length, false);
        return false;
    }
    // A second retarget to the same value changes nothing: once is enough.
    ramp.retarget (targets.values[0], length);
    if (ramp.steps == 0)
    {
        std::fill_n (values, count, ramp.value());
        return true;
    }
    for (int i = 0; i < count; ++i)
        values[i] = ramp.advance();
    return false;
}
} // namespace

DigitalDelayState::DigitalDelayState (double rate)
    : sampleRate (rate > 0.0 ? rate : 44100.0)
{
    ring.allocate ((size_t)std::ceil (2.0 * sampleRate) + 2);
    delayRampLength = (std::int32_t)std::floor (0.02 * sampleRate);
    rampLength = (std::int32_t)std::floor (0.005 * sampleRate);
}

void DigitalDelayState::follow (const DigitalDelayTargets& targets) noexcept
{
    if (filled == 0)
    {
        delay.jumpTo (targets.delaySamples);
        feedback.jumpTo (targets.feedback);
        mix.jumpTo (targets.mix);
        pan.jumpTo (targets.pan);
    }
    else
    {
        delay.retarget (targets.delaySamples, delayRampLength);
        feedback.retarget (targets.feedback, rampLength);
        mix.retarget (targets.mix, rampLength);
        pan.retarget (targets.pan, rampLength);
    }
}

std::pair<float, float> DigitalDelayState::readWet() const noexcept
{
    const auto length = (std::int64_t)ring.size();
    const double d = delay.current;
    const auto n = (std::int64_t)d;
    if (n > filled)
        return {0.0f, 0.0f};
    // 1 <= n < length, so one wrap each way suffices.
    auto p = writeIndex - n;
    if (p < 0)
        p += length;
    float wetL = ring[(size_t)p].left;
    float wetR = ring[(size_t)p].right;
    const float f = (float)(d - (double)n);
    if (f != 0.0f)
    {
        const auto& older = n >= filled ? kelvane::StereoFrame{} : ring[(size_t)(p == 0 ? length - 1 : p - 1)];
        wetL = (1.0f - f) * wetL + f * older.left;
        wetR = (1.0f - f) * wetR + f * older.right;
    }
    return {wetL, wetR};
}

std::pair<float, float> DigitalDelayState::process (const DigitalDelayTargets& targets, float left,
                                                    float right) noexcept
{
    const auto length = (std::int64_t)ring.size();
    follow (targets);
    delay.advance();
    const float g = feedback.advance(), m = mix.advance(), smoothedPan = pan.advance();
    const auto [wetL, wetR] = readWet();

    auto& frame = ring[(size_t)writeIndex];
    frame.left = finiteOrZero (left + g * wetL);
    frame.right = finiteOrZero (right + g * wetR);
    writeIndex = writeIndex + 1 == length ? 0 : writeIndex + 1;
    filled = std::min (length - 1, filled + 1);
    lanesDiffer =
        lanesDiffer || std::bit_cast<std::uint32_t> (frame.left) != std::bit_cast<std::uint32_t> (frame.right);

    effectivePan = std::clamp (finiteOrZero (smoothedPan + targets.panInput), -1.0f, 1.0f);
    return mixOutputs (left, right, wetL, wetR, m, effectivePan);
}

std::pair<float, float> DigitalDelayState::mixOutputs (float left, float right, float wetL, float wetR, float m,
                                                       float panned) noexcept
{
    if (m == 0.0f)
        return {left, right};
    float outL = left * (1.0f - m), outR = right * (1.0f - m);
    if (panned == 0.0f)
    {
        outL += wetL * m;
        outR += wetR * m;
    }
    else
    {
        const float mono = (wetL + wetR) * 0.5f;
        const float direct = m * (1.0f - std::abs (panned));
        outL += direct * wetL + m * mono * std::max (-panned, 0.0f);
        outR += direct * wetR + m * mono * std::max (panned, 0.0f);
    }
    return {outL, outR};
}

// The smoothers' values over a staged run: what `process` takes from them sample by sample.
struct DigitalDelayState::Course
{
    double delay[maxRunLength];
    float feedback[maxRunLength], mix[maxRunLength], pan[maxRunLength]; // pan: the effective pan
    bool mixHeld = false, panHeld = false;                              // one value all run
};

namespace
{
// The lowest and the highest of `count` finite values, two at a time (0 and 0 for none).
void rangeOf (const double* values, int count, double& lowest, double& highest) noexcept
{
    lowest = highest = 0.0;
    if (count <= 0)
        return;
    using Doubles = double __attribute__ ((vector_size (16)));
    Doubles low = {values[0], values[0]}, high = low;
    int i = 0;
    for (; i + 2 <= count; i += 2)
    {
        Doubles v;
        std::memcpy (&v, values + i, sizeof (v));
        low = v < low ? v : low;
        high = high < v ? v : high;
    }
    lowest = std::min (low[0], low[1]);
    highest = std::max (high[0], high[1]);
    for (; i < count; ++i)
    {
        lowest = std::min (lowest, values[i]);
        highest = std::max (highest, values[i]);
    }
}

// The ring's reads and writes of a run, in the order `process` takes them: the wet value (or pair) at
// each sample's smoothed delay, then the input plus the feedback of it written at the write position.
// `stereo` false: the lanes are equal and stay so (a lone L), one is worked out and written to both.
// `straight`: the ring has been filled (no read reaches past what was written), the write position does
// not wrap in the run, and every read, its older neighbour included, lies `readOffset` (0 or the ring's
// length) from the write position less the delay, so the loop has no tests; its
// sums are written as they come, and their total tells whether all were finite. It returns false when
// one may not have been (a total of finite sums may overflow too): the caller renders the run again
// the general way, which holds every sum finite as it writes it.
template <bool stereo, bool straight>
[[gnu::noinline]] bool runRing (kelvane::StereoFrame* __restrict ring, std::int64_t length, std::int64_t& writeIndex,
                                std::int64_t& filled, std::int64_t readOffset, const double* __restrict delays,
                                const float* __restrict gains, const float* __restrict left,
                                const float* __restrict right, float* __restrict wetL, float* __restrict wetR,
                                int count) noexcept
{
    auto w = writeIndex, written = filled;
    float total = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const double d = delays[i];
        const auto n = (std::int64_t)d;
        float a = 0.0f, b = 0.0f;
        if (straight || n <= written)
        {
            auto p = w - n;
            if (straight)
                p += readOffset;
            else if (p < 0)
                p += length;
            a = ring[p].left;
            if constexpr (stereo)
                b = ring[p].right;
            const float f = (float)(d - (double)n);
            if (f != 0.0f)
            {
                float olderA = 0.0f, olderB = 0.0f;
                if (straight || n < written)
                {
                    const auto& older = ring[straight || p != 0 ? p - 1 : length - 1];
                    olderA = older.left;
                    if constexpr (stereo)
                        olderB = older.right;
                }
                a = (1.0f - f) * a + f * olderA;
                if constexpr (stereo)
                    b = (1.0f - f) * b + f * olderB;
            }
        }
        wetL[i] = a;
        if constexpr (stereo)
            wetR[i] = b;
        const float g = gains[i];
        float y = left[i] + g * a, z = stereo ? right[i] + g * b : y;
        if constexpr (straight)
        {
            total += y;
            if constexpr (stereo)
                total += z;
            ring[w] = {y, z};
            ++w;
        }
        else
        {
            y = finiteOrZero (y);
            z = stereo ? finiteOrZero (z) : y;
            ring[w] = {y, z};
            w = w + 1 == length ? 0 : w + 1;
            written = std::min (length - 1, written + 1);
        }
    }
    writeIndex = w;
    filled = written;
    return !straight || std::isfinite (total);
}

// runRing's straight loop for a lone L (equal lanes) whose every delay is at least the run's length, so
// that no read takes a frame the run writes: the reads are taken first, then the interpolation, the sums
// and the writes, in loops the compiler works several samples at a time. The same values to the bit;
// false, as there, when a sum may not have been finite.
[[gnu::noinline]] bool runMonoApart (kelvane::StereoFrame* __restrict ring, std::int64_t& writeIndex,
                                     std::int64_t readOffset, const double* __restrict delays,
                                     const float* __restrict gains, const float* __restrict left, float* __restrict wet,
                                     int count) noexcept
{
    // (The ring is shorter than 2^31 frames: its positions and delays fit 32 bits.)
    const auto first = (std::int32_t) (writeIndex + readOffset);
    std::int32_t at[maxRunLength];
    float fraction[maxRunLength], newer[maxRunLength], older[maxRunLength];
    for (int i = 0; i < count; ++i)
    {
        const double d = delays[i];
        const auto n = (std::int32_t)d;
        fraction[i] = (float)(d - (double)n);
        at[i] = first + i - n;
    }
    for (int i = 0; i < count; ++i)
    {
        newer[i] = ring[at[i]].left;
        older[i] = ring[at[i] - 1].left;
    }
    // Four samples a step: each lane takes the scalar steps in their order (a select where the scalar
    // branches), and y - y is 0 exactly for a finite sum.
    float* const written = &ring[writeIndex].left;
    IntLanes notFinite{};
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const auto f = loadLanes<FloatLanes> (fraction + i), a0 = loadLanes<FloatLanes> (newer + i);
        const FloatLanes a = f != 0.0f ? (1.0f - f) * a0 + f * loadLanes<FloatLanes> (older + i) : a0;
        storeLanes (wet + i, a);
        const FloatLanes y = loadLanes<FloatLanes> (left + i) + loadLanes<FloatLanes> (gains + i) * a;
        notFinite |= (y - y) != 0.0f;
        storeLanes (written + 2 * i, __builtin_shufflevector (y, y, 0, 0, 1, 1));
        storeLanes (written + 2 * i + 4, __builtin_shufflevector (y, y, 2, 2, 3, 3));
    }
    bool finite = (notFinite[0] | notFinite[1] | notFinite[2] | notFinite[3]) == 0;
    for (; i < count; ++i)
    {
        const float f = fraction[i];
        const float a = f != 0.0f ? (1.0f - f) * newer[i] + f * older[i] : newer[i];
        wet[i] = a;
        const float y = left[i] + gains[i] * a;
        finite = finite && y - y == 0.0f;
        written[2 * i] = written[2 * i + 1] = y;
    }
    writeIndex += count;
    return finite;
}

// runRing over a run: straight where it can be, else (or when a sum was not finite) the general way.
// `shortest` and `longest`: the run's shortest and longest delays.
template <bool stereo>
void runRingOver (kelvane::StereoFrame* ring, std::int64_t length, std::int64_t& writeIndex, std::int64_t& filled,
                  const double* delays, double shortest, double longest, const float* gains, const float* left,
                  const float* right, float* wetL, float* wetR, int count) noexcept
{
    const auto start = writeIndex;
    // The reads take the frames from write position - trunc (delay) - 1 on: all of them lie before the
    // write position in the ring, or all of them (the newest at most one before the run's last write
    // position) before the ring's end.
    const bool straight = filled == length - 1 && start + count < length;
    const std::int64_t readOffset = (std::int64_t)longest < start             ? 0
                                    : start + count <= (std::int64_t)shortest ? length
                                                                              : -1;
    if (straight && readOffset >= 0)
    {
        // Reads that lie before the write position take no frame the run writes when every delay is at
        // least the run's length; reads from before the ring's end never do.
        const bool apart = !stereo && (readOffset > 0 || (std::int64_t)shortest >= count);
        if (apart ? runMonoApart (ring, writeIndex, readOffset, delays, gains, left, wetL, count)
                  : runRing<stereo, true> (ring, length, writeIndex, filled, readOffset, delays, gains, left, right,
                                           wetL, wetR, count))
            return;
    }
    writeIndex = start;
    runRing<stereo, false> (ring, length, writeIndex, filled, 0, delays, gains, left, right, wetL, wetR, count);
}
} // namespace

void DigitalDelayState::renderRun (const DigitalDelayRunTargets& targets, const float* left, const float* right,
                                   float* outLeft, float* outRight, int count) noexcept
{
    count = std::clamp (count, 0, maxRunLength);
    int done = 0;
    if (count > 0 && filled == 0)
    {
        // The state's first sample: the smoothers take their targets at once.
        const auto [l, r] = process (targets.at (0), left[0], right[0]);
        outLeft[0] = l;
        if (outRight != nullptr)
            outRight[0] = r;
        done = 1;
    }
    if (done < count)
        renderStaged (targets.after (done), left + done, right + done, outLeft + done,
                      outRight != nullptr ? outRight + done : nullptr, count - done);
}

// No AVX2 clone: its loops are short or serial, and a clone that calls the plain code of the smoothers
// and of the ring stalls at every call on this machine (the switch between wide and legacy registers),
// which cost more than its vector loops saved.
void DigitalDelayState::renderStaged (const DigitalDelayRunTargets& targets, const float* left, const float* right,
                                      float* outLeft, float* outRight, int count) noexcept
{
    Course course;
    // The smoothers, each over the whole run (none of them hears the ring). The delay's ramp is worked
    // on a copy, which no store to the course can reach, so it stays in registers.
    auto ramp = delay;
    if (targets.delaySamples.held)
    {
        ramp.retarget (targets.delaySamples.values[0], delayRampLength);
        for (int i = 0; i < count; ++i)
            course.delay[i] = ramp.advance();
    }
    else
        ramp.followTargets (targets.delaySamples.values, course.delay, count, delayRampLength);
    delay = ramp;
    double shortest = 0.0, longest = 0.0;
    rangeOf (course.delay, count, shortest, longest);
    followCourse (feedback, targets.feedback, rampLength, course.feedback, count);
    course.mixHeld = followCourse (mix, targets.mix, rampLength, course.mix, count);
    course.panHeld = followCourse (pan, RunCourse<float>{&targets.pan, true}, rampLength, course.pan, count) &&
                     targets.panInput.held;
    const auto panned = [] (float smoothed, float input)
    { return std::clamp (finiteOrZero (smoothed + input), -1.0f, 1.0f); };
    if (course.panHeld)
        std::fill_n (course.pan, count, panned (course.pan[0], targets.panInput[0]));
    else
        for (int i = 0; i < count; ++i)
            course.pan[i] = panned (course.pan[i], targets.panInput[i]);
    effectivePan = course.pan[count - 1];

    // The ring, sample by sample.
    const bool stereo = lanesDiffer || right != left;
    lanesDiffer = stereo;
    float wetL[maxRunLength], wetR[maxRunLength];
    const auto length = (std::int64_t)ring.size();
    if (stereo)
        runRingOver<true> (ring.data(), length, writeIndex, filled, course.delay, shortest, longest, course.feedback,
                           left, right, wetL, wetR, count);
    else
        runRingOver<false> (ring.data(), length, writeIndex, filled, course.delay, shortest, longest, course.feedback,
                            left, right, wetL, wetR, count);
    const float* wetRight = stereo ? wetR : wetL;

    // The outputs.
    if (course.mixHeld && course.panHeld && course.pan[0] == 0.0f)
    {
        const float m = course.mix[0];
        if (m == 0.0f)
        {
            std::copy_n (left, count, outLeft);
            if (outRight != nullptr)
                std::copy_n (right, count, outRight);
            return;
        }
        const float dry = 1.0f - m;
        for (int i = 0; i < count; ++i)
            outLeft[i] = left[i] * dry + wetL[i] * m;
        if (outRight != nullptr)
            for (int i = 0; i < count; ++i)
                outRight[i] = right[i] * dry + wetRight[i] * m;
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const auto [l, r] = mixOutputs (left[i], right[i], wetL[i], wetRight[i], course.mix[i], course.pan[i]);
        outLeft[i] = l;
        if (outRight != nullptr)
            outRight[i] = r;
    }
}

} // namespace tessivane
