/*
 * Looks up which parameters run a clocked module and choose its clock, and folds the run switches
 * of a whole patch into one state. The patch scan reaches the table in transportSwitches through
 * runSwitchIndex, so a kind given a run switch there also counts towards the patch's state.
 */
#include "model/SequenceTransport.h"

#include "catalogue/KindPositions.h"

namespace tessivane
{
TransportSwitches transportSwitches (Kind kind) noexcept
{
    namespace at = positions;
    // Each clocked kind's own run and clock-source parameters; a kind that does not run on its own has none.
    switch (kind)
    {
        case kinds::stepSequencer:
            return {at::step_sequencer::parameter::run, at::step_sequencer::parameter::host};
        case kinds::euclideanSequencer:
            return {at::euclidean::parameter::run, at::euclidean::parameter::host};
        case kinds::arpeggiator:
            return {at::arpeggiator::parameter::run, at::arpeggiator::parameter::host};
        case kinds::clockUtilities:
            return {at::clock_utilities::parameter::run, at::clock_utilities::parameter::host};
        case kinds::randomNotes:
            return {at::random_notes::parameter::run, at::random_notes::parameter::host};
        case kinds::pattern:
            return {at::pattern::parameter::run, at::pattern::parameter::host};
        case kinds::vuraradiz:
            // This kind has a run switch but no clock-source switch, so clockSource must be
            // checked before it is used as an index.
            return {at::pin_sequencer::parameter::run, -1};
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
        // The scan goes on because a later module may still run: switches at 0, 0 and 1 give
        // running, 0 and 0 give stopped.
        state = SequenceTransportState::stopped;
    }
    return state;
}
} // namespace tessivane
