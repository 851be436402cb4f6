#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/filters/HalfBandStages.h"

#include <array>
#include <cstdint>

// The Diode stereo effect: a one-pole RC low-pass with a single diode across its capacitor, solved in
// closed form with the Wright omega function, run at 2, 8 or 16 times the sample rate by the engine's
// quality setting, with a 2 ms crossfade when that setting changes.
namespace tessivane
{
inline constexpr int diodeTypeCount = 4; // 1N4148, 1N4002, 1N34, BAT54

// The diode type a "Diode Type" value names: rounded to the nearest (ties to even) and clamped, so any
// stored value picks a row of the diode table.
int diodeTypeIndex (float value) noexcept;

// w with w + ln w = z (single precision, fast exponential and logarithm).
float wrightOmega (float z) noexcept;

struct DiodeModel
{
    explicit DiodeModel (int halfBandStages) noexcept;

    // Full set-up for a sample rate; clears the states.
    void prepare (int type, double sampleRate, float cutoff) noexcept;
    // The diode constants for a type and an RC cutoff; nothing to do when both are as they were.
    void setType (int type, float cutoff) noexcept;
    // One diode solution for the RC node's drive u; raises `peak` to the solution's omega when given.
    double solve (float* peak, double u) const noexcept;
    // Processes one stereo sample in place, the inputs multiplied by `gain`.
    void process (float* samples, bool meter, float gain) noexcept;

    bool linked = true;
    std::array<double, 2> integrator{};
    std::array<float, 2> dc{};
    int stages = 1;
    const HalfBandCoefficientSets* sets = nullptr;
    std::array<std::array<HalfBandState, 4>, 2> up{}, down{};
    double sampleRate = 44100.0;
    double oversampledRate = 44100.0;
    double rc = 0.0; // G = t / (1 + t)
    double inverseNVt = 0.0, nVt = 0.0, g = 0.0, inverseG = 0.0, logOffset = 0.0;
    float dcCoefficient = 0.0f;
    float lastCutoff = 0.0f;
    float peak = 0.0f; // the block's largest solution, raised while the display meters (restarts at `idle`)
    float idle = 0.0f; // the solution at rest, for the type and cutoff
    float hold = 0.0f; // how hard the display shows the clipping, 0..1
    int type = -1;
};

struct DiodeSettings
{
    float drive = 6.0f; // dB, 0..24
    float driveInput = 0.0f;
    float type = 0.0f;
    float cutoff = 19000.0f;
};

struct DiodeState : RuntimeState
{
    DiodeState (double sampleRate, int quality, float type = 0.0f, float cutoff = 19000.0f) noexcept;

    // One stereo sample in place at the engine's quality setting (0, 1 or 2; clamped). A new setting is
    // taken when no crossfade runs.
    void process (const DiodeSettings& settings, int quality, float* samples, bool meter) noexcept;
    // Makes `quality`'s stage current, starting from the previous stage's operating point, and starts
    // the crossfade from the previous stage.
    void switchQuality (int quality) noexcept;

    std::array<DiodeModel, 3> models{DiodeModel{1}, DiodeModel{3}, DiodeModel{4}};
    std::array<float, 2> fadeBuffer{};
    std::int64_t current = 1, previous = 1;
    std::int32_t engineQuality = 1; // the setting as the block started
    std::int32_t fadeLength = 1, fadeCounter = 0;
    double sampleRate = 44100.0;
    LinearRamp drive;
    bool driveStarted = false;
    std::int32_t driveRampLength = 220; // 5 ms
    float cachedDecibels = -1.0f, driveGain = 1.0f;
};

void makeDiodeState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// Takes the engine's quality setting for the block and restarts the display meter of the stage in use.
void prepareDiodeBlock (const BlockPreparation& block, ModuleNode& node) noexcept;
// The display gain: 1 less how hard the stage in use clipped lately (1 without a stage).
void publishDiodeDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
bool diodeEffect (BlockContext& context, ModuleNode& node, int position) noexcept;
} // namespace tessivane
