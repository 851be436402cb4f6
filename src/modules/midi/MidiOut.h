#pragma once

#include "engine/interface/BlockContext.h"

// MIDI Out: the notes of its PITCH, GATE and VEL inputs, one per voice of their sources, held on its
// channel in the engine's MIDI output while their gates are high.
namespace tessivane
{
void processMidiOut (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// The velocity MIDI Out sends for a VEL reading (0..1 to 1..127; 0 sends nothing).
int midiOutVelocity (float velocity) noexcept;
} // namespace tessivane
