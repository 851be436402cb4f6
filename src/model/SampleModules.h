#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane
{
// Sample Player and Granular Oscillator: the kinds that play audio files.
bool isSampleModuleKind (Kind kind);
} // namespace tessivane
