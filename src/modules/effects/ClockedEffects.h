#pragma once

#include "dsp/SineTable.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ScopeAverages.h"

#include <array>
#include <cstdint>
#include <utility>

// Two clocked stereo effects that share their rate logic: the Decimator (a sample-and-hold clocked at a
// free or synced rate, with jitter, an amplitude quantiser, a tone filter, mix and level) and the Ring
// Modulator (each channel times an internal sine/triangle carrier or a patched one; bias moves from
// ring towards amplitude modulation).
namespace tessivane
{
// Where a synced clock stands: the beat position and the beats of one period.
struct SyncedClock
{
    bool on = false;
    double beatPosition = 0.0;
    double periodBeats = 1.0;
};

// The phase within the period (0..1) and the period's index; cycles within 1e-9 of a whole number
// count as that number.
std::pair<double, std::int64_t> syncedPhase (const SyncedClock& clock) noexcept;

// Six values smoothed by a one-pole that lands on its target within 1e-7; the targets are recomputed
// only when one of the six inputs they come from changed.
struct SmoothedSix
{
    std::array<float, 6> inputs{}, targets{}, values{};
    bool started = false;

    // True when `next` differs from the inputs the targets were made from (always before the first).
    bool changed (const std::array<float, 6>& next) const noexcept { return !started || next != inputs; }
    // The targets were made from `next`; the first ones are taken at once.
    void took (const std::array<float, 6>& next) noexcept;
    void glide (float coefficient) noexcept;
};

struct DecimatorControls
{
    float rate = 8000.0f; // Hz, RATE applied
    float bits = 10.0f;
    float jitter = 0.0f;
    float tone = 0.8f;
    float mix = 1.0f;
    float level = 0.0f; // dB
    SyncedClock clock;
};

struct DecimatorState : ScopeKindState
{
    explicit DecimatorState (double sampleRate) noexcept;
    std::pair<float, float> process (const DecimatorControls& controls, float left, float right) noexcept;

    double phase = 1.0; // a hold falls on the first sample
    double sampleRate = 44100.0;
    float smoothing = 0.0f; // 5 ms
    float jitterFactor = 1.0f;
    std::uint32_t random = 0x1f123bb5u;
    std::int64_t periodIndex = 0;
    double periodBeats = 0.0, jitterOffset = 0.0;
    bool clockStarted = false, fired = false;
    SmoothedSix smoothed; // rate, quantiser scale, jitter, tone coefficient, mix, level gain
    std::array<float, 2> held{}, toned{};
    ScopeAverages scopeAverages; // the panel's scope: the left input and output L over 8 ms

private:
    std::uint32_t draw() noexcept;
};

struct RingModulatorControls
{
    float rate = 120.0f; // Hz, RATE applied
    float bias = 0.0f;
    float shape = 0.0f;
    float spread = 0.25f;
    float mix = 0.7f;
    float level = 0.0f; // dB
    SyncedClock clock;  // used only without an external carrier
    bool external = false;
    float carrier = 0.0f; // the external carrier
};

struct RingModulatorState : ScopeKindState
{
    explicit RingModulatorState (double sampleRate) noexcept;
    std::pair<float, float> process (const RingModulatorControls& controls, float left, float right) noexcept;

    double phase = 0.0;
    double sampleRate = 44100.0;
    float smoothing = 0.0f;
    SmoothedSix smoothed; // rate, bias, shape, spread, mix, level gain
    const SineTable* sine = nullptr;
    ScopeAverages scopeAverages; // the panel's scope: the left input and output L over 8 ms
};

// The rate a free or synced clock runs at: free, the knob times 2^(4 RATE) (held to -8..8 octaves);
// synced, one period per division, one division shorter per +0.1 of RATE. Held to 0.001 .. `highest`.
double clockedEffectRate (bool synced, float rateKnob, float division, float rateInput, double tempo,
                          double highest) noexcept;

void makeDecimatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processDecimator (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void makeRingModulatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processRingModulator (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
