#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>

// The Drops VCF: a four-pole cascade of one-pole stages with a saturating feedback path, simultaneous
// low-pass, band-pass and high-pass outputs, pitch and FM control of the cutoff and a VCA on the
// low-pass output; the slope blends the two-pole and four-pole low-pass and band-pass.
namespace tessivane
{
// cutoff (Hz), resonance, drive (x), FM amount, LP level, slope.
using DropsFilterBlock = std::array<float, 6>;

struct DropsFilterOutputs
{
    float lowPass = 0.0f, bandPass = 0.0f, highPass = 0.0f;
};

// The VCA's gain for a LEVEL input: linear up to 1, then saturating toward 1.25.
float dropsLevelGain (float level) noexcept;

struct DropsFilterChannel
{
    explicit DropsFilterChannel (double sampleRate = 44100.0) noexcept;

    float displayedCutoff = 0.0f, lastResonance = -1.0f, vcaGain = 0.0f, slopeUsed = 0.0f;
    double maxCutoff = 19845.0, piOverRate = 0.0;
    std::int32_t rampLength = 352, countdown = 0;
    double lastCutoff = -1.0, lastOctaves = 0.0, octaveFactor = 1.0, lastClampedCutoff = -1.0;
    double g = 0.0, g2 = 0.0, g3 = 0.0, g4 = 0.0, oneMinusG = 1.0;
    double k = 0.0, inverseKPlusOne = 1.0, kOverK = 0.0, bigK = 1.0, lowThreshold = 0.08, highThreshold = 0.75;
    DropsFilterBlock last{};
    bool started = false;
    // The six ramps: the cutoff geometric (step is a ratio), the others linear.
    std::array<double, 6> current{}, target{}, step{};
    std::array<double, 4> stages{};
};

void updateDropsFilter (DropsFilterChannel& channel, const DropsFilterBlock& block) noexcept;
DropsFilterOutputs processDropsFilter (DropsFilterChannel& channel, float x, float octaves, float fm, float res,
                                       float level) noexcept;

struct DropsFilterState : RuntimeState
{
    explicit DropsFilterState (double sampleRate) noexcept
        : left (sampleRate)
        , right (sampleRate)
    {
    }
    DropsFilterChannel left, right;
};

// The readouts and the left channel's six ramped values (cutoff, resonance, drive, FM amount, LP level,
// slope) of the shown voice, 0 without a filter.
void publishDropsFilterDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
void makeDropsFilterState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processDropsFilterNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
