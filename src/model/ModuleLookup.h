#pragma once

#include "model/Patch.h"

namespace tessivane
{
// The first module of the patch, in patch order, with the id; null when there is none.
Module* findModule (Patch& patch, std::int32_t moduleId) noexcept;
const Module* findModule (const Patch& patch, std::int32_t moduleId) noexcept;
} // namespace tessivane
