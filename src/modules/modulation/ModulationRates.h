#pragma once

#include "engine/interface/BlockContext.h"

#include <cstdint>

// What the tempo-following control sources share: rates moved by a control input, divisions of the
// beat, the beat position they follow and their trigger pulses.
namespace tessivane
{
// `base` Hz moved by `control` x 4 octaves, the exponent held to +-`octaveLimit`.
double exponentialRate (double base, double control, double octaveLimit) noexcept;

// A synced rate moved by a control input: one division per 0.1 from `division`.
struct DivisionRate
{
    double beats = 1.0;
    double rate = 0.0; // Hz at the block's tempo
};
DivisionRate shiftedDivision (double control, float division, double tempo) noexcept;
// The index of that division: what a synced source's panel shows in place of its rate.
int shiftedDivisionIndex (double control, float division) noexcept;

// The beat position a synced source follows at run position `position`: the host's when it plays and
// its position is usable, else the engine's free-running beat count.
double followedBeatPosition (const BlockContext& context, int position) noexcept;

// Whether the block follows the host's position (so that a host jump resets synced phases).
bool followsHost (const BlockContext& context) noexcept;

// The fractional part of `cycles`, a value within 1e-9 of a whole number snapped to it.
double snappedFraction (double cycles) noexcept;

// A trigger pulse of `seconds` at `sampleRate`: at least one sample.
std::int32_t pulseSamples (double sampleRate, double seconds) noexcept;

// An unpatched RESET or GATE of a voice node in a patch of several voices reads high while the voice
// holds a note; otherwise the input is high above 0.5.
bool voiceGateHigh (const BlockContext& context, const ModuleNode& node, int input, int position) noexcept;
} // namespace tessivane

namespace tessivane
{
// The module display's history: one entry of each value every sampleRate / 24 samples (at least one).
void recordHistory (ScopeHistory& scope, std::int32_t& countdown, double sampleRate, float first,
                    float second) noexcept;
} // namespace tessivane
