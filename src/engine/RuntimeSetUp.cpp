#include "engine/RuntimeSetUp.h"

#include "engine/TapEchoState.h"
#include "hosting/HostedPlugin.h"
#include "modules/routing/AudioPorts.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr double commonRampSeconds = 0.005;

void setUpHostRuntime (GraphEngine::Runtime& runtime, const RuntimeSetUpContext& context)
{
    runtime.playHead = std::make_unique<HostedPluginAudio> (context.module.hostBufferSize);
    runtime.hostedPlugin = context.module.hostedPlugin;
    if (runtime.hostedPlugin != nullptr)
        runtime.hostedPlugin->addRuntimeUser();
}
} // namespace

void setUpNewRuntime (GraphEngine::Runtime& runtime, const RuntimeSetUpContext& context)
{
    runtime.smootherA.reset (context.sampleRate, commonRampSeconds);
    runtime.smootherB.reset (context.sampleRate, commonRampSeconds);
    if (context.module.kind == 64)
        setUpHostRuntime (runtime, context);
    runtime.serial = context.serial;
    runtime.sampleRate = context.sampleRate;

    setUpKindRuntime (runtime, context);

    // Every voice of every module draws its own random sequence.
    runtime.randomWord ^= (std::uint32_t)context.module.id ^ ((std::uint32_t)context.voiceIndex * 0x9E3779B9u);
}

void setUpKindRuntime (GraphEngine::Runtime& runtime, const RuntimeSetUpContext& context)
{
    const auto& p = context.module.parameters;
    switch (context.module.kind)
    {
        case 4:
            runtime.adsr.setParameters (p[0], p[1], p[2], p[3], runtime.sampleRate);
            break;
        case 44:
            if (context.voiceIndex == 0)
                runtime.arpNotes = std::make_unique<ArpNoteCollector>();
            break;
        case 33:
            runtime.ahd.sampleRate = std::max (context.sampleRate, 1.0);
            runtime.ahd.position = 0;
            runtime.ahd.stage = 0;
            runtime.ahd.output = 0.0f;
            runtime.ahd.stageStartLevel = 0.0f;
            runtime.ahd.lastGate = false;
            break;
        case audioOutputKind:
        case audioInputKind:
        case sidechainInputKind:
        case multiOutKind:
            setUpAudioPortRuntime (runtime, context);
            break;
        case tapEchoKind:
            setUpTapEchoRuntime (runtime, context);
            break;
        default:
            // The module families add their kinds' states here as they arrive.
            break;
    }
}
} // namespace tessivane
