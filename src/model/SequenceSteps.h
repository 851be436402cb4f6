#pragma once

#include "catalogue/ModuleDefinition.h"

#include <span>

namespace tessivane
{
// The parameters that hold the steps of the sequencer kinds (10, 11 and 101), in step order; empty
// for every other kind. Their values and lock flags make up a sequencer's step record.
std::span<const int> sequenceStepParameters (Kind kind) noexcept;
} // namespace tessivane
