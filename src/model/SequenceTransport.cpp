#include "model/SequenceTransport.h"


namespace tessivane
{
int runSwitchIndex (Kind kind) noexcept
{
    switch (kind)
    {
        case kinds::stepSequencer:
        case kinds::vuraradiz:
            return 4;
        case kinds::euclideanSequencer:
            return 5;
        case kinds::arpeggiator:
            return 11;
        case kinds::clockUtilities:
            return 9;
        case kinds::randomNotes:
            return 21;
        case kinds::pattern:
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
