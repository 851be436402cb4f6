#pragma once

#include "modules/ParameterRamp.h"
#include "modules/oscillators/Oscillators.h"

#include <limits>

// The Wavetable Oscillator: the frames of the module's table, blended by position, read from the
// band-limited level that suits the pitch (and a PM jump), with the Oscillator's pitch, sync and PM.
namespace tessivane
{
struct Wavetable;

struct WavetableOscillatorState : OscillatorState
{
    double levelOffset = 0.0; // log2 (440 x 4096 / sample rate): the level of note 69

    // Cached on the note: the level (index and blend) and the increment.
    float cachedNote = std::numeric_limits<float>::quiet_NaN();
    std::int32_t level = 0;
    float levelFraction = 0.0f;
    double increment = 0.0;

    // Cached on the position and the table: the frame (index and blend).
    float cachedPosition = std::numeric_limits<float>::quiet_NaN();
    const Wavetable* cachedTable = nullptr;
    std::int32_t frame = 0;
    float frameFraction = 0.0f;

    ParameterRamp position; // 5 ms
    float displayPosition = 0.0f;
};

// The level (0 to 10, with its fraction) whose harmonics fit under a phase increment.
float wavetableLevelOf (double increment) noexcept;

void makeWavetableOscillatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processWavetableOscillator (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The panel: the pitch from C4 and the position as kind values.
void publishWavetableOscillatorDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane
