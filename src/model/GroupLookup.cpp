/*
 * Finds groups by id with a linear search, which firstFreeGroupId repeats for each candidate.
 */
#include "model/GroupLookup.h"

#include <algorithm>

namespace tessivane
{
ModuleGroup* findGroup (Patch& patch, std::int32_t groupId) noexcept
{
    const auto found = std::find_if (patch.groups.begin(), patch.groups.end(),
                                     [groupId] (const ModuleGroup& group) { return group.id == groupId; });
    return found == patch.groups.end() ? nullptr : &*found;
}

const ModuleGroup* findGroup (const Patch& patch, std::int32_t groupId) noexcept
{
    // The shared search only reads the patch, and the return type makes the result const again.
    return findGroup (const_cast<Patch&> (patch), groupId);
}

std::int32_t firstFreeGroupId (const Patch& patch) noexcept
{
    // Ids 1, 2 and 4 give 3; no groups give 1.
    std::int32_t candidate = 1;
    while (findGroup (patch, candidate) != nullptr)
        ++candidate;
    return candidate;
}
} // namespace tessivane
