#pragma once

#include "engine/interface/BlockContext.h"
#include "modules/sequencing/StepClock.h"

// What a clocked sequencer reads of the transport at one sample: whether it runs, and where its synced
// clock stands in steps (the host's song position while it follows a playing host, else the
// free-running beat count).
namespace tessivane
{
struct SequencerTiming
{
    bool running = true;
    bool synced = false;        // `host` applies: "Sync" is on and CLOCK has no cable
    bool followingHost = false; // the host's own position (a playing host that reports one)
    double beatPosition = 0.0;
    HostStepPosition host;

    const HostStepPosition* hostRecord() const noexcept { return synced ? &host : nullptr; }
};

struct TimingParameters
{
    int run = 0;  // "run": above 0.5 runs
    int host = 0; // "host": above 0.5 follows the host
    // Whether a host that reports a transport decides running by its playing state (the note generators)
    // instead of only stopping a running sequencer while it is stopped.
    bool hostDecidesRunning = false;
};

SequencerTiming sequencerTimingAt (const BlockContext& context, const ModuleNode& node, int position, bool clockPatched,
                                   TimingParameters parameters) noexcept;

// The step clock's input at one sample from the kind's CLOCK and RESET sockets (an external clock while
// CLOCK has a cable), the node's synced rate and `timing`; takes the editor's pending reset. The caller
// sets the steps, the direction and the gate length.
StepClockInput stepClockInputAt (const BlockContext& context, const ModuleNode& node, int position,
                                 const SequencerTiming& timing, int clockInput, int resetInput,
                                 bool& resetPending) noexcept;

// Whether the editor's reset gesture names this node's module in the block being prepared.
bool resetGestureNames (const BlockPreparation& block, const ModuleNode& node) noexcept;
} // namespace tessivane
