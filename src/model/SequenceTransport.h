#pragma once

#include "model/Patch.h"

namespace tessivane
{
// The run switch ("Stop"/"Run", above 0.5: running) and the clock-source switch ("Free"/"Host") of a
// clocked kind; -1 where the kind has none.
struct TransportSwitches
{
    int run = -1;
    int clockSource = -1;
};
TransportSwitches transportSwitches (Kind kind) noexcept;

// The parameter that starts and stops a sequencing module (above 0.5: running), or -1 for kinds that
// do not run on their own.
int runSwitchIndex (Kind kind) noexcept;

enum class SequenceTransportState
{
    noSequencers, // nothing for the transport button to start
    stopped,
    running // at least one sequencing module runs
};

SequenceTransportState sequenceTransportState (const Patch& patch) noexcept;
} // namespace tessivane
