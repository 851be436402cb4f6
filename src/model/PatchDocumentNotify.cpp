#include "model/PatchDocument.h"

#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"
#include "model/SequenceSteps.h"

#include <bit>

namespace tessivane
{
namespace
{
// NaN never equals itself, so a NaN step always counts as a change.
bool sameSteps (const PatchDocument::SequenceRecord& a, const PatchDocument::SequenceRecord& b)
{
    for (size_t step = 0; step < a.values.size(); ++step)
        if (!(a.values[step] == b.values[step]) || a.locks[step] != b.locks[step])
            return false;
    return a.revision == b.revision && a.reportSerial == b.reportSerial;
}
} // namespace

// Snapshot Switch modules show which slots are used; their panel grows with the count, and the
// group around one grows with it.
void PatchDocument::updateSnapshotSwitches (std::uint64_t slotMask)
{
    const auto slotCount = std::popcount (slotMask);

    for (auto& module : live.patch.modules)
    {
        // Only the Snapshot Switch shows which snapshot slots are filled.
        if (module.kind != kinds::snapshotSwitch ||
            (module.snapshotSlotMask == slotMask && module.snapshotSlotCount == slotCount))
            continue;

        module.snapshotSlotMask = slotMask;
        module.snapshotSlotCount = slotCount;

        if (auto* group = groupOfModule (live.patch, module.id))
        {
            const auto boxBottom = module.y + moduleBoxSize (module).height;
            const auto innerBottom = groupInnerArea (*group).getBottom();
            if (boxBottom > innerBottom)
                group->height += boxBottom - innerBottom;
        }
    }
}

// A sequencer whose steps changed since the engine last saw them gets a new revision, so the engine
// takes the document's steps instead of keeping its own.
void PatchDocument::updateSequenceRevisions()
{
    std::map<int, SequenceRecord> records;

    for (auto& module : live.patch.modules)
    {
        if (sequenceStepParameters (module.kind).empty())
            continue;

        auto record = sequencerStepsOf (module);
        if (!engineSyncFlag)
        {
            const auto previous = sequenceRecords.find (module.id);
            if (previous == sequenceRecords.end() || !sameSteps (previous->second, record))
            {
                module.sequenceRevision = ++revisionCounter;
                module.sequenceReportSerial = 0;
                record.revision = module.sequenceRevision;
                record.reportSerial = 0;
            }
        }
        records.emplace (module.id, record); // the first module wins when ids repeat
    }

    sequenceRecords = std::move (records);
}
} // namespace tessivane
