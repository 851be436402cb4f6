#pragma once

#include "engine/CompiledGraph.h"
#include "engine/interface/BlockContext.h"

#include <array>

namespace tessivane
{
// A running snapshot morph over one run: per run position, the fraction of the way the gliding
// parameters have come, and whether their derived values are due (a coefficient step).
// Filled for each run before it is read (left unset when made: the block loop makes one every block).
struct MorphRun
{
    std::array<double, (size_t)maxRunLength> fraction;
    std::array<bool, (size_t)maxRunLength> coefficientsDue;
};

// Runs every node over the context's run, in processing order (the graph's pass steps: whole runs
// node by node, loops closed by feedback sample by sample), then pushes the delayed outputs. The bus
// sums of the run start at zero. While a morph runs (`morph` not null) a node whose parameters glide
// renders its run one sample at a time, each sample with its own parameter values, and its coefficient
// steps (`preparation`, the kinds' `refreshParameters` from `processors`) fall on their own samples.
void runModulePass (BlockContext& context, GraphEngine::CompiledGraph& graph, const MorphRun* morph,
                    const BlockPreparation& preparation, const ProcessorTable& processors) noexcept;

// The part of a module's state a voice throws away when it starts a new note (see RuntimeState::reset).
void resetModuleState (GraphEngine::Runtime& runtime) noexcept;
} // namespace tessivane
