#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <limits>

// The Geiger Counter: random ticks (a Poisson-like stream or ratchet bursts) clocked internally, by
// tempo or by an external clock, each sounding a short resonant click from a pool of 24 voices, with a
// count-rate meter and needle for the display.
namespace tessivane
{
// What one sample of the counter reads: the module's parameters and its inputs, already interpreted.
struct GeigerInputs
{
    const float* parameters = nullptr;
    bool clockRise = false, triggerRise = false, resetRise = false;
    bool clockPatched = false;
    float activityInput = 0.0f, toneInput = 0.0f;
    float accent = 1.0f;       // ACC, 1 when unpatched
    bool transportOpen = true; // the host transport lets a "Host" counter run
    double syncedRate = 8.0;   // Hz: the free rate, or the synced one
    double syncedBeats = 1.0;
    double beatPosition = 0.0;  // beats at this sample (host or free-running)
    bool transportJump = false; // the host position jumped on this sample
};

struct GeigerOutputs
{
    float trigger = 0.0f, envelope = 0.0f, velocity = 0.0f, out = 0.0f;
};

struct GeigerCounterState : RuntimeState
{
    static constexpr int voiceCount = 24;

    struct Resonator
    {
        double coefficient = 0.0, decay = 0.0, y1 = 0.0, y2 = 0.0; // 2 r cos w, r^2
    };
    struct Voice
    {
        std::array<Resonator, 3> partials{};
        double level = 0.0, levelDecay = 0.0, noise = 0.0, noiseDecay = 0.0, previousNoise = 0.0;
    };

    GeigerCounterState (double sampleRate, std::int32_t voiceIndex) noexcept;

    GeigerOutputs process (const GeigerInputs& inputs) noexcept;
    void restart() noexcept; // what RESET does

    double sampleRate = 44100.0;
    std::uint32_t seed = 0, eventWord = 1, noiseWord = 2;
    double accumulator = 0.0, interval = 1.0, syncPhase = 0.0;
    std::int64_t samplesSinceClock = 1;
    double clockPeriod = 6000.0;
    bool clockPeriodValid = false;
    static constexpr std::int64_t noDivision = std::numeric_limits<std::int64_t>::min();
    std::int64_t lastDivision = noDivision;
    bool burstPhaseStarted = false;
    std::int32_t burstRemaining = 0;
    double burstCountdown = 0.0, burstSpacing = 0.0;
    std::int32_t deadTime = 0, triggerGate = 0;
    float lastVelocity = 0.0f;
    std::array<Voice, voiceCount> voices{};
    double dcInput = 0.0, dcOutput = 0.0, dcCoefficient = 0.0;
    double smoothedLevel = 0.7, levelCoefficient = 0.0;
    float meterCount = 0.0f, meterFlash = 0.0f;
    double needle = 0.0, needleVelocity = 0.0;
    float range = 1.0f;
    double rangeTimer = 0.0;
    std::int32_t rangeDirection = 0;
    // The settings the tick generator was started for (-1: none yet).
    std::int32_t lastStyle = -1, lastSync = -1, lastClockPatched = -1;
    float liveActivity = 0.0f, liveTone = 1800.0f;
    bool clockHigh = false, triggerHigh = false, resetHigh = false;
    bool resetRequested = false; // by the editor, for the block's first sample

private:
    double uniform() noexcept;     // 0 .. 1 from the event word
    double openUniform() noexcept; // strictly between 0 and 1
    double drawInterval (double chaos) noexcept;
    void restartTicks (double period) noexcept;
    bool clockEvent (const GeigerInputs& inputs, bool running, bool burst, bool synced, double rate) noexcept;
    void hit (const GeigerInputs& inputs, double chaos, double tone) noexcept;
    double voicesSample (float& envelope) noexcept;
    void followMeter() noexcept;
    void followNeedle() noexcept;
};

// The tick generator restarts, and then replays the same stream of ticks, from the seed of voice
// `voiceIndex`: the first word of a pair drives events and hits, the second the clicks' noise.
std::array<std::uint32_t, 2> geigerWords (std::uint32_t seed) noexcept;

void makeGeigerCounterState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void prepareGeigerCounterNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void processGeigerCounter (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
