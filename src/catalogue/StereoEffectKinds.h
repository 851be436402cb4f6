#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane
{
// Kinds that process a stereo signal as one unit: they run once per patch, never once per voice.
bool isStereoEffectKind (Kind kind) noexcept;
} // namespace tessivane
