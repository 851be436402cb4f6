#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <cstdint>

// Slope Pair: two rise-and-fall contours (cycling, triggered, gated or slewing a signal), linked in
// parallel, in cascade or alternately, with six ways to combine them.
namespace tessivane
{
struct SlopeContour
{
    enum Stage : std::int32_t
    {
        idle = 0,
        rising = 1,
        falling = 2,
        holding = 3
    };

    double phase = 0.0;
    float value = 0.0f;
    float start = 0.0f;
    float secondLane = 0.0f; // a flagged IN's partner lane, followed in "Slew" mode
    bool flagged = false;
    std::int32_t stage = idle;
    std::int32_t lastMode = -1;
    bool previousTrigger = false;
    bool ended = false;   // the fall ended in this sample
    double pastEnd = 0.0; // the time past that end, as a fraction of the rise time
    bool syncedSeen = false;
    std::int64_t lastCycle = 0;
};

struct SlopePairState : ScopeKindState
{
    SlopeContour a, b;
    bool requestA = false, requestB = false;
    std::int32_t lastLink = -1;
    std::int32_t endCountdown = 0;
    float levelA = 0.0f, levelB = 0.0f;
    bool levelsStarted = false;
    double rateA = 1.0; // for SPEED as node.sync.cachedControl holds it
    std::int32_t historyCountdown = 0;
};

void makeSlopePairState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processSlopePair (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// The contour's shape at phase `x` (0..1) for curve `k` (-1..1): 0 at 0, 1 at 1, linear for k = 0.
double slopeShape (double x, double k) noexcept;
} // namespace tessivane
