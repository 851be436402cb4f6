#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane
{
// Macro targets of the Advanced Mixers and the CV Mixer keep their parameters' earlier order in the
// patch file; in memory every index follows the current definition. Indices outside the renumbered
// block are the same in both.

// The stored "parameter" of a target on `memoryIndex` of a module of this kind.
int fileParameterIndex (Kind kind, int memoryIndex) noexcept;

// The memory index of a stored "parameter".
int memoryParameterIndex (Kind kind, int fileIndex) noexcept;
} // namespace tessivane
