#pragma once

#include "dsp/InstrumentSmoother.h"
#include "dsp/NormalDeviates.h"
#include "dsp/TptSection.h"
#include "dsp/TrapezoidalOnePole.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/instruments/ServoCompressor.h"

#include <array>
#include <cstdint>

// The Noise Generator 1405: white (wide or to 20 kHz) and pink noise, a -3 dB per octave filter for an
// external signal, and the level regulation of the test generators.
namespace tessivane
{
// Ten first-order sections whose poles and zeros alternate to fall at 3 dB per octave, normalised to
// unity at 656 Hz.
struct PinkCascade
{
    std::array<double, 10> poles{}, zeros{}, states{};
    double gain = 1.0;

    void prepare (double sampleRate) noexcept;
    double process (double x) noexcept;
};

struct Noise1405Inputs
{
    const float* parameters = nullptr; // mode, reference, speed, level, stop
    float external = 0.0f, compr = 0.0f;
    bool comprPatched = false, stopHigh = false;
};

struct Noise1405Outputs
{
    float out = 0.0f, generator = 0.0f, reduction = 0.0f;
};

struct NoiseGenerator1405State : RuntimeState
{
    NoiseGenerator1405State (double sampleRate, std::uint32_t seed) noexcept;

    Noise1405Outputs process (const Noise1405Inputs& inputs) noexcept;

    double sampleRate = 44100.0;
    NormalDeviates deviates;
    double whiteLowPass = 0.0, whiteCoefficient = 0.0;
    TrapezoidalOnePole wideSmoothing;
    TptSection wideSection;
    PinkCascade pink, externalPink;
    std::array<InstrumentSmoother, 6> weights;
    InstrumentSmoother run, level;
    ServoCompressor compressor;
    double previousOut = 0.0;
};

void makeNoiseGenerator1405State (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processNoiseGenerator1405 (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// While bypassed, the external modes hand the external input on.
bool noiseGenerator1405BypassPasses (const Module& module, int port);
} // namespace tessivane
