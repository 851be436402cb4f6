#pragma once

#include <cstdint>

// The step clock that the Step and Euclidean Sequencers, the Pattern Builder, the Arpeggiator and Random
// Notes share: a step index advanced by an internal rate, by the host's song position or by an external
// clock, with a gate, a half-step trigger and a 1 ms pulse at the start of every cycle.
namespace tessivane
{
enum class StepDirection : int
{
    forward = 0,
    reverse = 1,
    pendulum = 2
};

struct StepClockState
{
    int step = -1;      // -1 before the first step
    int direction = 1;  // the pendulum's way, +1 or -1
    int cyclePulse = 0; // samples left of the cycle pulse
    double phase = 1.0; // within the current step; 1 or more: a step is due (so the first comes at once)
    bool previousClock = false;
    bool previousReset = false;
    bool externalClock = false; // CLOCK is patched
    bool hostSynced = false;    // the previous sample followed the song position
    bool running = false;       // ... and ran
    bool notFollowing = false;  // ... and played the free-running beats, not the host's
    std::int64_t lastHostStep = 0;
    double lastBeatsPerStep = 0.0;
    bool justReset = false;
    bool gate = false;
    bool trigger = false;
};

// Where the song (or the free-running beat count) is, in steps, for a synced internal clock.
struct HostStepPosition
{
    double positionInSteps = 0.0;
    bool jumped = false; // the host relocated (only while following it)
    double beatsPerStep = 0.25;
    bool notFollowing = false; // the free-running beats, not the host's position
};

struct StepClockInput
{
    int steps = 1;
    StepDirection direction = StepDirection::forward;
    bool running = true;
    bool externalClock = false;
    float clock = 0.0f; // CLOCK level
    double sampleRate = 44100.0;
    double rateHz = 1.0;
    double gateLength = 0.5;                // fraction of the step
    float reset = 0.0f;                     // RESET level
    bool forcedReset = false;               // a reset from the editor, as if RESET rose
    const HostStepPosition* host = nullptr; // synced to beats (only with the internal clock)
};

struct StepClockResult
{
    bool stepped = false;  // a step was taken in this sample
    bool resynced = false; // the host path placed the step from the song position
};

// One sample of the clock.
StepClockResult processNoteSequencer (StepClockState& state, const StepClockInput& input) noexcept;

// A 1 ms pulse in samples (at least one).
int pulseSamples (double sampleRate) noexcept;
} // namespace tessivane
