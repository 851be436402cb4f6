#pragma once

#include "model/Patch.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// Repairs for a module whose parameters were renumbered by a change of shape.

// Deletes every macro target on the module whose parameter lies in `removed` and lowers the module's
// targets above it by `shiftAbove`. A macro that lost targets drops to 0 when none remain and follows
// its one remaining target otherwise.
void removeMacroTargets (Patch& patch, int moduleId, juce::Range<int> removed, int shiftAbove);

// Moves the parameter slots from removed.getEnd() up to `parameterCount` down onto removed.getStart(),
// with their lock flags and controller numbers; the freed slots at the top become 0, unlocked and
// unmapped.
void closeParameterGap (Module& module, juce::Range<int> removed, int parameterCount);

// Resets one parameter slot: value, no lock, no controller.
void resetParameterSlot (Module& module, int index, float value);
} // namespace tessivane
