#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ParameterRamp.h"

#include <array>
#include <cstdint>

// The Noise source: white from a xorshift generator, pink through a bank of shelving stages, brown from
// a leaky integrator, at a smoothed level.
namespace tessivane
{
struct NoiseState : RuntimeState
{
    struct PinkStage
    {
        float state = 0.0f;
        float a = 0.0f;
        float b = 0.0f;
    };

    std::uint32_t word = 0x12345678u;
    std::int32_t pinkStageCount = 0;
    std::array<PinkStage, 16> pinkStages{};
    float previousPink = 0.0f;
    float pinkGain = 1.0f;
    float brownState = 0.0f;
    float brownPole = 0.0f;
    float brownInputGain = 0.0f;
    ParameterRamp level; // 5 ms
    float displayLevel = 0.0f;
    double displayPhase = 0.0; // the panel's slow phase: one cycle every three seconds

    // Sets the pink stages, brown filter and ramp length for `sampleRate`, and the generator's seed.
    void setUp (double sampleRate, std::uint32_t seed) noexcept;
    void reset() noexcept override;
};

void makeNoiseState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// The panel's phase, advanced once per block.
void prepareNoiseNode (const BlockPreparation& block, ModuleNode& node) noexcept;
// The panel's phase and the level the output was last scaled by.
void publishNoiseDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
void processNoise (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
