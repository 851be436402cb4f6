#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane
{
// The index of a kind's Free/Sync switch parameter, or -1 for kinds that always run free.
int syncParameterIndex (Kind kind) noexcept;

// The length in seconds of the note division that a "division" value picks at `tempo` BPM: the value
// is held to the table (0..20; not a number gives 0) and rounded half away from zero, and a tempo that
// is not a positive number counts as 120 BPM.
double noteDivisionSeconds (float division, double tempo) noexcept;
} // namespace tessivane
