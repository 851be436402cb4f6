/*
 * Keeps the audio thread's view of what the editor wants displayed, and hands display streams to
 * the editor without a lock. The directory and the streams are each guarded by a counter that is
 * odd while their data is being written: a reader copies, looks at the counter again and drops the
 * copy if it moved. A stream is claimed, written, then published; closeClaimedStreams ends the
 * claim when a block fails in between. The working position and count stay apart from the
 * published pair, which is all the editor is given.
 */
#include "engine/DisplayStreams.h"

#include <algorithm>

namespace tessivane
{
bool PreviewDirectoryCache::refresh (const PreviewState* preview) noexcept
{
    bool changedPreview = false;
    if (preview != source)
    {
        source = preview;
        changedPreview = true;
        // Nothing learned from the previous editor may carry over. Generation 0 stands for no
        // directory taken yet, so the new one is copied once its generation is even and no longer
        // 0.
        lastWanted = false;
        entries = {};
        generation = 0;
    }

    const bool wanted = preview != nullptr && preview->displayWanted.load() != 0;
    if (wanted)
    {
        const auto now = preview->directoryGeneration.load (std::memory_order_acquire);
        // With generation 4 held, finding 5 means the editor is writing, so the old copy stays in
        // use; finding 6 means a finished newer directory.
        if ((now & 1) == 0 && now != generation)
        {
            // The directory is the editor's; a copy it changed meanwhile is dropped and tried again
            // next block.
            std::array<PreviewDirectoryEntry, previewModuleSlots> copy;
            copyWhileWritten (copy.data(), preview->directory.data(), sizeof copy);
            // The fence keeps the copy's reads ahead of the second look at the generation; without
            // it a torn copy could pass the check.
            std::atomic_thread_fence (std::memory_order_acquire);
            if (preview->directoryGeneration.load (std::memory_order_relaxed) == now)
            {
                entries = copy;
                generation = now;
            }
        }
    }
    // False only in a block that wants data right after one that did not, or after a change of
    // preview; a block that wants nothing leaves it true.
    wantedBefore = lastWanted || !wanted;
    lastWanted = wanted;
    return changedPreview;
}

const PreviewDirectoryEntry* PreviewDirectoryCache::find (std::int32_t moduleId) const noexcept
{
    // The search needs the entries in ascending order of module id, with unused ones (id 0) in
    // front, which is why isEmpty can look at the last entry alone.
    const auto found =
        std::lower_bound (entries.begin(), entries.end(), moduleId,
                          [] (const PreviewDirectoryEntry& entry, std::int32_t id) { return entry.moduleId < id; });
    return found != entries.end() && found->moduleId == moduleId ? &*found : nullptr;
}

NodeDisplayMasks displayMasksFor (const PreviewDirectoryCache& directory, const PreviewState* preview,
                                  std::int32_t moduleId, std::int64_t instanceToken, std::int32_t kind,
                                  int slot) noexcept
{
    NodeDisplayMasks masks;
    if (preview == nullptr || preview->displayWanted.load() == 0)
        return masks;

    const bool selecting = preview->streamSelection.load() != 0;
    const auto* entry = directory.isEmpty() ? nullptr : directory.find (moduleId);
    if (entry != nullptr)
    {
        masks.outputMask = entry->outputMask;
        masks.streamMask = selecting ? entry->streamMask : NodeDisplayMasks::allStreams;
    }
    else
        masks.streamMask = selecting ? 0 : NodeDisplayMasks::allStreams;

    if (slot >= 0 && slot < previewModuleSlots)
    {
        // std::atomic_ref needs an object that is not const, hence the cast; the record is only
        // read. Its slot may belong to another module or instance, so the request counts only when
        // id, token and kind all match.
        auto& record = const_cast<ModulePreviewRecord&> (preview->records[(size_t)slot]);
        if (record.moduleId == moduleId && record.instanceToken == instanceToken && record.kind == kind)
            masks.outputMask |= std::atomic_ref<std::uint64_t> (record.outputRequestMask).load();
    }
    return masks;
}

void claimDisplayStream (DisplayStream& stream, std::int32_t ownerId, std::int64_t ownerToken,
                         std::int64_t writerIdentity) noexcept
{
    beginSequenceWrite (stream.sequence);
    // A different owner, instance or writer must not continue the old history. The ring keeps its
    // old values, but a count of 0 puts them out of use.
    if (stream.ownerId != ownerId || stream.ownerToken != ownerToken || stream.writerIdentity != writerIdentity)
        stream.writePosition = stream.count = stream.silentValues = 0;
    stream.ownerId = ownerId;
    stream.ownerToken = ownerToken;
    stream.writerIdentity = writerIdentity;
    stream.historyWriterIdentity = writerIdentity;
}

void releaseDisplayStream (DisplayStream& stream) noexcept
{
    // A stream without an owner is left before its counter moves, so repeated releases do not
    // spoil a copy the editor is taking.
    if (stream.ownerId == 0)
        return;
    beginSequenceWrite (stream.sequence);
    stream.ownerId = 0;
    stream.ownerToken = 0;
    stream.writerIdentity = stream.historyWriterIdentity = 0;
    stream.writePosition = stream.count = stream.silentValues = 0;
    stream.publishedWrite = stream.publishedCount = 0;
    endSequenceWrite (stream.sequence);
}

void publishDisplayStream (DisplayStream& stream) noexcept
{
    // Only a stream claimed for this block (its counter odd) is published: making an even counter odd
    // would hide the stream from the editor for good.
    if ((stream.sequence.load (std::memory_order_relaxed) & 1) == 0)
        return;
    stream.publishedWrite = stream.writePosition;
    stream.publishedCount = stream.count;
    endSequenceWrite (stream.sequence);
}

void closeClaimedStreams (PreviewState& preview) noexcept
{
    const auto close = [] (DisplayStream& stream) noexcept
    {
        if ((stream.sequence.load (std::memory_order_relaxed) & 1) != 0)
            endSequenceWrite (stream.sequence);
    };
    for (auto& stream : preview.streams)
        close (stream);
    for (auto& group : preview.groupStreams)
        for (auto& stream : group)
            close (stream);
}

bool readDisplayStream (const DisplayStream& stream, DisplayStreamCopy& copy) noexcept
{
    const auto before = stream.sequence.load (std::memory_order_acquire);
    if ((before & 1) != 0)
        return false;
    copyWhileWritten (copy.ring.data(), stream.ring.data(), sizeof copy.ring);
    std::int32_t header[3];
    copyWhileWritten (&header[0], &stream.ownerId, sizeof (std::int32_t));
    copyWhileWritten (&header[1], &stream.publishedWrite, sizeof (std::int32_t));
    copyWhileWritten (&header[2], &stream.publishedCount, sizeof (std::int32_t));
    std::atomic_thread_fence (std::memory_order_acquire);
    // A moved counter means the stream was written during the copy. By then the ring in `copy` has
    // been overwritten, so a caller that gets false must not use it.
    if (stream.sequence.load (std::memory_order_relaxed) != before)
        return false;
    copy.ownerId = header[0];
    copy.writePosition = header[1];
    copy.count = header[2];
    return true;
}
} // namespace tessivane
