#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "modules/sequencing/SequencerSettings.h"

#include <array>
#include <cstdint>

// The steps a sequencer plays: a working copy in its kind state (RandomStepValues), which the RANDOM
// input rewrites and the preview publishes for the document, and which takes the document's steps at a
// graph hand-over only when they are newer than what the runtime plays.
namespace tessivane
{
struct StepHandOver
{
    std::array<float, SequencerSteps::stepCount> received{}; // the notes last taken from a node
    bool initialised = false;
};

// The part of a sequencer's kind state that its RANDOM input redraws: the working steps, which the
// preview publishes, and the xorshift word that draws them, different for every voice of every module.
struct RandomStepsState : RuntimeState
{
    RandomStepsState (std::int32_t moduleId, int voiceIndex) noexcept
        : randomWord (0x12345678u ^ (std::uint32_t)moduleId ^ ((std::uint32_t)voiceIndex * 0x9E3779B9u))
    {
    }

    const RandomStepValues* randomStepValues() const noexcept final { return &randomSteps; }

    RandomStepValues randomSteps;
    std::uint32_t randomWord;
};

// Takes the node's steps into the state's working copy when the runtime has none yet, when the
// document's revision moved, or when the document has not heard of the runtime's steps and its own
// differ from the last it gave; the lock flags always follow the node.
void takeSequencerSteps (RandomStepValues& working, StepHandOver& handOver, const SequencerSteps& steps) noexcept;

// A RANDOM rise draws a new value for each unlocked step among the first `count` with `draw` (given the
// next xorshift value); a redraw that changed a value (or any redraw, with `countUnchanged`) is counted
// and told to the document. Returns whether RANDOM rose.
template <typename Draw>
bool randomiseOnRise (BlockContext& context, RandomStepsState& state, bool randomHigh, int count, bool countUnchanged,
                      Draw&& draw) noexcept
{
    auto& working = state.randomSteps;
    const bool rose = randomHigh && working.lastTrigger == 0;
    working.lastTrigger = randomHigh ? 1 : 0;
    if (!rose)
        return false;
    bool changed = false;
    for (int step = 0; step < count && step < SequencerSteps::stepCount; ++step)
        if (working.locked[(size_t)step] == 0)
        {
            const float value = draw (state.randomWord);
            changed = changed || value != working.values[(size_t)step];
            working.values[(size_t)step] = value;
        }
    if (changed || countUnchanged)
    {
        ++working.changeCounter;
        context.randomValuesChanged = true;
    }
    return true;
}
} // namespace tessivane
