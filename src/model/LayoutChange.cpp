/*
 * Compares a set of module positions and group bounds, keyed by id, with a patch and writes them
 * into it. Both methods skip ids that the patch no longer has, so a stale entry neither counts as
 * a change nor fails.
 */
#include "model/LayoutChange.h"

#include "model/GroupBounds.h"
#include "model/GroupLookup.h"
#include "model/ModuleLookup.h"

#include <algorithm>

namespace tessivane
{
bool LayoutChange::changes (const Patch& patch) const noexcept
{
    // Coordinates are compared exactly, so even a tiny difference counts as a move.
    const auto moves = [&patch] (const auto& entry)
    {
        const auto* module = findModule (patch, entry.first);
        return module != nullptr && (module->x != entry.second.x || module->y != entry.second.y);
    };
    const auto resizes = [&patch] (const auto& entry)
    {
        const auto* group = findGroup (patch, entry.first);
        // The qualifier is needed because the member groupBounds hides the function of that name.
        return group != nullptr && tessivane::groupBounds (*group) != entry.second;
    };
    return std::any_of (modulePositions.begin(), modulePositions.end(), moves) ||
           std::any_of (groupBounds.begin(), groupBounds.end(), resizes);
}

void LayoutChange::applyTo (Patch& patch) const noexcept
{
    for (const auto& [id, position] : modulePositions)
    {
        if (auto* module = findModule (patch, id))
        {
            module->x = position.x;
            module->y = position.y;
        }
    }
    for (const auto& [id, bounds] : groupBounds)
        if (auto* group = findGroup (patch, id))
            setGroupBounds (*group, bounds);
}
} // namespace tessivane
