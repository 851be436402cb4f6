#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <cstdint>

// The Sequential Switch: routes one of its active signal inputs to OUT, stepped by CLOCK (forward,
// reverse or pendulum) or chosen by SELECT.
namespace tessivane
{
struct SequentialSwitchState : RuntimeState
{
    std::int32_t step = 0;
    std::int32_t direction = 1;
    bool started = false;
    bool previousClock = false, previousReset = false;
    std::int32_t triggerCountdown = 0;
};

void makeSequentialSwitchState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processSequentialSwitch (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// The step after `step` of `active` inputs on a clock in direction mode `mode` (0 "Forward",
// 1 "Reverse", 2 "Pendulum"); `direction` is the pendulum's travel and changes at the ends.
std::int32_t nextSwitchStep (std::int32_t step, std::int32_t active, int mode, std::int32_t& direction) noexcept;
} // namespace tessivane
