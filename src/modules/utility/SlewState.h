#pragma once

#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>

namespace tessivane
{
// Slew / Glide: one record per channel, made by the build; the processor moves `value` toward its
// input.
struct SlewState : RuntimeState
{
    struct Channel
    {
        double sampleRate = 0.0;
        double value = 0.0;
        bool active = false;
    };

    std::array<Channel, 2> channels;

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
} // namespace tessivane
