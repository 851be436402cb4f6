#pragma once

#include "dsp/QualityPitchShifterSetup.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/effects/LivePitchShifter.h"
#include "modules/effects/SpectralPitchShifter.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

// The Pitch Shifter: every partial times 2^(semitones / 12), by the "Live" engine (no latency) or, in
// "Quality" and "Balanced", by the spectral engine (48 and 24 ms of latency), the dry signal delayed to
// match.
namespace tessivane
{
struct PitchShifterControls
{
    float transpose = 0.0f, transposeInput = 0.0f; // semitones; the input in octaves
    float fine = 0.0f, fineInput = 0.0f;           // cents; the input in hundreds
    float formantMode = 0.0f;                      // "Off", "Track", "Preserve"
    float mix = 1.0f, mixInput = 0.0f;
    float formantShift = 0.0f, shiftInput = 0.0f; // semitones; the input in octaves
};

// The spectral set-up of a mode at a rate, shared by every shifter that asks while one is alive.
// Message thread.
std::shared_ptr<const QualityPitchShifter::Setup> sharedPitchShifterSetup (int mode, double sampleRate);

// The mode a "mode" value names: below 0.5 "Live" (0), below 1.5 "Quality" (1), else "Balanced" (2).
int pitchShifterMode (float value) noexcept;
// The spectral modes' latency (48 ms for "Quality", 24 ms for "Balanced", at least 64 samples); 0 for "Live".
std::int32_t pitchShifterLatency (const Module& module, double sampleRate) noexcept;
// The engine the runtime was made for is kept only while the mode stays.
bool pitchShifterKeepsRuntime (const ModuleNode& candidate, const ModuleNode& previous) noexcept;

struct PitchShifterState : RuntimeState
{
    using Frame = LivePitchShifter::Frame;

    PitchShifterState (double sampleRate, int mode);

    std::pair<float, float> process (const PitchShifterControls& controls, float left, float right) noexcept;
    // A voice that starts again: rings, engines and smoothing start over.
    void reset() noexcept override;

    // The latency in samples (0 for "Live").
    int latency() const noexcept { return mode != 0 ? (int)dry.size() : 0; }

    int mode = 0;
    double sampleRate = 44100.0;
    LivePitchShifter live;
    SpectralPitchShifter spectral;
    std::shared_ptr<const QualityPitchShifter::Setup> setup;
    std::vector<Frame> dry;
    std::size_t dryIndex = 0;
    float semitones = 0.0f, mix = 1.0f, formantShift = 0.0f;
    // What the smoothed values aim at: the knobs plus their inputs, held to their ranges (the panel's).
    float shownTranspose = 0.0f, shownFine = 0.0f, shownMix = 1.0f, shownFormantShift = 0.0f;
    bool started = false;
    float smoothing = 0.0f;
};

void makePitchShifterState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processPitchShifter (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
