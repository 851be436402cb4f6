/*
 * Keeps one pad per finger and works out which pads nobody holds any more.
 */
#include "ui/canvas/HeldPads.h"

#include <algorithm>

namespace tessivane
{
bool HeldPads::isHeld (const Pad& pad) const noexcept
{
    return std::any_of (byFinger.begin(), byFinger.end(), [&] (const auto& held) { return held.second == pad; });
}

std::optional<HeldPads::Pad> HeldPads::lift (int finger)
{
    const auto held = byFinger.find (finger);
    if (held == byFinger.end())
        return std::nullopt;
    const auto pad = held->second;
    byFinger.erase (held);
    // The finger's own entry must be erased first, or this search would find it. With two fingers
    // on one pad, the first lift returns nothing and the second returns the pad.
    if (isHeld (pad))
        return std::nullopt;
    return pad;
}

std::vector<HeldPads::Pad> HeldPads::releaseAll()
{
    // A pad held by two fingers appears twice in the result.
    return releaseUnless ([] (const Pad&) { return false; });
}

std::uint32_t HeldPads::heldOn (int moduleId, std::uint64_t token) const noexcept
{
    std::uint32_t mask = 0;
    // Pads outside the mask are skipped, since a shift by 32 or more is undefined.
    for (const auto& [finger, held] : byFinger)
        if (held.moduleId == moduleId && held.token == token && held.pad >= 0 && held.pad < 32)
            mask |= 1u << held.pad;
    return mask;
}
} // namespace tessivane
