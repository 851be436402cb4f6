#pragma once

#include "engine/PreviewState.h"

#include <array>
#include <cstdint>

// The block-rate side of the editor's display data: which streams and meters each module produces
// this block, and the ownership of the display streams. Audio thread, except where a function says
// it is the editor's.
namespace tessivane
{
// What the editor asks of a module this block.
struct NodeDisplayMasks
{
    static constexpr std::int32_t allStreams = 1023;

    std::int32_t streamMask =
        0; // bit 0 record data, bit 1 the single stream, 2..7 the group, 8 grains, 9 group streams
    std::uint64_t outputMask = 0; // bit i: meters of output i; bit 63: bus meters

    bool wantsRecordData() const noexcept { return (streamMask & 1) != 0; }
};

// The audio thread's copy of the editor's directory, taken once per block.
class PreviewDirectoryCache
{
public:
    // Takes a newer directory when the editor is not writing it. True when the preview itself changed
    // (another editor or none), which the caller treats like a graph change.
    bool refresh (const PreviewState* preview) noexcept;

    // The entry of a module, or null.
    const PreviewDirectoryEntry* find (std::int32_t moduleId) const noexcept;
    bool isEmpty() const noexcept { return entries.back().moduleId == 0; }

    // Whether the block before this one wanted display data.
    bool displayWantedBefore() const noexcept { return wantedBefore; }

private:
    const PreviewState* source = nullptr;
    std::array<PreviewDirectoryEntry, previewModuleSlots> entries{};
    std::int32_t generation = 0;
    bool lastWanted = false;
    bool wantedBefore = true;
};

// The masks of one module: what the directory names for it, or every stream when the editor does not
// choose, plus the meters the editor asked for in the module's own record.
NodeDisplayMasks displayMasksFor (const PreviewDirectoryCache& directory, const PreviewState* preview,
                                  std::int32_t moduleId, std::int64_t instanceToken, std::int32_t kind,
                                  int slot) noexcept;

// A module claims a stream for this block: its counter goes odd until publishDisplayStream. A new
// owner or writer starts the stream empty.
void claimDisplayStream (DisplayStream& stream, std::int32_t ownerId, std::int64_t ownerToken,
                         std::int64_t writerIdentity) noexcept;

// A stream nobody writes any more is emptied and left without owner (its counter stays even).
void releaseDisplayStream (DisplayStream& stream) noexcept;

// At the end of the block: what was written becomes visible and the counter even again.
void publishDisplayStream (DisplayStream& stream) noexcept;

// After a block that failed before its publication: every stream claimed in it is closed again (its
// counter even), showing what it showed before the block.
void closeClaimedStreams (PreviewState& preview) noexcept;

// The editor's copy of a stream: its ring and the published write position and count. False while the
// audio thread is in the middle of a block for the stream, or when the copy may be torn.
struct DisplayStreamCopy
{
    std::array<float, displayStreamLength> ring{};
    std::int32_t ownerId = 0;
    std::int32_t writePosition = 0;
    std::int32_t count = 0;
};
[[nodiscard]] bool readDisplayStream (const DisplayStream& stream, DisplayStreamCopy& copy) noexcept;
} // namespace tessivane
