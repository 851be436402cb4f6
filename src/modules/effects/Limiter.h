#pragma once

#include "dsp/GlideRamp.h"
#include "dsp/MovingAverage.h"
#include "dsp/TruePeakKernel.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <vector>

// The Limiter: a stereo-linked look-ahead brick-wall limiter with true-peak detection at eight
// positions per sample interval. The input is delayed by the look-ahead plus half the interpolation
// kernel; the gain that keeps every sample and interpolated point under the ceiling is held over the
// look-ahead, smoothed by two followers and two moving averages, and a last clamp keeps every output
// sample at or under the ceiling.
namespace tessivane
{
// The look-ahead in samples for a sample rate: 5 ms, ties to even, at least 2.
std::int32_t limiterLookahead (double sampleRate) noexcept;
// The delay the limiter adds: the look-ahead plus half the interpolation kernel.
std::int32_t limiterLatency (const Module& module, double sampleRate) noexcept;

struct LimiterState : ScopeKindState
{
    struct DelayedFrame
    {
        double left = 0.0, right = 0.0, ceiling = 1.0;
    };
    struct HeldPeak
    {
        double peak = 0.0;
        std::int64_t expiry = 0;
    };

    explicit LimiterState (double sampleRate);

    // The parameter step: Input (dB), Ceiling (dB) and Release (ms).
    void setParameters (float inputDb, float ceilingDb, float releaseMs) noexcept;
    std::array<float, 2> process (float left, float right) noexcept;
    void reset() noexcept override;

    double sampleRate = 44100.0;
    std::int32_t lookahead = 2;
    const TruePeakKernel* kernel = nullptr;

    // The newest 48 normalised input pairs, written twice so that they are contiguous from `historyIndex`.
    std::array<std::array<double, 2 * TruePeakKernel::taps>, 2> history{};
    std::int32_t historyIndex = 0;
    double blockStep = 0.0, previousBlockStep = 0.0; // largest step between normalised samples
    std::array<double, 2> lastNormalised{};
    std::int32_t armed = 0; // samples left in which points between samples are checked

    std::vector<DelayedFrame> delay; // look-ahead + 24 frames
    std::int64_t delayIndex = 0;

    std::vector<HeldPeak> peaks; // the sliding maximum over the look-ahead, a ring
    std::int64_t peakHead = 0, peakTail = 0, sampleCounter = 0;

    MovingAverage firstAverage, secondAverage;

    double slowAttack = 0.0; // 45 ms
    double fastRelease = 1.0, release = 1.0;
    double ceiling = 1.0, inverseCeiling = 1.0;
    double fast = 1.0, slow = 1.0;
    double lastGain = 1.0, lastLevel = 0.0;
    double blockReduction = 0.0, blockLevel = 0.0; // the meters' maxima while shown, since the last push
    float levelMaximum = 0.0f;                     // the largest level of the meter history, renewed every 12 pushes
    std::int32_t pushesSinceRenewal = 0;

    GlideRamp<double> inputGain; // 5 ms
    float lastInput = -100.0f, lastCeiling = -100.0f, lastRelease = -1.0f;
    bool initialised = false;

    // Pushes the meters' maxima into the scope histories (gain reduction first, then level) and
    // restarts them; the running level maximum is `display`'s value.
    void pushMeters (RuntimeDisplay& display) noexcept;
    // The meter history and its running maximum start over (the panel was hidden).
    void clearMeters (RuntimeDisplay& display) noexcept;

private:
    double peakEstimate (const std::array<double, 2>& normalised) noexcept;
    double heldPeak (double peak) noexcept;
};

void makeLimiterState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void refreshLimiter (const BlockPreparation& block, ModuleNode& node) noexcept;
void prepareLimiterBlock (const BlockPreparation& block, ModuleNode& node) noexcept;
void processLimiter (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
