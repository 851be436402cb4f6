/*
 * Copies a module's grain block out of the engine's records while the engine may be rewriting it,
 * and accepts a copy only if the block's sequence word is even and unchanged afterwards.
 * findGrainSnapshot walks the slots and leaves each attempt to readGrainSnapshot, which needs both
 * the module id and the instance token to match.
 */
#include "ui/displays/GrainSnapshots.h"

#include <algorithm>
#include <atomic>

namespace tessivane
{
namespace
{
std::int32_t loadSequence (const GrainDisplayArea& area) noexcept
{
    return std::atomic_ref<std::int32_t> (const_cast<std::int32_t&> (area.sequence)).load (std::memory_order_acquire);
}
} // namespace

bool readGrainSnapshot (const PreviewState& preview, int slot, std::int32_t moduleId, std::uint64_t instanceToken,
                        GrainSnapshot& snapshot) noexcept
{
    if (slot < 0 || slot >= previewModuleSlots)
        return false;
    const auto& area = preview.records[(size_t)slot].grains;
    const auto before = loadSequence (area);
    std::int32_t owner = 0;
    std::int64_t token = 0;
    copyWhileWritten (&owner, &area.ownerId, sizeof owner);
    copyWhileWritten (&token, &area.ownerToken, sizeof token);
    if ((before & 1) != 0 || owner != moduleId || (std::uint64_t)token != instanceToken)
        return false;
    // With this sequence already held the block copy is skipped; the second load still confirms
    // that the id and token above came from one finished write.
    if (snapshot.moduleId == moduleId && snapshot.slot == slot && snapshot.sequence == before)
        return loadSequence (area) == before;

    GrainSnapshot fresh;
    copyWhileWritten (&fresh.grains, &area, sizeof fresh.grains);
    // Without the fence the copy's reads could be ordered after the second load, and a block
    // changed midway could pass the check.
    std::atomic_thread_fence (std::memory_order_acquire);
    if (loadSequence (area) != before)
        return false;
    fresh.moduleId = moduleId;
    fresh.slot = slot;
    fresh.sequence = before;
    // A published 70 is held to 64 and -1 to 0, so callers can loop up to the count.
    fresh.grains.entryCount = std::clamp<std::int64_t> (fresh.grains.entryCount, 0, GrainSnapshot::maximumGrains);
    snapshot = fresh;
    return true;
}

void findGrainSnapshot (const PreviewState& preview, std::int32_t moduleId, GrainSnapshot& snapshot,
                        std::uint64_t instanceToken) noexcept
{
    if (moduleId <= 0)
        return;
    const int tried = snapshot.slot;
    if (tried >= 0 && tried < previewModuleSlots &&
        readGrainSnapshot (preview, tried, moduleId, instanceToken, snapshot))
        return;
    for (int slot = 0; slot < previewModuleSlots; ++slot)
        if (slot != tried && readGrainSnapshot (preview, slot, moduleId, instanceToken, snapshot))
            return;
}
} // namespace tessivane
