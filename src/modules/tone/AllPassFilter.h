#pragma once

#include "dsp/GlideRamp.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <vector>

// The All-Pass Filter: a stereo delay of up to 100 ms inside a normalised all-pass lattice,
// (z^-D - c) / (1 - c z^-D), for reverb-style diffusion.
namespace tessivane
{
struct AllPassState : RuntimeState
{
    explicit AllPassState (double sampleRate);

    double sampleRate = 44100.0;
    std::vector<std::array<float, 2>> ring; // frames, newest at writeIndex - 1
    std::int64_t writeIndex = 0;
    std::int64_t filled = 0;      // at most ring size - 1
    GlideRamp<double> delay;      // samples, 20 ms
    GlideRamp<float> coefficient; // 5 ms
    float rootCoefficient = 0.0f; // the coefficient `root` was made for
    float root = 1.0f;            // sqrt (1 - c^2)
    float lastTime = -1.0f, lastTimeInput = -1.0f;
    double delayTarget = 1.0;

    // One frame in, one frame out, with the targets for this sample.
    std::array<float, 2> process (std::array<float, 2> input, double targetDelay, float targetCoefficient) noexcept;
};

// The delay in samples for the Time parameter (seconds) and a TIME input (octaves).
double allPassDelaySamples (double sampleRate, float time, float timeInput) noexcept;

void makeAllPassState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processAllPassFilter (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The delay and the coefficient in effect, on the TIME and COEFF inputs' entries.
void publishAllPassDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane
