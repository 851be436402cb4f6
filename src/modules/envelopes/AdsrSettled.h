#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/ModuleNode.h"

// When the ADSR has settled: idle with its gate low and its amount at rest, a run writes silence and
// changes nothing but what its display shows (KindProcessor::SettledRun).
namespace tessivane
{
bool adsrSettledRun (BlockContext& context, ModuleNode& node, int count) noexcept;
} // namespace tessivane
