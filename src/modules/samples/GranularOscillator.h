#pragma once

#include "dsp/FittedSincRead.h"
#include "dsp/SineTable.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ParameterRamp.h"

#include <array>
#include <cstdint>

// The Granular Oscillator: a cloud of up to 48 Hann-windowed grains from the loaded sample (or, with no
// sample, from a sine at C4), spawned at a jittered density while the gate is on.
namespace tessivane
{
struct GrainSlot
{
    double step = 0.0;       // source frames (or sine table entries) per output sample
    double windowStep = 0.0; // window table entries per sample: 2048 / length
    std::int32_t age = 0;
    std::int32_t length = 0;
    float leftGain = 1.0f, rightGain = 1.0f;
    const float* left = nullptr; // null for a sine grain
    const float* right = nullptr;
    FittedSincRead read; // the sinc read's kernel, fitted once for the grain
    bool sinc = false;
    double readPosition = 0.0;
    std::int32_t last = 0;                        // the source's last frame
    float displayStart = 0.0f, displayEnd = 0.0f; // its slice as fractions of the source
};

struct GrainEngineState : RuntimeState
{
    static constexpr int maxGrains = 48;
    // Source kinds of the grains that sound.
    static constexpr std::uint32_t sineGrains = 1, monoGrains = 2, stereoGrains = 4;

    double sampleRate = 44100.0;
    const SineTable* sine = nullptr;
    const SineTable* window = nullptr;
    double spawnTimer = 0.0; // in grain periods: a grain is due at 0 or below
    std::uint32_t word = 1;
    std::array<GrainSlot, maxGrains> grains{};
    std::int32_t activeGrains = 0;
    std::uint32_t sourceMask = 0;
    float latestStart = 0.0f, latestEnd = 0.0f; // the latest grain, as fractions of the source
    ParameterRamp level;                        // 5 ms

    // The panel: the clamped note, the modulated position, size and density, and the latest start.
    std::array<float, 5> display{};

    // The next generator value in [-1, 1).
    float nextRandom() noexcept;
    void reset() noexcept override;
};

// One sample of every grain that sounds: the windowed sum per side and the sum of the windows. Each
// grain moves on; one whose window has ended gives its slot to the last one, read in the same sample.
struct GrainSum
{
    double left = 0.0, right = 0.0, windows = 0.0;
};
GrainSum renderGrainSample (GrainEngineState& state) noexcept;

// The sums of up to 64 samples, as renderGrainSample gives them sample by sample.
struct GrainRunSums
{
    static constexpr int capacity = 64;
    std::array<double, capacity> left, right, windows;
};
// Samples [from, to) of the sums (within the capacity): to the bit what as many calls of
// renderGrainSample give, and the grains left as they leave them.
void renderGrainRun (GrainEngineState& state, GrainRunSums& sums, int from, int to) noexcept;

// The grain generator's seed of a module's voice: never 0.
std::uint32_t grainSeed (std::int32_t moduleId, std::int32_t voiceIndex) noexcept;

// Made for a module that is not bypassed and does not name a sample that is missing or empty.
void makeGranularState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processGranularOscillator (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void publishGranularDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;

// The grain display: drawn while the editor asks and the module is playable and not bypassed; each
// refresh shows the grains of all voices, slot by slot.
void prepareGranularBlock (const BlockPreparation& block, ModuleNode& node) noexcept;
void publishGranularGrains (const DisplayPublication& module, GrainDisplayArea& area, bool forced) noexcept;
} // namespace tessivane
