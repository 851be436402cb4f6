#pragma once

#include "dsp/GlideRamp.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>

// The 10-Band EQ: peaking bands at the octave centres from 31.5 Hz to 16 kHz in series, each a band-pass
// with a 0 dB peak added to the dry signal with weight A^2 - 1; flat bands cost nothing.
namespace tessivane
{
struct GraphicEqBand
{
    double c = 0.0; // -2 cos w
    double s = 0.0; // sin w / 2
    float lastGain = 0.0f, lastQ = 0.0f;
    GlideRamp<double> beta, gamma;                 // 20 ms
    std::array<std::array<double, 2>, 2> states{}; // per channel

    // One sample of one channel through the band.
    double process (std::array<double, 2>& state, double x) const noexcept;
};

struct GraphicEqState : RuntimeState
{
    explicit GraphicEqState (double sampleRate) noexcept;

    std::array<GraphicEqBand, 10> bands;
    std::int32_t bandCount = 0;      // the bands whose centre is below half the sample rate
    std::int32_t first = 0, end = 0; // the span of bands that are not flat
    bool initialised = false;

    // Takes gains (dB) and Qs of the bands as new targets.
    void setTargets (const float* gains, const float* qs) noexcept;
    std::array<double, 2> process (std::array<double, 2> x) noexcept;
    void reset() noexcept override;
};

void makeGraphicEqState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void refreshGraphicEq (const BlockPreparation& block, ModuleNode& node) noexcept;
void processGraphicEq (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
