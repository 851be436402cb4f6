#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ParameterRamp.h"
#include "modules/utility/VcaTrace.h"

// The VCA: left and right scaled by Gain (0 to 200 %) times a shared control signal, linear or squared;
// stereo cables pass as stereo.
namespace tessivane
{
struct VcaState : ScopeKindState
{
    ParameterRamp gain; // 5 ms
    float liveGain = 0.0f;
    VcaTrace trace; // the display's output history (the second scope ring), head and peaks
};

// The display's record of a run the node's outputs now hold, while the editor shows the module.
void traceVcaRun (ModuleNode& node, VcaState& state, int start, int count) noexcept;

void makeVcaState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// The panel's live gain (live value 0): the left side's gain at the block's last sample.
void publishVcaDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
void processVca (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The VCA's settled answer (KindProcessor::SettledRun): a run whose inputs hold still by their sources,
// with its gain at rest, holds one value in each side (VcaSettled.cpp).
bool vcaSettledRun (BlockContext& context, ModuleNode& node, int count, SettledValues& held) noexcept;
} // namespace tessivane
