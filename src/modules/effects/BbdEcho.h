#pragma once

#include "dsp/BbdLine.h"
#include "dsp/TrapezoidalOnePole.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

// The BBD Echo: a 2048-stage bucket-brigade line clocked so that its delay is the echo time (20 ms to
// 1.2 s), darker the longer it gets, with inverting feedback through a tone low-pass and a sine sweep
// of the time. It runs in the stereo effect stage.
namespace tessivane
{
struct BbdEchoSettings
{
    float timeMs = 300.0f; // before the sweep
    float feedback = 0.4f, tone = 0.6f, mix = 0.35f, modRate = 0.7f, modDepth = 0.15f;
};

struct BbdEchoState : RuntimeState
{
    explicit BbdEchoState (double sampleRate);

    // Rewrites the pair in place.
    void process (const BbdEchoSettings& controls, float* samples) noexcept;

    BbdLine line;
    TrapezoidalOnePole inputFilter, toneFilter;
    LinearRamp time, feedback, tone, mix, modRate, modDepth;
    std::int32_t rampLength = 0;
    double sampleRate = 44100.0, lfoPhase = 0.0;
    float lastTimeMs = -1.0f, lastTone = -1.0f;
    bool initialised = false;
    float cachedTimeMs = 300.0f; // the time the TIME input last gave
};

void makeBbdEchoState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
bool bbdEchoEffect (BlockContext& context, ModuleNode& node, int position) noexcept;
} // namespace tessivane
