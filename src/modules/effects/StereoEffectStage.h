#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/KindProcessor.h"

// The stage of the pass that the stereo effects share: inputs L and R (R defaulting to L) go into the
// runtime's two-sample work buffer, the kind's effect rewrites it in place, the runtime's output-level
// ramp scales it, and outputs L and R take it. A bypassed node passes L and R through; a kind whose
// effect is missing or did nothing outputs silence.
namespace tessivane
{
void runStereoEffectStage (BlockContext& context, ModuleNode& node, int start, int count,
                           KindProcessor::StereoEffect effect) noexcept;

template <KindProcessor::StereoEffect effect>
void processStereoEffectStage (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    runStereoEffectStage (context, node, start, count, effect);
}

// The row of a stereo-stage kind.
template <KindProcessor::StereoEffect effect = nullptr>
constexpr KindProcessor stereoStageRow (KindProcessor::MakeState makeState = nullptr) noexcept
{
    KindProcessor row;
    row.process = &processStereoEffectStage<effect>;
    row.makeState = makeState;
    row.stereoStage = true;
    row.stereoEffect = effect;
    return row;
}
} // namespace tessivane
