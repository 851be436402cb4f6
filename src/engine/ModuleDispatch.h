#pragma once

#include "engine/ModulePass.h"

namespace tessivane
{
// Runs the processor of the node's kind for the current sample. A kind whose processor is not part
// of the engine outputs silence.
void processModuleNode (ModulePassContext& context, GraphEngine::ModuleNode& node) noexcept;

// The outputs of a kind that may carry a stereo pair. Cables from them are read sample by sample
// with their flags, never through the plain mono shortcuts.
std::uint64_t stereoCapableOutputMask (Kind kind) noexcept;

// The stereo effects that run as one stage of the pass: L and R in, a two-sample work buffer that
// the kind rewrites in place, the output-level ramp, L and R out.
bool isStereoEffectStageKind (Kind kind) noexcept;

// Zero on every output, mono, no notes.
void silenceOutputs (GraphEngine::ModuleNode& node) noexcept;
} // namespace tessivane
