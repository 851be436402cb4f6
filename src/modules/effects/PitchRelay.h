#pragma once

#include "dsp/BackedAheadMemory.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <vector>

// The Pitch Relay: a feedback echo whose read head plays the line back at a transposing speed in
// short slices. Each slice starts a new head near the nominal delay and crossfades from the old one
// (aligned to it by a short correlation search when both play forward), so every repeat is
// transposed once more. It runs in the stereo effect stage.
namespace tessivane
{
struct PitchRelaySettings
{
    double delaySamples = 13440.0; // the nominal delay
    float semitones = 7.0f;        // transposition with fine tuning
    float drift = 0.0f;            // the drift's range in semitones, 0 for none
    float regen = 0.38f, mix = 0.45f;
    bool reverse = false;
};

struct PitchRelayState : ScopeKindState
{
    using Frame = std::array<float, 2>;

    PitchRelayState (double sampleRate, std::int64_t moduleId, std::int32_t voiceIndex);

    // Rewrites the pair in place.
    void process (const PitchRelaySettings& settings, float* samples) noexcept;

    // Holds memory only as far as it has been written (a stretch not yet written reads as zeroes).
    BackedAheadArray<Frame> ring;
    Frame head{};
    double headPosition = 0.0, headRatio = 1.0;
    double previousPosition = 0.0, previousRatio = 1.0;
    std::uint64_t writeIndex = 0;
    double sampleRate = 44100.0;
    double driftPhase = 1.0;
    std::uint32_t driftGenerator = 1;
    std::int32_t sliceLength = 0, sliceCountdown = 0, crossfadeCountdown = 0;
    float driftValue = 0.0f;
    float crossfadeReciprocal = 0.0f;
    float smoothing = 0.0f, smoothedMix = 0.0f, smoothedRegen = 0.0f;
    float currentShift = 0.0f;
    bool sliceReverse = false;
    double cachedTime = 0.28; // seconds, or beats when synced: what the TIME input last gave

    // The panel's level meters: input and echo levels, averaged over a 24th of a second each, into the
    // scope histories.
    void recordLevels (Frame input) noexcept;
    double inputSquares = 0.0, echoSquares = 0.0;
    std::int32_t levelCount = 0;

private:
    Frame readAt (double position) const noexcept;
    void startSlice (const PitchRelaySettings& settings) noexcept;
    double alignedLag (double start, double ratio, int crossfade, double delay) const noexcept;
};

void makePitchRelayState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
bool pitchRelayEffect (BlockContext& context, ModuleNode& node, int position) noexcept;
} // namespace tessivane
