#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/ModulePreviewRecord.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <limits>

// Random: stepped (STEP) and gliding (FLOW) random values, clocked freely, by the beat or by CLK, with
// a loop memory that repeats (and mutates) the last steps.
namespace tessivane
{
struct RandomState : ScopeKindState
{
    std::array<float, 16> loop{};
    std::uint32_t filled = 0;
    std::int32_t loopIndex = -1;
    std::uint32_t generator = 1;
    std::int32_t seed = -1, motion = -1, loopLength = -1; // as last applied; -1 before the first sample
    bool clockMode = false;
    double phase = 1.0;
    double samplesSinceEdge = 0.0, period = 0.0;
    double glidePosition = 1.0, glideLength = 1.0;
    float target = 0.0f, current = 0.0f, glideStart = 0.0f;
    std::int32_t triggerCountdown = 0;
    std::int64_t lastStep = std::numeric_limits<std::int64_t>::min();
    double lastBeats = 0.0;
    bool lastSynced = false;
    bool previousClock = false, previousReset = false;
    double rate = 2.0, beats = 1.0; // worked out for node.sync.cachedControl
    std::int32_t historyCountdown = 0;
};

void makeRandomState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processRandom (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The record's random-module part: rate (synced, the division index), loop index, filled mask, step
// phase, loop length and the clock (1) and hold (2) flags; and per loop slot whether it is filled.
void publishRandomDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;

// The generator's start from a seed (1..999).
std::uint32_t randomSeedState (std::int32_t seed) noexcept;
// One "Walk" step: `from` + 0.35 x `draw` (draw in -1..1), reflected back into -1..1.
float walkStep (float from, float draw) noexcept;
} // namespace tessivane
