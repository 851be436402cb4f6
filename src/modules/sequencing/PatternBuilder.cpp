/*
 * Plays a row of stored values as a CV, one value per clock step, with a linear glide between
 * them. Preparing a node turns the glide time into samples and takes edited steps into the first
 * voice's state. Processing reads the steps from that state for every voice, while each voice runs
 * its own clock and glide. Within a sample the order is RANDOM, step clock, glide, then offset, so
 * a step that starts on a sample is heard on that sample.
 */
#include "modules/sequencing/PatternBuilder.h"

#include "catalogue/KindPositions.h"
#include "dsp/Xorshift.h"
#include "modules/NodeAccess.h"
#include "modules/sequencing/SequencerTiming.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessivane
{
namespace
{
namespace input = positions::pattern::input;
namespace output = positions::pattern::output;
constexpr int patternSteps = positions::pattern::steps;
namespace parameter = positions::pattern::parameter;

// Keeps the top 24 bits of the word and scales them to -1 up to just under 1: 0 gives -1, 8388608
// gives 0. Those 24 bits fit a float without rounding.
float randomStepValue (std::uint32_t& word) noexcept
{
    return (float)((double)(nextXorshift (word) >> 8) / 8388608.0 - 1.0);
}

// Called on each sample, but it does work only when the target changes. A change during a glide
// starts from the value reached so far and takes the full length again.
void glideTo (PatternBuilderState::Glide& glide, float target, std::int64_t samples) noexcept
{
    if (target == glide.target)
        return;
    glide.target = target;
    // A length under one sample jumps to the target, which also keeps the division below away from
    // zero.
    if (samples < 1)
    {
        glide.current = target;
        glide.remaining = 0;
        return;
    }
    glide.remaining = samples;
    glide.step = (target - glide.current) / (float)samples;
}

// From 0 to 1 in 4 samples the step is 0.25 and the values are 0.25, 0.5, 0.75 and 1. The last one
// is copied from the target, not added up, so rounding errors don't remain.
float nextGlideValue (PatternBuilderState::Glide& glide) noexcept
{
    if (glide.remaining > 0 && --glide.remaining > 0)
        glide.current += glide.step;
    else
        glide.current = glide.target;
    return glide.current;
}
} // namespace

void makePatternBuilderState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<PatternBuilderState> (context.module.id, context.voiceIndex);
}

void refreshPatternBuilderNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    if (auto* state = kindStateOf<PatternBuilderState> (node))
    {
        // The glide is held to 0..1 seconds: 0.25 at 48000 Hz gives 12000 samples.
        const double seconds = std::clamp (finiteOrZero ((double)node.parameters[parameter::glide]), 0.0, 1.0);
        const auto samples = (std::int64_t)std::llround (seconds * block.sampleRate);
        // A new glide length stops the glide under way at the step's value.
        if (samples != state->glideSamples)
        {
            state->glideSamples = samples;
            state->glide.current = state->glide.target;
            state->glide.remaining = 0;
        }
    }
}

void preparePatternBuilderNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<PatternBuilderState> (node);
    if (state == nullptr)
        return;
    refreshPatternBuilderNode (block, node);
    const auto* settings = node.settingsAs<SequencerSettings>();
    // Other voices skip this because they read the first voice's steps.
    if (node.voiceIndex == 0 && settings != nullptr && (block.graphTaken || !state->handOver.initialised))
        takeSequencerSteps (state->randomSteps, state->handOver, settings->steps);
    // Without a cable RANDOM is low: a cable patched later rises from there.
    if (node.voiceIndex == 0 && !node.bypassed && !inputPatched (node, input::random))
        state->randomSteps.lastTrigger = 0;
    // A request still pending from an earlier block is kept, not overwritten by a block without
    // one.
    state->resetPending = state->resetPending || resetGestureNames (block, node);
}

void processPatternBuilder (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<PatternBuilderState> (node);
    const auto firstNode = (size_t)std::clamp<std::int64_t> (node.firstNode, 0, (std::int64_t)context.nodes.size() - 1);
    // The steps live in the first voice's state.
    const auto* stepsOwner = kindStateOf<PatternBuilderState> (node.voiceIndex == 0 ? node : context.nodes[firstNode]);
    const auto& p = node.parameters;
    const auto* settings = node.settingsAs<SequencerSettings>();
    const int length =
        std::clamp (settings != nullptr ? settings->stepCount : choiceIndex (p[parameter::length]), 1, patternSteps);
    const auto direction = (StepDirection)std::clamp (
        settings != nullptr ? settings->stepDirection : choiceIndex (p[parameter::direction]), 0, 2);
    const float offset = finiteOrZero (p[parameter::offset]);
    const bool clockPatched = inputPatched (node, input::clock);
    const bool randomPatched = inputPatched (node, input::random);
    const int voice = context.voiceFor (node);

    for (int position = start; position < start + count; ++position)
    {
        // The clock and the glide are not advanced here, so a bypassed node keeps its step and its
        // glide position.
        if (state == nullptr || stepsOwner == nullptr || node.bypassed)
        {
            writeMono (node, output::cv, position, 0.0f);
            writeMono (node, output::clock, position, 0.0f);
            continue;
        }
        const auto at = context.at (position);
        const auto read = [&] (int input) { return readInput (context.nodes, voice, node.input (input), 0.0f, at); };
        // Comes before the clock and the read of the step, so the first voice plays a newly rolled
        // value on the same sample.
        if (randomPatched && node.voiceIndex == 0)
            randomiseOnRise (context, *state, read (input::random) > 0.5f, length, false, &randomStepValue);

        const auto timing =
            sequencerTimingAt (context, node, position, clockPatched, {parameter::run, parameter::host, false});
        // The local `input` hides the namespace of that name, but a name before `::` is looked up
        // among namespaces and types only, so `input::clock` still works here.
        auto input =
            stepClockInputAt (context, node, position, timing, input::clock, input::reset, state->resetPending);
        input.steps = length;
        input.direction = direction;
        processNoteSequencer (state->clock, input);

        const int step = state->clock.step;
        const auto& values = stepsOwner->randomSteps.values;
        // A step below 0 means that none has been played, and gives 0.
        const float value =
            step >= 0 ? std::clamp (finiteOrZero (values[(size_t)std::min (step, patternSteps - 1)]), -1.0f, 1.0f)
                      : 0.0f;
        // Setting the target before advancing lets a glide of 0 samples reach the new value on the
        // step's first sample.
        glideTo (state->glide, value, state->glideSamples);
        const float glided = nextGlideValue (state->glide);
        // The offset is added after the glide, so turning it moves the CV at once. The sum is held
        // to the CV range: 0.8 with an offset of 0.5 gives 1. The display shows the value without
        // the offset.
        writeMono (node, output::cv, position, std::clamp (glided + offset, -1.0f, 1.0f));
        writeMono (node, output::clock, position, state->clock.trigger ? 1.0f : 0.0f);
        node.runtime->display.value = glided;
        node.runtime->display.state = step;
        node.runtime->display.phase = state->clock.phase;
    }
}
} // namespace tessivane
