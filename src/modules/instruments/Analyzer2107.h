#pragma once

#include "dsp/InstrumentSmoother.h"
#include "dsp/PolyphaseHalfBand.h"
#include "dsp/TptSection.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>

// The Analyzer 2107: two selective Wien-bridge-like stages (state-variable sections at eight times the
// sample rate) with six octave selectivities, a rejection notch and an RMS meter.
namespace tessivane
{
// The eight-times core: its sections and the half-band states of its innermost stage.
struct Analyzer2107Core
{
    std::array<TptSection, 3> sections; // selective 1, selective 2, rejection
    PolyphaseHalfBandState up, down;
};

// The weights and selectivity of the core's mix.
struct Analyzer2107Mix
{
    double selectivity = 12.414261275179; // S
    double analysis = 1.0, rejection = 0.0;
};

// Up-samples one 4x-rate sample to 8x, runs the sections on both, and returns the 4x-rate result.
double runAnalyzer2107Core (Analyzer2107Core& core, const Analyzer2107Mix& mix, double sample) noexcept;

struct Analyzer2107State : RuntimeState
{
    explicit Analyzer2107State (double sampleRate) noexcept;

    // One sample of IN with the FREQ input (octaves / 4) and the parameters.
    double process (double input, float frequencyInput, const float* parameters) noexcept;

    double sampleRate = 44100.0;
    InstrumentSmoother frequency, selectivity, analysis, rejection, inputGain, outputGain, meterGain;
    double lastOctaves = 0.0, octaveFactor = 1.0;
    std::array<float, 3> lastDecibels{-1000.0f, -1000.0f, -1000.0f};
    std::array<double, 3> gains{1.0, 1.0, 1.0};
    double designedFrequency = -1.0, designedSelectivity = -1.0;
    Analyzer2107Core core;
    PolyphaseHalfBandState upOnce, upTwice, downTwice, downOnce;
    double meter = 0.0, meterCoefficient = 0.0;
};

void makeAnalyzer2107State (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processAnalyzer2107 (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
