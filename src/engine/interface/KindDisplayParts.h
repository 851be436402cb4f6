#pragma once

#include <array>
#include <cstdint>

// Display data that only some kinds keep, in their own kind states: the preview publishes it from there
// (RuntimeState::scopeHistory and randomStepValues), so the runtime every node has carries none of it.
namespace tessivane
{
inline constexpr int scopeHistoryLength = 48;

// A panel scope's two histories, sharing one write index; the publication copies them oldest first.
struct ScopeHistory
{
    std::array<std::array<float, scopeHistoryLength>, 2> rings{};
    std::int32_t write = 0;

    // Appends one value to each history.
    void push (float first, float second) noexcept
    {
        rings[0][(size_t)write] = first;
        rings[1][(size_t)write] = second;
        write = (write + 1) % scopeHistoryLength;
    }

    // Both histories empty, the next value written first.
    void clear() noexcept
    {
        for (auto& ring : rings)
            ring.fill (0.0f);
        write = 0;
    }
};

// The random step values of the sequencer kinds whose RANDOM input rewrites their steps; the document
// reads them through the preview.
struct RandomStepValues
{
    std::uint64_t revision = 0;      // the step data they were drawn over
    std::uint64_t changeCounter = 0; // counts every redraw
    std::array<float, 32> values{};
    std::array<std::uint8_t, 32> locked{};
    std::uint8_t lastTrigger = 0; // the RANDOM input's state at the last sample
};
} // namespace tessivane
