// Whether a Sample Player plays, as its face's play button shows it and toggles it.

#include "ui/faces/samples/SamplePlayback.h"

#include "catalogue/Kinds.h"
#include "engine/PreviewState.h"

#include <atomic>

namespace tessivane
{
bool isSamplePlayerPlaying (const PreviewState& preview, int moduleId, std::uint64_t token, bool fallback)
{
    const auto before = preview.sequence.load (std::memory_order_acquire);
    // An odd sequence means a write is in progress, so nothing is read.
    if ((before & 1) != 0)
        return fallback;
    for (const auto& record : preview.records)
    {
        if (record.moduleId != moduleId || (std::uint64_t)record.instanceToken != token ||
            record.kind != kinds::samplePlayer)
            continue;
        const auto status = record.status;
        // The fence keeps the status read ahead of the second sequence load. If the sequence moved
        // meanwhile, say from 8 to 10, the status may belong to another state and the fallback is
        // returned.
        std::atomic_thread_fence (std::memory_order_acquire);
        if (preview.sequence.load (std::memory_order_relaxed) != before)
            return fallback;
        return status == 1;
    }
    return fallback;
}
} // namespace tessivane
