#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>

// Clock Utilities: a free, tempo-synced or external clock, divided or multiplied, with swing, chance,
// delay and pulse width. Pulses are queued with sample-exact due times and fire when they are due.
namespace tessivane
{
// Pulses waiting for their time: a binary min-heap by due time; a pulse that finds it full is dropped.
class PulseQueue
{
public:
    static constexpr int capacity = 512;

    struct Pulse
    {
        std::uint64_t due = 0;
        std::int64_t index = 0;
    };

    bool push (Pulse pulse) noexcept;
    bool empty() const noexcept { return size == 0; }
    const Pulse& earliest() const noexcept { return heap[0]; }
    void pop() noexcept;
    void clear() noexcept { size = 0; }
    int count() const noexcept { return size; }

private:
    std::array<Pulse, capacity> heap{};
    int size = 0;
};

struct ClockUtilityState : RuntimeState
{
    explicit ClockUtilityState (std::uint32_t seed) noexcept
        : chanceWord (seed)
    {
    }

    PulseQueue queue;
    std::uint64_t now = 0;
    std::int64_t pulseCounter = 0;
    std::int64_t edgeCount = 0;
    std::array<std::uint64_t, 4> ends{}; // OUT, "/2", "/4", "/8"
    double phase = 1.0;
    // External clock.
    std::uint64_t lastEdge = 0;
    double period = 0.0; // samples between the last two edges
    bool edgeSeen = false;
    // Multiplication.
    int subPulses = 0;
    double nextSubPulse = 0.0;
    double subSpacing = 0.0;
    // Synced mode.
    double reference = 0.0;
    std::int64_t lastPulse = 0;
    double lastBeats = 0.0;
    bool lastFollowing = false;
    bool synced = false;

    std::uint32_t chanceWord;
    bool previousClock = false;
    bool previousReset = false;
    bool clockWasPatched = false;
    bool resetPending = false; // the editor's reset, taken on the next sample

    // Forgets the queue, the outputs, the sub-pulses and the external edge; the next pulse comes at once.
    void clear() noexcept;
};

// The ratio choices as factors: "/8", "/4", "/3", "/2", "x1", "x2", "x3", "x4", "x8".
double clockRatioFactor (float ratioChoice) noexcept;

void makeClockUtilityState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void prepareClockUtilityNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void processClockUtility (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
