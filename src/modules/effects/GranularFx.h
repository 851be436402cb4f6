#pragma once

#include "catalogue/KindPositions.h"
#include "dsp/BackedAheadMemory.h"
#include "dsp/HannTable.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <utility>

// The Granular FX: live audio captured into a 1.8 s ring, read back by up to 48 overlapping stereo
// grains spawned at the density rate with random timing, each a Hann-windowed slice ending "lookback"
// before the newest audio, resampled by "tune" and panned at random. Freeze stops the capture.
namespace tessivane
{
struct GranularFxControls
{
    float lookback = 60.0f, timeInput = 0.0f;   // ms; the input scales (+1 doubles)
    float size = 65.0f, sizeInput = 0.0f;       // ms
    float density = 32.0f, densityInput = 0.0f; // Hz
    float tune = 0.0f, tuneInput = 0.0f;        // semitones; the input in octaves
    float jitter = 0.35f, scatter = 0.18f, spread = 0.55f;
    float mix = 0.5f, mixInput = 0.0f;
    bool mixGliding = false; // a snapshot morph moves "mix": follow it without a ramp
    bool frozen = false;
};

struct GranularFx : RuntimeState
{
    static constexpr int maxGrains = 48;
    static constexpr int displayPoints = 1024;
    using Frame = std::array<float, 2>;

    struct Grain
    {
        double rate = 1.0, windowIncrement = 1.0, readDelay = 0.0;
        std::int32_t counter = 0, length = 2;
        float left = 1.0f, right = 1.0f;
    };

    GranularFx (double sampleRate, std::uint32_t seed);

    std::pair<float, float> process (const GranularFxControls& controls, float left, float right) noexcept;
    // A voice that starts again: the ring reads as empty, no grains, the clock due at once.
    void reset() noexcept override;

    // The seed of a module's voice: never 0.
    static std::uint32_t seedFor (std::int32_t moduleId, std::int32_t voice) noexcept;
    // A grain's length in samples for a size in ms.
    static std::int32_t grainLength (double sizeMs, double sampleRate) noexcept;

    double sampleRate = 44100.0;
    const HannTable* hann = nullptr;
    double untilNextGrain = 0.0; // in grain periods
    float lastDensity = -1.0f;
    double densityStep = 0.0;
    std::uint32_t random = 1;
    // Read only where written (`filled`), so it is never zeroed, and holds memory only as far as written.
    BackedAheadArray<Frame> ring;
    std::int32_t write = 0, filled = 0;
    std::uint64_t captured = 0;
    std::array<Grain, maxGrains> grains{};
    int active = 0;
    LinearRamp mix;
    std::int32_t mixRampLength = 0;
    bool mixStarted = false;

    std::array<float, displayPoints> display{};
    std::int32_t displayWrite = 0, displayCount = 0, pointCounter = 0, pointInterval = 1;
    float runningPeak = 0.0f;

private:
    float draw() noexcept;
};

void makeGranularFxState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processGranularFx (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// The grain display: its active grains in slot order and an envelope of the captured audio over a
// window that holds the grains' reach (GranularFxDisplay.cpp).
void prepareGranularFxBlock (const BlockPreparation& block, ModuleNode& node) noexcept;
void publishGranularFxGrains (const DisplayPublication& module, GrainDisplayArea& area, bool forced) noexcept;
} // namespace tessivane
