#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/KindProcessor.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <limits>

namespace tessivane
{
// Slew / Glide: one record per lane (lane 1 only moves for stereo pairs and notes), made by the build;
// the processor moves `value` toward its input.
struct SlewState : ScopeKindState
{
    struct Channel
    {
        double sampleRate = 0.0;
        double value = 0.0;
        bool active = false;
    };

    std::array<Channel, 2> channels;
    bool lastFlagged = false;

    // The times UP and DOWN last moved (seconds), the inputs they were worked out for (not a number:
    // work them out again), and the knobs' normalised positions, refreshed with the parameters.
    std::array<float, 2> cachedInputs{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    std::array<double, 2> movedTimes{};
    std::array<float, 3> normalised{};
    std::int32_t historyCountdown = 0;

    void reset() noexcept override
    {
        for (auto& channel : channels)
        {
            channel.value = 0.0;
            channel.active = false;
        }
    }
};

// A new runtime's channels at the engine's rate (a bypassed module keeps the records' first values).
void makeSlewState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// The Slew / Glide converts its times through its own parameter definitions.
void setUpSlewNode (ModuleNode& node, const ModuleDefinition& definition, GraphDemands& demands) noexcept;
// The knobs' normalised positions, for the UP and DOWN inputs that move them.
void refreshSlewParameters (const BlockPreparation& block, ModuleNode& node) noexcept;
void processSlew (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
