#include "engine/ModuleDispatch.h"

#include "modules/routing/AudioPorts.h"

namespace tessivane
{
namespace
{
using ModuleNode = GraphEngine::ModuleNode;

constexpr Kind textKind = 74;

// The effect of a stereo-stage kind on one sample, rewritten in place in the work buffer. False when
// the kind's processor is not part of the engine: the stage then outputs silence.
bool processStereoEffect (ModulePassContext&, ModuleNode& node, juce::AudioBuffer<float>&) noexcept
{
    switch (node.kind)
    {
        default:
            return false;
    }
}

void runStereoEffectStage (ModulePassContext& context, ModuleNode& node) noexcept
{
    const int voice = context.voiceFor (node);
    const float left = readInput (context.nodes, voice, node.input (0), 0.0f);
    const float right = readInput (context.nodes, voice, node.input (1), left);
    node.outputValues[0] = left;
    node.outputValues[1] = right;
    if (node.bypassed)
        return;

    auto& runtime = *node.runtime;
    auto& work = runtime.effectScratch;
    if (work.getNumChannels() < 2 || work.getNumSamples() < 1)
    {
        silenceOutputs (node);
        return;
    }
    work.setSample (0, 0, left);
    work.setSample (1, 0, right);
    if (!processStereoEffect (context, node, work))
    {
        silenceOutputs (node);
        return;
    }
    const float level = runtime.effectSmoother.getNextValue();
    node.outputValues[0] = work.getSample (0, 0) * level;
    node.outputValues[1] = work.getSample (1, 0) * level;
}
} // namespace

void silenceOutputs (ModuleNode& node) noexcept
{
    node.outputValues.fill (0.0f);
    node.stereoOutputs = 0;
    node.currentNoteOutputs = 0;
}

bool isStereoEffectStageKind (Kind kind) noexcept
{
    switch (kind)
    {
        case 15: // Tap Echo
        case 16: // Waveshaper
        case 17: // Phaser
        case 41: // Resonator
        case 42: // Flanger
        case 65: // Diode
        case 66: // BBD Echo
        case 83: // Pitch Relay
            return true;
        default:
            return false;
    }
}

std::uint64_t stereoCapableOutputMask (Kind kind) noexcept
{
    switch (kind)
    {
        case 7:  // Mixer: its one output takes a stereo cable's image
        case 87: // Passive Mixer
            return 0b1;
        case 26: // the stereo and advanced mixers
        case 59:
        case 60:
            return 0b11;
        default:
            return 0;
    }
}

void processModuleNode (ModulePassContext& context, ModuleNode& node) noexcept
{
    if (node.runtime == nullptr)
    {
        silenceOutputs (node);
        return;
    }

    switch (node.kind)
    {
        case audioOutputKind:
            processAudioOutput (context, node);
            return;
        case multiOutKind:
            processAudioMultiOut (context, node);
            return;
        case audioInputKind:
            processAudioInput (context, node, context.mainInput);
            return;
        case sidechainInputKind:
            processAudioInput (context, node, context.sidechainInput);
            return;
        case textKind:
        case externalModuleKind:
            return;
        default:
            if (isStereoEffectStageKind (node.kind))
                runStereoEffectStage (context, node);
            else
                silenceOutputs (node);
            return;
    }
}
} // namespace tessivane
