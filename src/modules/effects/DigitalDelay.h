#pragma once

#include "dsp/BackedAheadMemory.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/CableSample.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <cstdint>
#include <utility>
#include <vector>

// The Digital Delay: a clean stereo delay of up to 2 s with feedback, a dry/wet mix and a pan that
// moves only the echoes. A time change glides the read position over 20 ms.
namespace tessivane
{
// A ramp of a double that lands on its target after `length` samples.
struct DoubleRamp
{
    double current = 0.0, target = 0.0, step = 0.0;
    std::int32_t countdown = 0;

    void jumpTo (double value) noexcept
    {
        current = target = value;
        countdown = 0;
    }
    void retarget (double value, std::int32_t length) noexcept
    {
        if (value == target)
            return;
        if (length < 1)
            return jumpTo (value);
        target = value;
        countdown = length;
        step = (value - current) / (double)length;
    }
    double advance() noexcept
    {
        if (countdown > 0)
            current = --countdown == 0 ? target : current + step;
        return current;
    }
};

struct DigitalDelayTargets
{
    double delaySamples = 1.0;
    float feedback = 0.0f, mix = 0.0f, pan = 0.0f;
    float panInput = 0.0f;
};

struct DigitalDelayState : RuntimeState
{
    explicit DigitalDelayState (double sampleRate);

    std::pair<float, float> process (const DigitalDelayTargets& targets, float left, float right) noexcept;
    // Moves every smoother to its target as `process` does before its sample.
    void follow (const DigitalDelayTargets& targets) noexcept;
    // The wet pair at the current read position (nothing older than what was written since the build).
    std::pair<float, float> readWet() const noexcept;
    // One sample of the ring while its two lanes are equal: one channel's read and write, the value
    // written to both lanes. Returns the wet value; the smoothers must have advanced first.
    float processMono (float input, float feedbackGain) noexcept;
    // The outputs: the dry pair less the mix, and the echoes with mix `m`, moved by the pan `panned`.
    static std::pair<float, float> mixOutputs (float left, float right, float wetL, float wetR, float m,
                                               float panned) noexcept;

    double sampleRate = 44100.0;
    // Holds memory only as far as it has been written; reads never reach past `filled`.
    BackedAheadArray<CableSample> ring;
    std::int64_t writeIndex = 0, filled = 0;
    DoubleRamp delay;
    LinearRamp feedback, mix, pan;
    std::int32_t delayRampLength = 0, rampLength = 0;
    float effectivePan = 0.0f;
    double cachedDelay = 1.0; // the delay target the TIME input last gave, in samples
    // Whether the ring's two lanes may differ (R had a cable at some time since the build); until
    // then both hold the same values and one channel is worked out for both.
    bool lanesDiffer = false;
};

void makeDigitalDelayState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processDigitalDelay (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
