#pragma once

#include <cstdint>

namespace tessivane
{
// The linear core of the ADSR Envelope. Rates are level changes per sample; -1 marks a stage of no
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
} // namespace tessivane
