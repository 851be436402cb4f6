#pragma once

#include "base/FiniteValues.h"
#include "dsp/BackedAheadMemory.h"
#include "dsp/DelayHistory.h"
#include "dsp/DoubleRamp.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/CableSample.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// The Digital Delay: a clean stereo delay of up to 2 s with feedback, a dry/wet mix and a pan that
// moves only the echoes. A time change glides the read position over 20 ms.
namespace tessivane
{
struct DigitalDelayTargets
{
    double delaySamples = 1.0;
    float feedback = 0.0f, mix = 0.0f, pan = 0.0f;
    float panInput = 0.0f;
};

// What one run's smoothers follow, sample by sample: `values` holds a value a sample, or, `held`, its
// first value stands for the whole run (no cable moves it).
template <typename T>
struct RunCourse
{
    const T* values = nullptr;
    bool held = true;

    T operator[] (int position) const noexcept { return values[held ? 0 : position]; }
    RunCourse after (int samples) const noexcept { return {held ? values : values + samples, held}; }
};

// DigitalDelayTargets over a run; the pan knob is one value, its cable the PAN course.
struct DigitalDelayRunTargets
{
    RunCourse<double> delaySamples;
    RunCourse<float> feedback, mix, panInput;
    float pan = 0.0f;

    DigitalDelayTargets at (int position) const noexcept
    {
        return {delaySamples[position], feedback[position], mix[position], pan, panInput[position]};
    }
    DigitalDelayRunTargets after (int samples) const noexcept
    {
        return {delaySamples.after (samples), feedback.after (samples), mix.after (samples), panInput.after (samples),
                pan};
    }
};

struct DigitalDelayState : RuntimeState
{
    explicit DigitalDelayState (double sampleRate);

    // One sample, step by step: the reference that renderRun keeps to the bit.
    std::pair<float, float> process (const DigitalDelayTargets& targets, float left, float right) noexcept;
    // `count` samples (at most maxRunLength) as `process` renders them one by one, worked in stages: the
    // smoothers' courses, then the ring's reads and writes in one loop, then the outputs. `right` may be
    // `left` itself (a lone L): while the ring's lanes have never differed, one channel is worked out
    // for both. `outRight` may be null when nobody hears R.
    void renderRun (const DigitalDelayRunTargets& targets, const float* left, const float* right, float* outLeft,
                    float* outRight, int count) noexcept;
    // Moves every smoother to its target as `process` does before its sample.
    void follow (const DigitalDelayTargets& targets) noexcept;
    // The wet pair at the current read position (nothing older than what was written since the build).
    std::pair<float, float> readWet() const noexcept;
    // The outputs: the dry pair less the mix, and the echoes with mix `m`, moved by the pan `panned`.
    static std::pair<float, float> mixOutputs (float left, float right, float wetL, float wetR, float m,
                                               float panned) noexcept;

    double sampleRate = 44100.0;
    // Holds memory only as far as it has been written; reads never reach past `filled`.
    BackedAheadArray<kelvane::StereoFrame> ring;
    std::int64_t writeIndex = 0, filled = 0;
    DoubleRamp delay;
    LinearRamp feedback, mix, pan;
    std::int32_t delayRampLength = 0, rampLength = 0;
    float effectivePan = 0.0f;
    double cachedDelay = 1.0; // the delay target the TIME input last gave, in samples
    // Whether the ring's two lanes may differ (R had its own signal at some time since the build); until
    // then both hold the same values and one channel is worked out for both.
    bool lanesDiffer = false;

private:
    struct Course;
    void renderStaged (const DigitalDelayRunTargets& targets, const float* left, const float* right, float* outLeft,
                       float* outRight, int count) noexcept;
};

// The delay target in samples for a delay of `seconds`: max (1, rate x clamp (seconds, 1 ms, 2 s)), the
// default 0.375 s for a value that is not finite.
inline double delayTargetSamples (double seconds, double sampleRate) noexcept
{
    return std::max (1.0, sampleRate * std::clamp (finiteOr (seconds, 0.375), 0.001, 2.0));
}

// The delay in samples for each free TIME value: max (1, rate x clamp (time x 2^clamp (v, -8, 8), 1 ms,
// 2 s)), as the sample step works it out, for `count` values at once. `freeTime` must be finite.
void freeDelayTargets (const float* control, int count, float freeTime, double sampleRate, double* out) noexcept;

void makeDigitalDelayState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processDigitalDelay (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
