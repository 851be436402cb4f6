#pragma once

#include "catalogue/KindPositions.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeDisplay.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ScopeAverages.h"

#include <array>
#include <cstdint>

// The Envelope Follower module: the level of a stereo signal as a peak or RMS envelope (separate
// attack and release), its inverted copy, a gate with 3 dB of hysteresis and a 1 ms trigger at each
// opening of the gate.
namespace tessivane
{
struct EnvelopeFollowerOutputs
{
    float envelope = 0.0f;
    float inverted = 0.0f;
    float gate = 0.0f;
    float trigger = 0.0f;
};

struct EnvelopeFollower
{
    static constexpr int parameterCount = positions::envelope_follower::parameter::count; // attack to detector

    explicit EnvelopeFollower (double sampleRate = 44100.0) noexcept;

    // One sample of the left and right inputs, with the module's six parameters.
    EnvelopeFollowerOutputs step (const float* parameters, float left, float right) noexcept;

    float envelope = 0.0f;
    bool gate = false;
    double sampleRate = 44100.0;
    std::array<float, parameterCount> cached{};
    bool initialised = false;
    float meanSquare = 0.0f;
    float rmsCoefficient = 0.0f;       // 10 ms
    float smoothingCoefficient = 0.0f; // 5 ms
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    float gain = 1.0f, gainTarget = 1.0f;
    float threshold = 0.0f; // linear
    float amount = 1.0f;
    std::int32_t triggerCountdown = 0;

private:
    void updateCoefficients (const float* parameters) noexcept;
};

struct EnvelopeFollowerState : ScopeKindState
{
    explicit EnvelopeFollowerState (double sampleRate) noexcept
        : follower (sampleRate)
        , scopeAverages (sampleRate, 24.0)
    {
    }
    EnvelopeFollower follower;
    ScopeAverages scopeAverages; // the panel's scope: the input level and ENV over two seconds
};

void makeEnvelopeFollowerState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processEnvelopeFollower (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
