#pragma once

#include "dsp/BandLimitedSquare.h"
#include "dsp/InstrumentSmoother.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

// The Trio Generator 203: a sine and band-limited square generator with octave ranges, a GATE that
// restarts its phase and a six-step attenuator.
namespace tessivane
{
struct Generator203Inputs
{
    const float* parameters = nullptr; // dial, range, wave, amplitude, attenuator
    float pitch = 60.0f;               // note number
    float fm = 0.0f;                   // octaves / 4
    bool gateRise = false;
};

struct Generator203State : RuntimeState
{
    explicit Generator203State (double sampleRate);

    float process (const Generator203Inputs& inputs) noexcept;

    double sampleRate = 44100.0;
    const BandLimitedStepTable* steps = nullptr;
    double phase = 0.0;
    InstrumentSmoother frequency, waveWeight, amplitude;
    double lastExponent = 0.0, multiplier = 1.0;
    bool gateHigh = false;
    double liveFrequency = 0.0; // the dial's frequency at octave 0
};

void makeGenerator203State (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processGenerator203 (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
