#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

// The Phaser: per channel a chain of 1 to 16 first-order all-passes whose break frequencies a sine LFO
// sweeps over +-3.25 octaves around 900 Hz, neighbouring stages 0.76 octave apart; the stage count
// glides between integers and the feedback is low-passed and soft-saturated. The right LFO runs a
// quarter cycle ahead. It runs in the stereo effect stage.
namespace tessivane
{
struct PhaserSettings
{
    float rate = 0.4f, depth = 0.75f, feedback = 0.25f, mix = 0.5f;
    int stages = 8;
    bool processing = true;
};

struct PhaserState : RuntimeState
{
    static constexpr int tableSteps = 32768;
    static constexpr int maxStages = 16;

    explicit PhaserState (double sampleRate);

    // Rewrites the pair in place.
    void process (const PhaserSettings& controls, float* samples) noexcept;

    // The all-pass coefficient at `octaves` from 900 Hz (-3.63 .. 3.63), interpolated in the table.
    float coefficientAt (float octaves) const noexcept;

    struct AllPass
    {
        float x1 = 0.0f, y1 = 0.0f;
    };

    // tableSteps + 1 entries, one table per rate for every Phaser of the process.
    std::shared_ptr<const std::vector<float>> coefficients;
    std::span<const float> coefficientTable;
    std::array<std::array<AllPass, maxStages>, 2> allPasses{};
    std::array<double, 2> lfoPhase{0.0, 0.25};
    std::array<float, 2> feedbackState{};
    float feedbackCoefficient = 0.0f;
    LinearRamp rate, depth, feedback, mix, stages, processingAmount;
    std::int32_t rampLength = 0;
    double sampleRate = 44100.0;
    bool initialised = false, cleared = true;
    float cachedRate = 0.4f; // the rate the RATE input last gave

private:
    void clearStates() noexcept;
};

void makePhaserState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
bool phaserEffect (BlockContext& context, ModuleNode& node, int position) noexcept;
} // namespace tessivane
