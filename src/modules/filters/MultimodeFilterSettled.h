#pragma once

#include "engine/interface/BlockContext.h"
#include "modules/filters/MultimodeFilterChannel.h"

// When the Multimode Filter has settled: fed exact silence, with nothing gliding, crossfading or ringing,
// a run renders silence and changes nothing but the countdown to its next design, so the engine can
// skip it (KindProcessor::SettledRun).
namespace tessivane
{
// Whether the channel, fed exact silence over a run with its cutoff glide aiming at `octaves` and the
// resonance setting `resonance` throughout, renders silence and leaves everything but its design
// countdown as it is: a 12 or 24 dB response on its own (no crossfade, no dry part), the glides arrived
// where the run aims them, its stages designed for where they stand, their states at zero and no stage
// about to seed a self-oscillation. A formant response always renders.
bool multimodeChannelSettled (const MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                              float octaves, float resonance) noexcept;

// The design countdown as `count` samples of a settled channel leave it (a design is due every eighth).
void passSettledSamples (MultimodeFilterChannel& channel, int count) noexcept;

// The filter node's answer: whether its run of `count` samples is settled silence, then with the
// countdowns, the cutoff cache, live values and display stream as the run leaves them.
bool multimodeFilterSettledRun (BlockContext& context, ModuleNode& node, int count, SettledValues& held) noexcept;
} // namespace tessivane
