#include "modules/effects/DigitalDelay.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::digital_delay::input;
namespace parameter = positions::digital_delay::parameter;
namespace output = positions::stereo_pair::output;
} // namespace

void makeDigitalDelayState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<DigitalDelayState> (context.sampleRate);
}

void processDigitalDelay (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const auto& p = node.parameters;
    auto* state = kindStateOf<DigitalDelayState> (node);
    if ((state == nullptr && !node.bypassed) || count <= 0)
        return;
    const int voice = context.voiceFor (node);
    const auto at = context.at (start);
    float leftRun[maxRunLength], rightRun[maxRunLength];
    const float* left =
        RunInput (context.nodes, node.input (input::left), voice, 0.0f, at).valuesAt (start, count, leftRun);
    // A lone L feeds both channels (read where it is).
    const float* right = left;
    if (inputPatched (node, input::right))
        right = RunInput (context.nodes, node.input (input::right), voice, 0.0f, at).valuesAt (start, count, rightRun);
    if (node.bypassed)
    {
        writePairRun (node, start, count, left, right);
        return;
    }

    // The targets: a value a sample where a cable moves them, else one value for the run.
    const RunInput time (context.nodes, node.input (input::time), voice, 0.0f, at);
    const bool synced = p[parameter::sync] > 0.5f;
    // The sample step's target for one TIME value, worked out again only when the value (or, through
    // the cache's reset, a parameter or the tempo) changed.
    const auto delayAt = [&] (float timeValue)
    {
        if (!(timeValue == node.sync.cachedControl))
        {
            node.sync.cachedControl = timeValue;
            state->cachedDelay =
                delayTargetSamples (effectTiming::delaySeconds (synced, p[parameter::division], p[parameter::time],
                                                                timeValue, 1.0, context.transport.blockTempo),
                                    state->sampleRate);
        }
        return state->cachedDelay;
    };
    double delayRun[maxRunLength];
    DigitalDelayRunTargets targets;
    if (time.isConstant())
    {
        delayRun[0] = delayAt (time.constantValue());
        targets.delaySamples = {delayRun, true};
    }
    else
    {
        float timeRun[maxRunLength];
        const float* times = time.valuesAt (start, count, timeRun);
        if (!synced && std::isfinite (p[parameter::time]))
        {
            // A free time moves with every value: the targets are worked out together.
            freeDelayTargets (times, count, p[parameter::time], state->sampleRate, delayRun);
            node.sync.cachedControl = times[count - 1];
            state->cachedDelay = delayRun[count - 1];
        }
        else
            for (int i = 0; i < count; ++i)
                delayRun[i] = delayAt (times[i]);
        targets.delaySamples = {delayRun, false};
    }
    const auto control = [&] (int index, float parameterValue, float high, float* run) -> RunCourse<float>
    {
        const auto target = [=] (float value)
        { return std::clamp (finiteOrZero (parameterValue + value), 0.0f, high); };
        if (!inputPatched (node, index)) // (an input without a cable reads 0)
        {
            run[0] = target (0.0f);
            return {run, true};
        }
        RunInput (context.nodes, node.input (index), voice, 0.0f, at).values (start, count, run);
        for (int i = 0; i < count; ++i)
            run[i] = target (run[i]);
        return {run, false};
    };
    float feedbackRun[maxRunLength], mixRun[maxRunLength], panRun[maxRunLength];
    targets.feedback = control (input::feedback, p[parameter::feedback], 0.99f, feedbackRun);
    targets.mix = control (input::mix, p[parameter::mix], 1.0f, mixRun);
    targets.pan = std::clamp (finiteOrZero (p[parameter::pan]), -1.0f, 1.0f);
    if (!inputPatched (node, input::pan))
    {
        panRun[0] = 0.0f;
        targets.panInput = {panRun, true};
    }
    else
        targets.panInput = {
            RunInput (context.nodes, node.input (input::pan), voice, 0.0f, at).valuesAt (start, count, panRun), false};

    // L is rendered straight into its output's lane; R where someone hears it (a cable or the panel).
    const bool rightHeard = ((node.guardedOutputs >> output::right) & 1u) != 0 || node.display.hasDisplay;
    float* const outLeft = node.output (output::left) + start;
    float outRight[maxRunLength];
    state->renderRun (targets, left, right, outLeft, rightHeard ? outRight : nullptr, count);
    // What leaves the node is guarded by the pass (a sum of finite values may overflow).
    std::copy_n (outLeft, count, node.companion (output::left) + start);
    if (rightHeard)
        writeMonoRun (node, output::right, start, count, outRight);
    state->ring.reportWrittenUpTo ((std::size_t)state->writeIndex + 1);

    if (node.display.hasDisplay)
    {
        // The panel's level bars follow the outputs.
        for (int position = start; position < start + count; ++position)
        {
            raisePeak (node.display.peaks[0], node.output (output::left)[position]);
            raisePeak (node.display.peaks[1], node.output (output::right)[position]);
        }
        auto& live = node.runtime->liveValues;
        // Synced, the division TIME moves it to: one longer per +0.1.
        live[0] = synced ? (float)effectTiming::syncedIndex (p[parameter::division], -10.0f * node.sync.cachedControl)
                         : (float)(state->delay.current / state->sampleRate);
        live[1] = state->feedback.value();
        live[2] = state->mix.value();
        live[3] = state->effectivePan;
    }
}
} // namespace tessivane
