#pragma once

#include "dsp/DelayHistory.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/effects/EffectControls.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

namespace tessivane
{

// The processing state of one Tap Echo voice: sixteen taps read from a history of up to 280 s
// whose memory grows with the settings (see kelvane::DelayHistory).
struct TapEchoState : RuntimeState
{
    static constexpr int taps = 16;
    static constexpr double maxTapTime = 32.0; // seconds: the longest synced time

    // The frames of history that `tapCount` taps at `seconds` apart need, echoes included (time
    // held to 0.02..32 s, taps to 1..16).
    static double neededFrames (double seconds, int tapCount, double sampleRate) noexcept;

    // Message thread, on a new runtime only: sizes the history for `sampleRate`, makes the pages
    // that `seconds` and `tapCount` need, and sets the ramps and coefficients.
    void setUp (double sampleRate, double seconds, int tapCount);

    // The engine gives back its memory: a registered history returns its pages and leaves the pool
    // (no echo until the next set-up); then the module starts over.
    void releaseMemory() noexcept override;

    // Forgets what was heard; the history keeps its pages and publishes from the first one again.
    void reset() noexcept override;

    juce::LinearSmoothedValue<float> timeSmoother;
    kelvane::DelayHistory history;
    std::array<juce::LinearSmoothedValue<float>, taps> levelSmoothers;
    std::array<juce::LinearSmoothedValue<float>, taps> panSmoothers;
    juce::LinearSmoothedValue<float> toneSmoother;
    juce::LinearSmoothedValue<float> mixSmoother;
    juce::LinearSmoothedValue<float> tailSmoother;
    // The crossfade between the old and the new tap positions after a time change, 0 to 1.
    juce::LinearSmoothedValue<float> fade;
    std::int32_t fadeSamples = 1;

    double maxTime = maxTapTime;
    float lastTimeSeen = -1.0f; // the time of the last target update; -1 forces the next one

    std::array<float, taps> tapMeters{};
    bool parametersChanged = true;
    bool levelsDirty = true;
    bool pansDirty = true;
    bool pansMoving = true;
    std::array<float, taps> lastLevels{};
    std::array<float, taps> smoothedLevels{};
    std::array<std::uint8_t, taps> lastPanFlips{};
    std::array<float, taps> pans{};
    std::array<std::int32_t, taps> activeTaps{};
    std::int32_t activeCount = 0;
    std::int32_t lastTapCount = -1;

    std::array<float, 2> toneState{};
    float toneValueSeen = -1.0f;
    float toneCoefficient = 0.0f;
    float norm = 1.0f;

    double currentTime = 1.0;
    double requestedTime = 1.0;
    double pendingTime = 1.0;
    bool timeChangePending = false;

    double sampleRate = 44100.0;
    double smoothing120ms = 0.0;    // one-pole coefficient of a 120 ms smoothing
    double quarterSecondStep = 0.0; // 4 / sample rate: a full move in a quarter second

    std::int32_t writePosition = 0;
    std::int32_t fillFrames = 0;
    std::int32_t silentFrames = 0;
    bool initialised = false;
    bool stereoSeen = false;
    bool nonRealtime = false;
    bool displayOn = false;
    double modulatedTime = 1.0; // seconds: the time the TIME input last gave

    // The module's controls as its parameters last set them, and the node's parameter serial they
    // were taken at.
    TapEchoControls controls;
    std::uint64_t takenSerial = 0;
};

// The Tap Echo's delay time in seconds as its parameters set it: the synced division at `tempo`
// (0.02..32 s) or the free time (0.02..4 s).
double tapEchoTime (const std::array<float, maxParametersPerModule>& parameters, double tempo) noexcept;

// The set-up of a new Tap Echo runtime. A bypassed module gets no state; while the engine's
// resources are released the state is made without memory.
void setUpTapEchoRuntime (NodeRuntime& runtime, const RuntimeSetUpContext& context);
} // namespace tessivane
