#include "engine/RuntimeSetUp.h"

namespace tessivane
{
namespace
{
constexpr double commonRampSeconds = 0.005;
// The stereo stage's output level moves over 20 ms: slow enough that a level knob never zips.
constexpr double effectLevelRampSeconds = 0.02;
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
    runtime.serial = context.serial;
    runtime.sampleRate = context.sampleRate;

    if (processor.makeState != nullptr)
        processor.makeState (runtime, context);
}
} // namespace tessivane
