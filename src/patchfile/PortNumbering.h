#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane
{
// The patch file keeps the input layouts of earlier versions for a few kinds; in memory every input
// index follows the current definition. Ports outside a kind's renumbered range are the same in both.

// The "in" index stored for a cable into `port` of a module of this kind.
int fileInputIndex (Kind kind, int port) noexcept;

// The memory port of a stored "in" index for the Advanced Mixers. The Wake Filter's older inputs are
// merged by a pass of their own.
int memoryInputIndex (Kind kind, int storedIndex) noexcept;

// The Wake Filter's stored index: 0 and 1 both meant input 0, 2 to 6 inputs 1 to 5, 7 input 5 again.
int wakeFilterMemoryInput (int storedIndex) noexcept;
} // namespace tessivane
