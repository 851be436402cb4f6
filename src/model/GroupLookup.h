#pragma once

#include "model/Patch.h"

namespace tessivane
{
// The first group of the patch, in group order, with the id; null when there is none.
ModuleGroup* findGroup (Patch& patch, std::int32_t groupId) noexcept;
const ModuleGroup* findGroup (const Patch& patch, std::int32_t groupId) noexcept;

// The smallest positive id that no group of the patch has.
std::int32_t firstFreeGroupId (const Patch& patch) noexcept;
} // namespace tessivane
