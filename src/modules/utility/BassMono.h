#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>

// Bass Mono: the side signal below a cutoff removed by a 24 dB per octave high-pass, the mono sum kept.
namespace tessivane
{
struct BassMonoState : RuntimeState
{
    double sampleRate = 44100.0;
    double g = 0.0;
    double h = 0.0;
    std::array<std::array<double, 2>, 2> stages{}; // two state-variable stages, two states each
    double cutoff = 0.0;                           // 0 until the first parameter step takes it at once
    LinearRamp cutoffRamp;                         // 20 ms
    std::int32_t rampLength = 0;
    double maximumCutoff = 0.0;
    bool started = false; // left and right have differed

    void setCoefficients() noexcept;
    void reset() noexcept override;
};

void makeBassMonoState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// The parameter step: the cutoff target, taken at once the first time and ramped afterwards.
void prepareBassMonoNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void processBassMono (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
