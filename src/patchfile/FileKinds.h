#pragma once

#include "catalogue/Kinds.h"
#include "catalogue/ModuleDefinition.h"

namespace tessivane::filekinds
{
// The kinds whose input count selects their definition, with the counts the file allows.
struct InputCountRange
{
    int minimum = 0;
    int maximum = 0;
    int whenAbsent = 0; // the count of a file written before counts were stored
};

// Null for kinds without a stored input count.
const InputCountRange* inputCountRange (Kind kind) noexcept;
} // namespace tessivane::filekinds
