#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane
{
// The index of a kind's Free/Sync switch parameter, or -1 for kinds that always run free.
int syncParameterIndex (Kind kind) noexcept;
} // namespace tessivane
