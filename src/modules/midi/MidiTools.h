#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

// MIDI Range (notes and velocities limited or filtered to a range and a set of pitch classes) and
// MIDI Transpose (a note shifted by whole semitones within 0..127).
namespace tessivane
{
struct MidiRangeState : RuntimeState
{
    float lastPassedNote = 60.0f;
};

void makeMidiRangeState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processMidiRange (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void processMidiTranspose (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// The transposed note: `note` plus `semitones` rounded half away from zero, held to 0..127.
float transposedNote (float note, float semitones) noexcept;
} // namespace tessivane
