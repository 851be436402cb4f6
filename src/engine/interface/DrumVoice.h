#pragma once

#include "catalogue/Kinds.h"

#include <array>
#include <cstdint>

// The voice every synthesised drum plays (Kick, Snare, Glintra, Clapper): a body, a noise part and a
// set of exponential envelopes, struck by a trigger or a tap on the drum's pad. The module's panel
// renders the same routine offline, so its picture matches the sound.
namespace tessivane
{
// A fall of 60 dB over `seconds` (at least 1 ms) at `sampleRate`, as a per-sample multiplier.
float drumDecay (double seconds, double sampleRate) noexcept;

struct DrumVoice
{
    // The six values the voice plays with: Kick (frequency, decay, sweep, click, drive, level), Snare
    // (frequency, decay, snappy, tone, body, level), Clapper (frequency, decay, claps, spacing in ms,
    // width, level), Glintra (closed decay, open decay, colour, tone, noise, level).
    using Parameters = std::array<float, 6>;

    struct Output
    {
        float sample = 0.0f;
        float envelope = 0.0f;
    };

    enum Tap : std::int32_t
    {
        noTap = 0,
        hitTap = 1,
        openTap = 2 // Glintra's open hit
    };

    static constexpr double minimumRate = 8000.0;

    Kind kind = kinds::kick;
    double sampleRate = 44100.0; // at least minimumRate
    double time = 0.0;           // seconds since the last hit
    std::array<double, 6> phases{};
    std::array<double, 6> increments{}; // Glintra's six oscillators
    Parameters played{};
    bool playedValid = false;
    std::uint32_t word = 1;

    float mainEnvelope = 0.0f, bodyEnvelope = 0.0f, transientEnvelope = 0.0f, sweepEnvelope = 0.0f;
    float attackRamp = 0.0f;
    float velocity = 1.0f;

    float mainDecay = 1.0f, secondDecay = 1.0f, bodyDecay = 1.0f;
    float attackCoefficient = 0.0f, transientDecay = 1.0f, sweepDecay = 1.0f, chokeDecay = 1.0f;

    float noiseLowPass = 0.0f; // fixed: 650 Hz, Glintra 3500 Hz
    float toneCoefficient = 0.0f;
    std::array<float, 3> noiseStates{};

    float bandB0 = 0.0f, bandA1 = 0.0f, bandA2 = 0.0f; // Clapper: a constant-peak band-pass
    float bandZ1 = 0.0f, bandZ2 = 0.0f;
    double spacing = 0.0, burstDecayTime = 0.0, burstSpan = 0.0;
    std::int32_t claps = 1;

    float driveGain = 1.0f, driveTanh = 0.7615942f; // Kick: g = 7 drive + 1 and tanh (g)

    bool previousMain = false, previousOpen = false;
    bool open = false, choked = false;

    // Whether the drum plays a second, open hit from its own trigger (its outline shows both hits).
    static bool hasOpenHit (Kind drumKind) noexcept;

    // Sets the voice up for `drumKind` at `rate`, seeded from the module and voice, silent.
    void prepare (Kind drumKind, double rate, std::int32_t moduleId, std::int32_t voiceIndex) noexcept;

    // One sample: the triggers' states now, the values to play, a pad tap and the hit's velocity.
    Output process (bool mainHigh, bool openHigh, bool chokeHigh, const Parameters& values, std::int32_t tap,
                    float hitVelocity) noexcept;

    bool silent() const noexcept { return !(mainEnvelope >= 1.0e-6f); }

private:
    void takeValues (const Parameters& values) noexcept;
    float nextNoise() noexcept;
    float body (float noise, const Parameters& values) noexcept;
};
} // namespace tessivane
