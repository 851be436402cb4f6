#include "modules/routing/AudioPorts.h"

#include "modules/dsp/FiniteValues.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
using ModuleNode = GraphEngine::ModuleNode;
using Smoother = juce::LinearSmoothedValue<float>;

constexpr double rampSeconds = 0.005;
constexpr int multiOutLevelInput = 18;
constexpr int multiOutPanInput = 19;
constexpr int outputLevelInput = 2;
constexpr int outputPanInput = 3;
constexpr int mixParameter = 2;


// One sample of a runtime ramp toward `target`: the first value is taken at once, later changes
// ramp linearly over the ramp's length.
float followRamp (Smoother& ramp, bool& started, float target) noexcept
{
    if (!started)
    {
        ramp.setCurrentAndTargetValue (target);
        started = true;
    }
    else if (rampTargetsDiffer (target, ramp.getTargetValue()))
    {
        ramp.setTargetValue (target);
    }
    return ramp.getNextValue();
}

AudioPortState* portState (ModuleNode& node) noexcept
{
    return node.runtime->kindStateAs<AudioPortState>();
}

// Level and pan of an output module for this sample: the level ramp times the LEVEL input, and the
// balance gains of the pan ramp plus the PAN input.
struct OutputShape
{
    float level = 1.0f;
    float leftGain = 1.0f;
    float rightGain = 1.0f;
};

// Fills `shape` in place: returning the small record by value cost a store-forwarding stall per
// module and sample.
void shapeOutput (ModulePassContext& context, ModuleNode& node, int levelInput, int panInput,
                  OutputShape& shape) noexcept
{
    auto* state = portState (node);
    if (!node.bypassed)
    {
        auto& runtime = *node.runtime;
        bool alwaysStarted = true;
        const int voice = context.voiceFor (node);

        const float gain = followRamp (runtime.smootherA, state != nullptr ? state->levelStarted : alwaysStarted,
                                       node.derived.outputGain);
        const float levelCv = readInput (context.nodes, voice, node.input (levelInput), 1.0f);
        shape.level = std::clamp (levelCv, 0.0f, 1.0f) * gain;

        const float panRamp =
            followRamp (runtime.smootherB, state != nullptr ? state->panStarted : alwaysStarted, node.parameters[1]);
        const float panCv = readInput (context.nodes, voice, node.input (panInput), 0.0f);
        const float pan = std::clamp (panRamp + panCv, -1.0f, 1.0f);
        shape.leftGain = pan > 0.0f ? 1.0f - pan : 1.0f;
        shape.rightGain = pan < 0.0f ? 1.0f + pan : 1.0f;

        if (context.lastSample && state != nullptr)
        {
            state->liveLevel = shape.level > 0.0f ? std::max (-60.0f, 20.0f * std::log10 (shape.level)) : -60.0f;
            state->livePan = pan;
        }
    }
    else if (context.lastSample && state != nullptr)
    {
        state->liveLevel = 0.0f;
        state->livePan = 0.0f;
    }
}

void addToBus (CableSample& bus, float left, float right, const OutputShape& shape) noexcept
{
    bus.value += left * shape.level * shape.leftGain;
    bus.second += right * shape.level * shape.rightGain;
}
} // namespace

bool isAudioPortKind (Kind kind) noexcept
{
    return kind == audioOutputKind || kind == audioInputKind || kind == sidechainInputKind || kind == multiOutKind;
}

void setUpAudioPortRuntime (GraphEngine::Runtime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<AudioPortState>();
    if (context.module.kind == audioOutputKind && context.edition == Edition::effect)
    {
        // A new runtime starts at the module's mix; a kept one carries on where it was.
        runtime.mixSmoother.reset (context.sampleRate, rampSeconds);
        runtime.mixSmoother.setCurrentAndTargetValue (context.module.parameters[mixParameter]);
    }
}

void prepareAudioPortNode (ModuleNode& node, const OutputBusTargets& buses, Edition edition) noexcept
{
    if (node.runtime == nullptr)
        return;

    if (node.kind == audioOutputKind && edition == Edition::effect)
    {
        auto& mix = node.runtime->mixSmoother;
        const float wanted = node.parameters[mixParameter];
        if (rampTargetsDiffer (wanted, mix.getTargetValue()))
            mix.setTargetValue (wanted);
    }

    if (node.kind == multiOutKind)
        if (auto* state = portState (node))
        {
            state->routingCount = 0;
            for (std::int32_t i = 0; i < buses.presentCount; ++i)
            {
                const auto bus = buses.present[(size_t)i];
                const auto left = bus * 2;
                if (left + 1 < node.inputCount &&
                    (!node.input (left).sources.empty() || !node.input (left + 1).sources.empty()))
                    state->routing[(size_t)state->routingCount++] = bus;
            }
        }
}

void processAudioOutput (ModulePassContext& context, ModuleNode& node) noexcept
{
    OutputShape shape;
    shapeOutput (context, node, outputLevelInput, outputPanInput, shape);
    const int voice = context.voiceFor (node);
    float left = readInput (context.nodes, voice, node.input (0), 0.0f);
    float right = readInput (context.nodes, voice, node.input (1), 0.0f);

    if (context.edition == Edition::effect)
    {
        // The effect edition blends the host's own input in before level and pan.
        const float mix = node.runtime->mixSmoother.getNextValue();
        if (!node.bypassed)
        {
            const auto& dry = context.alignedDry;
            if (mix == 0.0f)
            {
                left = dry.value;
                right = dry.second;
            }
            else
            {
                left = (1.0f - mix) * dry.value + mix * left;
                right = mix * right + (1.0f - mix) * dry.second;
            }
        }
    }

    addToBus (context.buses[0], left, right, shape);
}

void processAudioMultiOut (ModulePassContext& context, ModuleNode& node) noexcept
{
    OutputShape shape;
    shapeOutput (context, node, multiOutLevelInput, multiOutPanInput, shape);
    const auto* state = portState (node);
    if (state == nullptr)
        return;
    const int voice = context.voiceFor (node);
    for (std::int32_t i = 0; i < state->routingCount; ++i)
    {
        const auto bus = state->routing[(size_t)i];
        const float left = readInput (context.nodes, voice, node.input (bus * 2), 0.0f);
        // A lone left input feeds both sides.
        const float right = readInput (context.nodes, voice, node.input (bus * 2 + 1), left);
        addToBus (context.buses[(size_t)bus], left, right, shape);
    }
}

void processAudioInput (ModulePassContext&, ModuleNode& node, CableSample source) noexcept
{
    auto* state = portState (node);
    bool alwaysStarted = true;
    const float gain = followRamp (node.runtime->smootherA, state != nullptr ? state->levelStarted : alwaysStarted,
                                   node.derived.outputGain);
    node.outputValues[0] = finiteOrZero (gain * source.value);
    node.outputValues[1] = finiteOrZero (gain * source.second);
}
} // namespace tessivane
