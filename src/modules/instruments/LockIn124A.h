#pragma once

#include "dsp/BandLimitedSquare.h"
#include "dsp/InstrumentSmoother.h"
#include "dsp/PolyphaseHalfBand.h"
#include "dsp/TptSection.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>

// The Lock-In 124A: a driven tuned amplifier at twice the sample rate, an internal reference or one
// locked to the crossings of REF, the ring product of the two and a low-passed detector output that
// goes positive or negative with the phase between signal and reference.
namespace tessivane
{
struct LockInEntry
{
    double input = 0.0, phase = 0.0, increment = 0.0;
    bool locked = false;
};

// One reference sample at `phase` for half the entry's increment `halfIncrement`: a band-limited
// square times pi / 2 with its third and fifth harmonics trimmed.
double lockInReference (const BandLimitedStepTable& steps, double phase, double halfIncrement) noexcept;

struct LockInInputs
{
    const float* parameters = nullptr; // frequency, gain, q, mode, phase, time, slope, level
    float input = 0.0f, reference = 0.0f, frequencyInput = 0.0f;
    bool referencePatched = false;
};

struct LockInOutputs
{
    float monitor = 0.0f, mix = 0.0f, dc = 0.0f, reference = 0.0f;
};

struct LockIn124AState : RuntimeState
{
    static constexpr int ringLength = 32;

    explicit LockIn124AState (double sampleRate) noexcept;

    LockInOutputs process (const LockInInputs& inputs) noexcept;

    double sampleRate = 44100.0;
    const BandLimitedStepTable* steps = nullptr;
    InstrumentSmoother frequency, gain, q, mode, slope, level;
    double lastOctaves = 0.0, octaveFactor = 1.0;
    std::array<float, 2> lastDecibels{-1000.0f, -1000.0f};
    std::array<double, 2> decibelGains{1.0, 1.0};
    double designedFrequency = -1.0, designedQ = -1.0;
    TptSection tuned;

    // The reference.
    double referencePhase = 0.0, referenceIncrement = 0.0;
    double period = 0.0; // samples, 0 without a period
    double samplesSinceCrossing = 0.0, lastCrossingOffset = 0.0;
    bool crossingSeen = false, armed = false, locked = false, usedExternal = false;
    float lastReference = 0.0f;

    std::array<LockInEntry, ringLength> ring{};
    std::int32_t ringIndex = 0; // the next entry to write
    PolyphaseHalfBandState monitorDown, mixDown;
    double detector1 = 0.0, detector2 = 0.0;
    bool overload = false;

private:
    void followReference (const LockInInputs& inputs, double f) noexcept;
};

void makeLockIn124AState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processLockIn124A (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
