/*
 * Searches a patch's module list by id from the front; the const overload casts constness away to
 * share the mutable search, which only reads the patch.
 */
#include "model/ModuleLookup.h"

#include <algorithm>

namespace tessivane
{
Module* findModule (Patch& patch, std::int32_t moduleId) noexcept
{
    const auto found = std::find_if (patch.modules.begin(), patch.modules.end(),
                                     [moduleId] (const Module& module) { return module.id == moduleId; });
    return found == patch.modules.end() ? nullptr : &*found;
}

const Module* findModule (const Patch& patch, std::int32_t moduleId) noexcept
{
    return findModule (const_cast<Patch&> (patch), moduleId);
}
} // namespace tessivane
