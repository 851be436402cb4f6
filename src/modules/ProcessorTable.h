#pragma once

#include "engine/interface/KindProcessor.h"

namespace tessivane
{
// The processors of every kind, for the engines of the program (and its tests and benchmarks).
const ProcessorTable& moduleProcessors() noexcept;
} // namespace tessivane
