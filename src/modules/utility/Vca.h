#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ParameterRamp.h"

// The VCA: left and right scaled by Gain (0 to 200 %) times a shared control signal, linear or squared;
// stereo cables pass as stereo.
namespace tessivane
{
struct VcaState : RuntimeState
{
    ParameterRamp gain; // 5 ms
    float liveGain = 0.0f;
};

void makeVcaState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processVca (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
