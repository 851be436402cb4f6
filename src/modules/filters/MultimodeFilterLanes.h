#pragma once

#include "modules/filters/MultimodeFilterChannel.h"

// Up to eight Multimode Filter channels' runs rendered side by side, one channel a SIMD lane: their cutoff
// glides in one loop (CutoffGlideLanes), each channel's designs worked out once a stretch, and their stages
// through the run in one loop (StageLanes) that reads each stretch's coefficients once. Each channel's
// output and state are what processMultimodeFilterOctaves gives it alone, to the bit.
namespace tessivane
{
inline constexpr int multimodeFilterLanes = 8;

// One channel's run: as processMultimodeFilterOctaves takes it.
struct MultimodeLaneRun
{
    MultimodeFilterChannel* channel = nullptr;
    const MultimodeFilterSettings* settings = nullptr;
    const float* octaves = nullptr;
    const float* resonances = nullptr; // null: the settings' resonance throughout
    const float* in = nullptr;
    float* out = nullptr;
};

// Whether a run of `count` samples can take a lane: finite input, and plain stages of the channel's
// 12 or 24 dB response with nothing else to do (multimodeRunHasPlainStages).
bool multimodeRunFitsLane (const MultimodeLaneRun& run, int count) noexcept;

// Renders `size` (at most multimodeFilterLanes) such runs of `count` samples whose channels have the same
// response. Runs whose octaves are the same array (or the same values, `octavesShared`) glide on one
// array of targets.
void processMultimodeFilterLanes (const MultimodeLaneRun* runs, int size, int count, bool octavesShared) noexcept;
} // namespace tessivane
