#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ModuleNodeIo.h"
#include "modules/filters/HalfBandStages.h"

#include <array>
#include <limits>
#include <utility>

// The Ladder Filter: a four-pole transistor-style low-pass whose tanh stages are solved together with
// their feedback (Newton's method, no delay in the loop) at four times the sample rate.
namespace tessivane
{
struct LadderChannel
{
    std::array<double, 4> stages{};
    std::array<HalfBandState, 2> up;   // 1 -> 2, 2 -> 4
    std::array<HalfBandState, 2> down; // 4 -> 2, 2 -> 1
};

struct LadderState : RuntimeState
{
    explicit LadderState (double sampleRate);

    const HalfBandCoefficientSets* sets = nullptr;
    double sampleRate = 44100.0;
    double oversampledRate = 176400.0;
    float cutoff = 1200.0f, resonance = 0.35f, drive = 0.15f; // smoothed
    double g = 0.0, compensation = 1.0, effectiveG = 0.0, k = 0.0, inputGain = 1.0, outputGain = 1.0;
    float cutoffLimit = 19845.0f;
    float cutoffCoefficient = 0.0f, shapeCoefficient = 0.0f; // 2 ms; 5 ms for resonance and drive
    LadderChannel left, right;
    bool coefficientsValid = false;
    bool rightWaiting = true;
    bool silent = true;
    bool started = false;

    ModulatedValueCache cutoffTarget; // Cutoff moved by FREQ
};

// The smooth tanh of the ladder's stages (a rational fit on -5..5; arguments beyond are clamped).
double ladderTanh (double v) noexcept;

// One oversampled sample through the four stages with feedback k (and without: k = 0).
double solveLadder (std::array<double, 4>& stages, double g, double k, double input) noexcept;
double solveLadderNoFeedback (std::array<double, 4>& stages, double g, double input) noexcept;

// One base-rate sample: up 4x, the ladder, down 4x.
float processLadderSample (const LadderState& state, LadderChannel& channel, float input) noexcept;

// Moves the smoothed cutoff, resonance and drive one sample toward their targets and recomputes the
// ladder's coefficients when they moved.
void followLadderTargets (LadderState& state, float cutoff, float resonance, float drive) noexcept;

// Steps both channels one sample (inputs clamped to +-16; silence before the first sound, while the
// ladder cannot oscillate, skips the work); the right channel starts from the left one's state when
// its input first differs.
std::pair<float, float> processLadderPair (LadderState& state, float left, float right) noexcept;

// The readouts and the smoothed cutoff, resonance and drive of the shown voice (the rest 0).
void publishLadderDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
void makeLadderState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processLadderFilter (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
