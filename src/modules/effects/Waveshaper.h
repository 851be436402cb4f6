#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/effects/WaveshaperCurve.h"

#include <array>

// The Waveshaper stereo effect: the saturating and folding curve with first-order antiderivative
// anti-aliasing, a 5 Hz DC blocker, a tone low-pass and a dry/wet mix.
namespace tessivane
{
struct WaveshaperChannel
{
    float previousInput = 0.0f;
    float previousAntiderivative = 0.0f;
    float previousShaped = 0.0f;
    float dcOutput = 0.0f;
    float tone = 0.0f;
    bool previousValid = false;
    bool antiderivativeValid = false;
};

struct WaveshaperSettings
{
    float drive = 0.58f, fold = 0.36f, tone = 1.0f, mix = 0.54f;
    bool asymmetric = false;
};

struct WaveshaperState : RuntimeState
{
    explicit WaveshaperState (double sampleRate) noexcept;

    // Shapes `samples` (one per channel: 1 while the channels are linked, else 2) in place.
    void process (const WaveshaperSettings& settings, bool rightPatched, float* samples) noexcept;

    LinearRamp amount, drive, fold, tone, mix;
    bool amountStarted = false, rampsStarted = false;
    std::array<WaveshaperChannel, 2> channels;
    bool linked = true;
    WaveshaperCurve curve;
    float lastDrive = -1.0f, lastFold = -1.0f, lastTone = -1.0f;
    float toneCoefficient = 1.0f;
    double sampleRate = 44100.0;
    float dcCoefficient = 0.0f; // 5 Hz
    bool toneActive = false, lastAsymmetric = false;
    std::int32_t rampLength = 882; // 20 ms
    float inputPeak = 0.0f;        // the panel's input level over the block so far

private:
    void shape (WaveshaperChannel& channel, float& x, float wet, float dry) noexcept;
};

void makeWaveshaperState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
bool waveshaperEffect (BlockContext& context, ModuleNode& node, int position) noexcept;
} // namespace tessivane
