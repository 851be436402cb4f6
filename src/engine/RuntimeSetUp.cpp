#include "engine/RuntimeSetUp.h"

#include "catalogue/Kinds.h"
#include "model/HostedPluginHandle.h"

namespace tessivane
{
namespace
{
constexpr double commonRampSeconds = 0.005;
// The stereo stage's output level moves over 20 ms: slow enough that a level knob never zips.
constexpr double effectLevelRampSeconds = 0.02;

void setUpHostRuntime (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.playHead = std::make_unique<HostedPluginAudio> (context.module.hostBufferSize);
    runtime.hostedPlugin = context.module.hostedPlugin;
    if (runtime.hostedPlugin != nullptr)
        runtime.hostedPlugin->addRuntimeUser();
}
} // namespace

void setUpNewRuntime (NodeRuntime& runtime, const RuntimeSetUpContext& context, const KindProcessor& processor)
{
    runtime.effectSmoother.reset (context.sampleRate, commonRampSeconds);
    // The stereo stage's work sample and its output-level ramp.
    if (processor.stereoStage)
    {
        runtime.effectScratch.made = true;
        runtime.effectSmoother.reset (context.sampleRate, effectLevelRampSeconds);
    }
    if (context.module.kind == kinds::host) // the plug-in's block buffers
        setUpHostRuntime (runtime, context);
    runtime.serial = context.serial;
    runtime.sampleRate = context.sampleRate;

    if (processor.makeState != nullptr)
        processor.makeState (runtime, context);
}
} // namespace tessivane
