#pragma once

#include "dsp/BbdLine.h"
#include "dsp/Lcg48.h"
#include "dsp/TrapezoidalOnePole.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <utility>

// The Chorus: a 256-stage bucket-brigade line swept by a triangle (the channels in antiphase) or, in
// mode "I+II", by a faster sine that both channels share; two voicing models, pink hiss, and fixed
// input and output filters.
namespace tessivane
{
struct ChorusSettings
{
    float rateMultiplier = 1.0f;
    int mode = 0;            // "I", "II", "I+II"; other values are held to these
    bool laterModel = false; // "J60" rather than "J6"
    float noise = 0.05f, mix = 0.5f;
};

// The LFO rate of a model's mode in Hz, before the rate multiplier; the mode is held to 0..2.
float chorusModeRate (bool laterModel, int mode) noexcept;

struct ChorusState : RuntimeState
{
    ChorusState (double sampleRate, std::int64_t moduleId, std::int32_t voiceIndex);

    std::pair<float, float> process (const ChorusSettings& controls, float left, float right) noexcept;

    struct PinkingBand
    {
        float state = 0.0f, a = 0.0f, b = 0.0f;
    };

    BbdLine line;
    TrapezoidalOnePole inputHighPass, inputLowPass, outputLowPass, outputSecondLowPass;
    LinearRamp lfoFrequency, mix, noiseLevel, sineAmount;
    std::int32_t rampLength = 0;
    Lcg48 noise;
    std::array<PinkingBand, 16> bands{};
    int bandCount = 0;
    float lastNoise = 0.0f, noiseGain = 0.0f;
    double sampleRate = 44100.0, lfoPhase = 0.0;
    bool initialised = false;
    float cachedMultiplier = 1.0f; // the rate multiplier the RATE input last gave
};

void makeChorusState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processChorus (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
