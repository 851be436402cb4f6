#include "model/SequenceTransport.h"

namespace tessivane
{
int runSwitchIndex (Kind kind) noexcept
{
    switch (kind)
    {
        case 10: // Step Sequencer
        case 56: // VURARADIZ
            return 4;
        case 11: // Euclidean Sequencer
            return 5;
        case 44: // Arpeggiator
            return 11;
        case 49: // Clock Utilities
            return 9;
        case 54: // Random Notes
            return 21;
        case 101: // Pattern
            return 3;
        default:
            return -1;
    }
}

SequenceTransportState sequenceTransportState (const Patch& patch) noexcept
{
    auto state = SequenceTransportState::noSequencers;
    for (const auto& module : patch.modules)
    {
        const auto runSwitch = runSwitchIndex (module.kind);
        if (runSwitch < 0)
            continue;
        if (module.parameters[(size_t)runSwitch] > 0.5f)
            return SequenceTransportState::running;
        state = SequenceTransportState::stopped;
    }
    return state;
}
} // namespace tessivane
