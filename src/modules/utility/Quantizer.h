#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <cstdint>
#include <limits>

// The Quantizer: a pitch snapped to the nearest allowed note of a scale, with a trigger on every change.
namespace tessivane
{
enum class PitchRounding : int
{
    nearest = 0,
    down = 1,
    up = 2
};

struct QuantizerState : RuntimeState
{
    int triggerCountdown = 0;
    bool inputPatched = false;
    float cachedInput = std::numeric_limits<float>::quiet_NaN();
    double cachedResult = 60.0;
};

// `pitch` snapped to a note whose interval above `root` is in `scaleMask` (bit i = i semitones); ties
// between the notes below and above go down. A pitch that is not finite gives 60; an empty scale
// passes the pitch through.
double quantizePitch (double pitch, std::uint16_t scaleMask, int root, PitchRounding rounding) noexcept;

void makeQuantizerState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processQuantizer (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
