#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/sequencing/SequencerSteps.h"
#include "modules/sequencing/StepClock.h"

#include <cstdint>

// The Pattern Builder: up to 16 bipolar CV steps on the shared step clock, with a glide between values
// and a RANDOM input that rolls the unlocked steps. The steps live in the first voice's runtime.
namespace tessivane
{
struct PatternBuilderState : RandomStepsState
{
    using RandomStepsState::RandomStepsState;

    struct Glide
    {
        float current = 0.0f;
        float target = 0.0f;
        std::int64_t remaining = 0;
        float step = 0.0f;
    };

    StepClockState clock;
    StepHandOver handOver; // the first voice only
    Glide glide;
    std::int64_t glideSamples = 0; // from "glide", refreshed before each block
    bool resetPending = false;     // the editor's reset, taken on the next sample
};

void makePatternBuilderState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void preparePatternBuilderNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void refreshPatternBuilderNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void processPatternBuilder (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
