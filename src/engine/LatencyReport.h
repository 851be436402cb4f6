#pragma once

#include <array>
#include <cstdint>

namespace tessivane
{
// The result of latency compensation, shown in the canvas and announced to the host.
struct LatencyReport
{
    enum Status : std::int32_t
    {
        compensated = 0,
        off = 1,
        feedback = 2,
        delayLimit = 3,
        memoryLimit = 4
    };

    std::int32_t latency = 0;
    std::int32_t status = compensated;
    std::array<std::int32_t, 128> moduleIds{}; // status 2: the delaying modules inside loops
};
} // namespace tessivane
