/*
 * Decides when the cable layout, its pictures and the socket jacks are out of date, and works out
 * the flow phase, halo strength and drawing order for a paint. It reads no clock: each time comes
 * from the caller. Picker lookups use the slots filled by assignPickerSlots, so that must run
 * first for the same cables.
 */
#include "ui/canvas/CableLayer.h"

#include <cmath>

namespace tessivane
{
bool CableLayer::layoutDue (std::uint64_t generation, std::size_t modules, std::size_t cables, bool force) noexcept
{
    if (!force && laidOutGeneration == generation && laidOutModules == modules && laidOutCables == cables)
        return false;
    laidOutGeneration = generation;
    laidOutModules = modules;
    laidOutCables = cables;
    return true;
}

void CableLayer::dropPictures() noexcept
{
    cableImage = {};
    flowViewNow.reset();
}

std::vector<SocketJackCache>& CableLayer::jacksForLayout()
{
    const auto sockets = laidOut.connectedSockets.size();
    if (jackGeneration != laidOut.generation || jackCaches.size() != sockets)
    {
        jackCaches.assign (sockets, {});
        jackGeneration = laidOut.generation;
    }
    return jackCaches;
}

void CableLayer::showFlow (bool on, double time) noexcept
{
    flowOn = on;
    flowStartMs = time;
    phase = 0.0f;
}

void CableLayer::advanceFlow (double time) noexcept
{
    // One and a half periods after the start gives 0.5; a time before the start leaves a negative
    // remainder, such as -0.25, which becomes 0.75.
    phase = (float)std::fmod ((time - flowStartMs) / flowPeriodMs, 1.0);
    if (phase < 0.0f)
        phase += 1.0f;
}

float CableLayer::flashStrength (double time, double length) const noexcept
{
    const auto end = flashDeadline();
    if (end <= 0.0 || !(length > 0.0))
        return 0.0f;
    return (float)std::clamp ((end - time) / length, 0.0, 1.0);
}

bool CableLayer::endFlashAt (double time) noexcept
{
    const auto end = flashDeadline();
    if (end <= 0.0 || time < end)
        return false;
    // The deadline is the later of the two, so both halos are over by now.
    cableFlashUntil = lockFlashUntil = 0.0;
    return true;
}

int CableLayer::pickerCableIndex (int entry) const noexcept
{
    // Cables without an entry hold -1, so a negative entry would otherwise match one of them.
    if (entry < 0)
        return -1;
    for (std::size_t index = 0; index < slots.size(); ++index)
        if (slots[index] == entry)
            return (int)index;
    return -1;
}

const std::vector<int>& CableLayer::drawingOrder (int cableCount, int top, bool pickerOnly, int pickerEntries)
{
    order.clear();
    if (pickerOnly)
    {
        for (int entry = 0; entry < pickerEntries; ++entry)
            if (const auto index = pickerCableIndex (entry); index >= 0 && index != top)
                order.push_back (index);
    }
    else
        for (int index = 0; index < cableCount; ++index)
            if (index != top)
                order.push_back (index);

    const auto topHasEntry =
        pickerEntries > 0 && top >= 0 && (std::size_t)top < slots.size() && slots[(std::size_t)top] >= 0;
    // Skipped above, `top` goes in once here, over the rest: four cables with top 1 give 0, 2, 3,
    // 1.
    if (top >= 0 && top < cableCount && (!pickerOnly || topHasEntry))
        order.push_back (top);
    return order;
}
} // namespace tessivane
