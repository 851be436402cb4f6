#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The Comb Resonator: one damped, driven feedback comb per channel tuned by a pitch input; a rising
// PING fires a short decaying noise burst into both, so it plucks as well as it filters.
namespace tessivane
{
// One channel's controls in parameter order, frequency and feedback with their inputs applied.
struct CombControls
{
    float frequency = 220.0f; // Hz
    float feedback = 0.82f;
    float damping = 4500.0f; // Hz
    float polarity = 0.0f;   // below 0.5 positive
    float mix = 0.7f;
    float drive = 0.08f;
};

struct CombResonatorState
{
    explicit CombResonatorState (double sampleRate);

    std::array<float, 6> targets{}, smoothed{};
    double sign = 1.0;
    double sampleRate = 44100.0;
    double smoothing = 0.0; // 8 ms one-pole
    std::vector<double> buffer;
    std::int32_t write = 0;
    double lowPass = 0.0, dampingCoefficient = 0.0;
    double driveGain = 1.0, driveRoot = 1.0;
    double delay = 2.0;
    std::array<float, 6> cachedFor{};
    bool initialised = false, previousPing = false;
    std::int32_t burstCountdown = 0, burstLength = 1;
    std::uint32_t noise = 0x9e3779b9u;
};

// One sample of one channel: (mixed, wet).
std::pair<float, float> processCombResonator (CombResonatorState& state, bool ping, const CombControls& controls,
                                              float x) noexcept;

// The two channels and the pitch they were last tuned for.
struct CombResonatorPair : RuntimeState
{
    explicit CombResonatorPair (double sampleRate)
        : left (sampleRate)
        , right (sampleRate)
    {
    }
    CombResonatorState left, right;
    float cachedPitch = 60.0f;
    double pitchedFrequency = -1.0; // recomputed on the first sample
};

// The spacing a pitch gives: the parameter transposed by (pitch - 60) semitones (held to +-60), in 20..2000 Hz.
double combFrequencyForPitch (float spacing, float pitch) noexcept;

void makeCombResonatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processCombResonatorNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The response display's six values: the shown voice's controls in parameter order, as last played.
void publishCombResonatorDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane
