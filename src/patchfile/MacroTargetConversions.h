#pragma once

#include "model/Patch.h"
#include "patchfile/GraphReadContext.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// After the cable and group passes: moves, rescales or drops the macro targets of modules that were
// read in an earlier form (the marks of the context).
juce::String convertMacroTargetsAfterReading (Patch& patch, GraphReadContext& context);
} // namespace tessivane
