/*
 * Merges a node's steps into the working copy a sequencer plays, replacing the values only when
 * newer ones arrive but the locks on each call.
 */
#include "modules/sequencing/SequencerSteps.h"

#include <algorithm>

namespace tessivane
{
void takeSequencerSteps (RandomStepValues& working, StepHandOver& handOver, const SequencerSteps& steps) noexcept
{
    // The comparison is with the values last received, not the working ones, so a RANDOM redraw
    // alone does not look like a document edit.
    const bool documentChanged =
        steps.reportSerial == 0 && !std::equal (steps.values.begin(), steps.values.end(), handOver.received.begin());
    if (!handOver.initialised || working.revision != steps.revision || documentChanged)
    {
        working.revision = steps.revision;
        working.changeCounter = steps.reportSerial;
        working.values = steps.values;
    }
    for (size_t step = 0; step < steps.locks.size(); ++step)
        working.locked[step] = steps.locks[step] ? 1 : 0;
    handOver.received = steps.values;
    handOver.initialised = true;
}
} // namespace tessivane
