#pragma once

#include "dsp/BackedAheadMemory.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The Feedback Delay: the explicit return of a patched loop. Its outputs are the rings' past (one
// sample at the least), whatever order the loop's modules run in, so the loop never depends on the
// processing order. Level sets the return gain; a bypassed or unpatched module has no state and
// returns silence.
namespace tessivane
{
// The delay in samples that the parameters ask for: whole samples ("Samples" unit) or a time ("ms"
// unit), from 1 up to two seconds of the rate (and never beyond 2^24 samples).
double feedbackDelaySamples (const float* parameters, double sampleRate) noexcept;

struct FeedbackDelayState : RuntimeState
{
    // A ring for each input that had a cable when the state was made.
    FeedbackDelayState (double sampleRate, bool leftRing, bool rightRing, double delaySamples, float level);

    // The block's targets: the delay glides geometrically over 10 ms, the level linearly over 5 ms.
    void retarget (double delaySamples, float level) noexcept;
    void jumpTo (double delaySamples, float level) noexcept;

    // Stores one sample of the inputs (each held to -1..1) and moves on.
    void write (float left, float right) noexcept;
    // The return for this sample: TIME scales the delay by octaves, LEVEL (held to 0..1) the gain.
    std::pair<float, float> read (float time, float levelInput) noexcept;

    double sampleRate = 44100.0, maxDelay = 1.0;
    std::uint64_t size = 2;
    // Empty without a ring; each holds memory only as far as it has been written (two seconds long).
    BackedAheadArray<float> left, right;
    std::uint64_t writeIndex = 0, filled = 0;
    struct GeometricRamp
    {
        double current = 1.0, target = 1.0, factor = 1.0;
        std::int32_t countdown = 0;
    } delay;
    std::int32_t delayRampLength = 0, levelRampLength = 0;
    LinearRamp level;
    double effectiveDelay = 1.0;
    float lastTime = 0.0f;
    double timeFactor = 1.0;
    float effectiveLevel = 0.0f;
    // What the inputs gave in the previous sample, for an input whose sources run before the module.
    std::array<float, 2> held{};
};

void makeFeedbackDelayState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// The delay's loop was set up for the cables into its two audio inputs: other cables need a new runtime.
bool feedbackDelayKeepsRuntime (const ModuleNode& candidate, const ModuleNode& previous) noexcept;
void prepareFeedbackDelayBlock (const BlockPreparation& block, ModuleNode& node) noexcept;
void processFeedbackDelay (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
