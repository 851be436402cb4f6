#pragma once

#include "engine/interface/RunLength.h"
#include "modules/oscillators/Oscillators.h"

// Up to eight Oscillator voices' saw runs at a held pitch rendered side by side, one voice a SIMD lane:
// their phases step together between the samples where some voice's saw takes its step correction or a
// phase wraps, and only those samples are worked out voice by voice. Each voice's samples and phases are
// what its own free run gives, to the bit.
namespace tessivane
{
inline constexpr int sawLanes = 8;

struct SawLaneRun
{
    OscillatorState* state = nullptr; // its phases move; its pitch's increments are the run's
    float* out = nullptr;             // both lanes of the wave output, from the run's first sample
    float* companion = nullptr;
};

// Renders `count` samples of each of `size` (at most sawLanes) runs.
void renderSawLanes (const SawLaneRun* runs, int size, int count) noexcept;
} // namespace tessivane
