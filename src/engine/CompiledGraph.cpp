/*
 * Fills the equal-tempered frequency table a compiled graph starts with, and hands out pitch
 * shifter set-ups from a cache with one slot per mode.
 */
#include "engine/CompiledGraph.h"

#include "dsp/QualityPitchShifterSetup.h"

#include <cmath>

namespace tessivane
{
GraphEngine::CompiledGraph::CompiledGraph()
{
    // Note 69 gives 440 Hz; note 81 gives 440 * 2^(12 / 12) = 880 Hz.
    for (int note = 0; note < 128; ++note)
        noteFrequencies[(size_t)note] = 440.0 * std::pow (2.0, (note - 69) / 12.0);
}

std::shared_ptr<const QualityPitchShifter::Setup> GraphEngine::CompiledGraph::pitchShifterSetup (int mode,
                                                                                                 double sampleRate)
{
    if (mode != QualityPitchShifter::balancedMode && mode != QualityPitchShifter::qualityMode)
        return nullptr;
    auto& cached = pitchShifterSetups[mode == QualityPitchShifter::balancedMode ? 0 : 1];
    // Replacing the slot leaves a set-up that someone still holds alive, since ownership is
    // shared.
    if (cached == nullptr || cached->sampleRate() != QualityPitchShifter::Setup::rateFor (sampleRate))
        cached = std::make_shared<const QualityPitchShifter::Setup> (mode, sampleRate);
    return cached;
}
} // namespace tessivane
