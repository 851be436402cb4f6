#pragma once

#include "dsp/InstrumentSmoother.h"
#include "dsp/PolyphaseHalfBand.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>

// The Filter 3550 laboratory filter: an independent four-pole high-pass and four-pole low-pass, as
// low-pass, high-pass, series band-pass or parallel band-reject, maximally flat or low-Q, run at eight
// times the sample rate behind three polyphase half-band stages.
namespace tessivane
{
// One-pole smoothing (5 ms) that starts at its first target and snaps within 1e-9.
using Filter3550Smoother = InstrumentSmoother;

struct Filter3550Section
{
    double frequency = -1.0, damping = -1.0, g = 0.0, c = 1.0; // c = 1 / ((damping + g) g + 1)
};

struct Filter3550Channel
{
    explicit Filter3550Channel (double sampleRate = 44100.0) noexcept;

    double highPass = 200.0, lowPass = 2000.0; // smoothed frequencies, Hz
    double sampleRate = 44100.0;

    // Half-band all-pass states: stages A (1<->2), B (2<->4), C (4<->8), paths 0 and 1.
    std::array<PolyphaseHalfBandState, 3> up{}, down{}; // 1 <-> 2, 2 <-> 4, 4 <-> 8

    std::array<Filter3550Section, 4> sections;     // high-pass 1, 2; low-pass 1, 2
    std::array<std::array<double, 2>, 6> states{}; // high-pass 1, 2; low-pass 1, 2; band-pass low-pass 1, 2

    Filter3550Smoother highPassSmoother, lowPassSmoother, damping, gain;
    std::array<Filter3550Smoother, 4> weights;

    double lastHighPassOctaves = 0.0, highPassFactor = 1.0;
    double lastLowPassOctaves = 0.0, lowPassFactor = 1.0;
    float lastLevel = 0.0f;
    double levelGain = 1.0;
};

struct Filter3550Parameters
{
    float highPass = 200.0f, lowPass = 2000.0f, function = 2.0f, response = 0.0f, level = 0.0f;
};

// The function a stored value names: rounded (halves to even) and clamped to low pass .. band reject.
int filter3550Function (float value) noexcept;

float processFilter3550 (Filter3550Channel& channel, const Filter3550Parameters& parameters, float x, float hp,
                         float lp) noexcept;

struct Filter3550State : RuntimeState
{
    explicit Filter3550State (double sampleRate) noexcept
        : left (sampleRate)
        , right (sampleRate)
    {
    }
    Filter3550Channel left, right;
    bool rightStarted = false;
};

void makeFilter3550State (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processFilter3550Node (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
