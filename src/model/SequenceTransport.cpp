#include "model/SequenceTransport.h"

namespace tessivane
{
TransportSwitches transportSwitches (Kind kind) noexcept
{
    // Each clocked kind's own run and clock-source parameters; a kind that does not run on its own has none.
    switch (kind)
    {
        case kinds::stepSequencer:
            return {4, 71};
        case kinds::euclideanSequencer:
            return {5, 40};
        case kinds::arpeggiator:
            return {11, 12};
        case kinds::clockUtilities:
            return {9, 8};
        case kinds::randomNotes:
            return {21, 25};
        case kinds::pattern:
            return {3, 6};
        case kinds::vuraradiz:
            return {4, -1};
        default:
            return {};
    }
}

int runSwitchIndex (Kind kind) noexcept
{
    return transportSwitches (kind).run;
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
