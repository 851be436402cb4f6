#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ParameterRamp.h"
#include "modules/envelopes/AdsrCore.h"

#include <cstdint>

// The envelope kinds: the ADSR Envelope (gated, curved attack, decay and release) and the DAHD Envelope
// (triggered delay, attack, hold and decay that completes its cycle).
namespace tessivane
{
struct AdsrEnvelopeState : RuntimeState
{
    enum Segment : std::int32_t
    {
        none = 0,
        attackSegment = 1,
        decaySegment = 2,
        sustainSegment = 3,
        releaseSegment = 4
    };

    AdsrState core; // the linear envelope: stage, level, rates and the times they came from
    std::int32_t segment = none;
    float lastShaped = 0.0f;
    float progress = 0.0f;
    float attackStartShaped = 0.0f;
    float attackStartLinear = 0.0f;
    float releaseStartShaped = 0.0f;
    float releaseStartLinear = 0.0f;
    bool previousGate = false;
    ParameterRamp amount; // 5 ms
    float displayAmount = 0.0f;

    void reset() noexcept override;
    void returnToIdle() noexcept override { reset(); }
};

struct DahdEnvelopeState : RuntimeState
{
    enum Stage : std::int32_t
    {
        idle = 0,
        attack = 1,
        hold = 2,
        decay = 3,
        delay = 4
    };

    double sampleRate = 44100.0;
    std::int64_t delayLength = 0, attackLength = 1, holdLength = 0, decayLength = 1;
    std::int64_t counter = 0;
    std::int64_t stageLength = 0;
    std::int32_t stage = idle;
    float output = 0.0f;
    float startValue = 0.0f;
    bool previousTrigger = false;

    // Stage lengths in samples from the times in seconds.
    void setTimes (float delaySeconds, float attackSeconds, float holdSeconds, float decaySeconds) noexcept;
    void reset() noexcept override;
    void returnToIdle() noexcept override { reset(); }
};

void makeAdsrState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void makeDahdState (NodeRuntime& runtime, const RuntimeSetUpContext& context);

// Block-rate set-up: the ADSR's rates when its times changed, the DAHD's stage lengths.
void prepareAdsrNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void prepareDahdNode (const BlockPreparation& block, ModuleNode& node) noexcept;

// The panel's values: the ADSR's shaped segment, shaped level and amount; the DAHD's stage and how far
// through it the envelope is.
void publishAdsrDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
void publishDahdDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;

void processAdsrEnvelope (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The ADSR's settled answer (KindProcessor::SettledRun): a run that rests in sustain or idle with its gate
// and amount held still by their sources holds the one value its held run writes. (AdsrSettled.cpp)
bool adsrSettledRun (BlockContext& context, ModuleNode& node, int count, SettledValues& held) noexcept;
void processDahdEnvelope (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// Whether the ADSR rests (in sustain or idle, its amount ramp at rest on `amountTarget`): then, as long as
// no gate edge comes, every sample's shaped level is `held`.
bool adsrRestsAt (const AdsrEnvelopeState& state, float amountTarget, float& held) noexcept;
// The state as a run that held at the shaped level `shaped` leaves it.
void takeHeldRun (AdsrEnvelopeState& state, float shaped) noexcept;

// The shaped value of segment progress `x` through curve `index` (0 attack, 1 decay, 2 release) of the
// node, with the amount its parameter `parameter` asks for.
float envelopeCurveValue (const ModuleNode& node, int index, int parameter, float x) noexcept;
} // namespace tessivane
