#pragma once

#include "engine/CompiledGraph.h"
#include "engine/interface/BlockContext.h"

namespace tessivane
{
// Runs every node over the context's run, in processing order (the graph's pass steps: whole runs
// node by node, loops closed by feedback sample by sample), then pushes the delayed outputs. The bus
// sums of the run start at zero.
void runModulePass (BlockContext& context, GraphEngine::CompiledGraph& graph) noexcept;

// The part of a module's state a voice throws away when it starts a new note (see RuntimeState::reset).
void resetModuleState (GraphEngine::Runtime& runtime) noexcept;
} // namespace tessivane
