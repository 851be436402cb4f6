#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <cstdint>

// Sample & Hold: takes IN on a clock edge ("Sample") or follows it while CLOCK is high ("Track");
// RESET restores the initial value first.
namespace tessivane
{
struct SampleHoldState : RuntimeState
{
    float held = 0.0f;
    float outFirst = 0.0f, outSecond = 0.0f;
    bool outFlagged = false;
    bool initialised = false;
    std::int32_t triggerCountdown = 0;
    bool previousClock = false, previousReset = false;
};

void makeSampleHoldState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processSampleHold (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
