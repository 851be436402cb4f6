#pragma once

#include <cstdint>

namespace tessivane
{
// The running state of an ADSR envelope. Rates are level changes per sample; -1 marks a stage of no
// length, which the envelope skips.
struct AdsrState
{
    enum Stage : std::int32_t
    {
        idle = 0,
        attack = 1,
        decay = 2,
        sustain = 3,
        release = 4
    };

    std::int32_t stage = idle;
    float attackTime = 0.1f; // seconds
    float decayTime = 0.1f;
    float sustainLevel = 1.0f; // 0..1
    float releaseTime = 0.1f;
    double sampleRate = 44100.0;
    float level = 0.0f;
    float attackRate = (float)(1.0 / (44100.0 * 0.1));
    float decayRate = 0.0f;
    float releaseRate = (float)(1.0 / (44100.0 * 0.1));

    // Takes new times and sustain level, derives the rates at `rate` and keeps the stage consistent
    // with them.
    void setParameters (float attack, float decay, float sustain, float release, double rate) noexcept;

    // A stage whose rate no longer moves the level is left: a release without rate ends at once, a
    // decay without rate (or already at the sustain level) holds, an attack without rate goes on.
    void settleStage() noexcept;
};

// The running state of an attack-hold-decay envelope with its delay stage.
struct AhdState
{
    double sampleRate = 44100.0;
    std::int64_t stageLengths[4] = {1, 0, 1, 0}; // delay, attack, hold, decay in samples
    std::int64_t position = 0;                   // within the current stage
    std::int64_t currentLength = 0;
    std::int32_t stage = 0;
    float output = 0.0f;
    float stageStartLevel = 0.0f;
    bool lastGate = false;
};
} // namespace tessivane
