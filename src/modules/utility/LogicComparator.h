#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

// Logic / Comparator: two Schmitt inputs combined by a logic operation, with pulses on its changes, and
// an independent A > B comparator.
namespace tessivane
{
struct LogicState : RuntimeState
{
    bool a = false;
    bool b = false;
    bool comparator = false;
    bool result = false;
    int riseCountdown = 0;
    int fallCountdown = 0;

    void reset() noexcept override { *this = LogicState{}; }
};

// A Schmitt trigger: a low `state` goes high above `threshold` + `halfWidth`, a high one low at or below
// `threshold` - `halfWidth`.
bool schmitt (bool state, float value, float threshold, float halfWidth) noexcept;

// "AND", "OR", "XOR", "NOT A", "NAND", "NOR", "XNOR" (held to the list) of two states.
bool logicOperation (int operation, bool a, bool b) noexcept;

void makeLogicState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processLogicComparator (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
