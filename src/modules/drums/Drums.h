#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DrumVoice.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ParameterRamp.h"

#include <cstdint>
#include <limits>

// The drum kinds' processor: the values the voice plays with, from the knobs and the PITCH, DECAY and
// COLOR inputs, the triggers and pad taps, and the panel's values.
namespace tessivane
{
struct DrumState : RuntimeState
{
    DrumVoice voice;
    ParameterRamp level; // 5 ms

    // The exponential conversions, cached on what they were worked out from.
    float pitchNote = std::numeric_limits<float>::quiet_NaN();
    float pitchKnob = 0.0f, pitchedFrequency = 0.0f;
    float decayInput = std::numeric_limits<float>::quiet_NaN();
    float decayKnob = 0.0f, modulatedDecay = 0.0f;

    // What the panel shows: (frequency, decay), or Glintra's (colour, closed decay).
    float displayFirst = 0.0f, displaySecond = 0.0f;

    // A pad tap the next sample plays (DrumVoice::Tap); a reset keeps it.
    std::int32_t pendingPadTap = DrumVoice::noTap;

    // A reset forgets the triggers' states: the next high trigger is a hit.
    void reset() noexcept override { voice.previousMain = voice.previousOpen = false; }
};

void makeDrumState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processDrum (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The pad tap plays a hit, or Glintra's open hit as the alternative.
void takeDrumPadTap (ModuleNode& node, bool alternative) noexcept;
void publishDrumDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane
