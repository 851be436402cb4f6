#pragma once

#include "dsp/BbdLine.h"
#include "dsp/IirFilter.h"
#include "dsp/ModulationOscillator.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>

// The Flanger: a 256-stage bucket-brigade line swept by a triangle between 0.1 and 12 ms, inside a
// compander (a square-law compressor before the line, the matching expander after it), between pre-
// and de-emphasis shelves that Tone tilts, with saturating regeneration of either polarity and a
// stereo offset of the sweep. It runs in the stereo effect stage.
namespace tessivane
{
struct FlangerSettings
{
    float rate = 0.4f, depth = 0.5f, regen = 0.25f, mix = 0.5f, centre = 0.5f, width = 0.5f, tone = 0.5f, sweep = 0.0f;
    double phase = -1.0; // the sweep's position in cycles when synced, -1 when free
};

struct FlangerState : RuntimeState
{
    static constexpr int channels = 2;
    static constexpr int stages = 256;

    explicit FlangerState (double sampleRate);

    // Rewrites the pair in place.
    void process (const FlangerSettings& controls, float* samples) noexcept;
    void reset() noexcept override;

    ModulationOscillator lfo;
    SmoothedValueArray feedback, centre; // one lane per channel
    BbdLine line;
    MultiModeFilter emphasis, deEmphasis;
    OnePoleNetwork compressorEnvelope, expanderEnvelope;
    bool compander = true;
    float lastCentre = -1.0f;
    double lowClock = 0.0, highClock = 0.0, logLowClock = 0.0, logClockSpan = 0.0;
    double sampleRate = 44100.0;
    LinearRamp mix, width, tone, sweep, rate;
    std::int32_t rampLength = 0;
    double lfoPhase = 0.0; // cycles, for the display
    float lastWidth = -1.0f, lastTone = -1.0f, lastDepth = -1.0f, lastRegen = -1.0f, lastCentreTarget = -1.0f,
          lastRate = -1.0f, lastSweep = -2.0f;
    bool initialised = false;
    float cachedRate = 0.4f; // the rate the RATE input last gave

private:
    void resetAllButLine() noexcept;
    double clockFor (float triangle, float depth, float centreValue, float sweepValue) noexcept;
    float compress (int channel, float e) noexcept;
    float expand (int channel, float y) noexcept;
};

void makeFlangerState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
bool flangerEffect (BlockContext& context, ModuleNode& node, int position) noexcept;
} // namespace tessivane
