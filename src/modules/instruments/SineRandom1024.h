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
#include <utility>

// The Sine-Random 1024: a sine, or a random band of 10 to 300 Hz centred on its frequency (two noise
// quadratures low-passed to half the width and mixed up by the oscillator), or wide noise, with level
// regulation and an envelope output.
namespace tessivane
{
// The low-passes of one random band's I and Q noise.
struct RandomBandFilter
{
    std::array<TptSection, 2> i, q;
    int sections = 1;
    bool onePole = false;
    TrapezoidalOnePole smoothing; // channel 0 I, 1 Q
    double gain = 1.0;            // unit output variance for unit input variance
    bool running = false;

    void clear() noexcept;
};

// One random band's filtered pair (I', Q') for the noise pair (I, Q).
std::pair<double, double> filterRandomBand (RandomBandFilter& band, double i, double q) noexcept;

struct SineRandom1024Inputs
{
    const float* parameters = nullptr; // frequency, bandwidth, increment, level, attenuator, reference, speed, stop
    float pitch = 60.0f, fm = 0.0f;
    bool resetRise = false;
    bool comprPatched = false;
    float compr = 0.0f;
};

struct SineRandom1024Outputs
{
    float out = 0.0f, envelope = 0.0f;
};

struct SineRandom1024State : RuntimeState
{
    SineRandom1024State (double sampleRate, std::uint32_t seed) noexcept;

    SineRandom1024Outputs process (const SineRandom1024Inputs& inputs) noexcept;

    double sampleRate = 44100.0;
    double phase = 0.0;
    InstrumentSmoother frequency;
    std::array<InstrumentSmoother, 6> weights; // sine, the four bands, wide
    InstrumentSmoother level, run;
    double lastExponent = 0.0, multiplier = 1.0;
    NormalDeviates deviates;
    std::array<RandomBandFilter, 4> bands;
    double wideLowPass = 0.0, wideCoefficient = 0.0, wideScale = 1.0;
    int antiAliasSections = 0; // the wide noise's Butterworth sections (above 40 kHz)
    std::array<TptSection, 3> antiAlias;
    ServoCompressor compressor;
    double meanSquare = 0.0, envelopeCoefficient = 0.0;
    double previousOut = 0.0;
    double liveFrequency = 440.0;
    bool resetHigh = false;
};

void makeSineRandom1024State (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processSineRandom1024 (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
