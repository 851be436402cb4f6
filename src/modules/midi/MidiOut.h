#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/KindProcessor.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <bitset>

// MIDI Out: the notes of its PITCH, GATE and VEL inputs, one per voice of their sources, held on its
// channel in the engine's MIDI output while their gates are high.
namespace tessivane
{
// The notes the module sent in the current block, for its panel.
struct MidiOutState : RuntimeState
{
    std::bitset<128> sentThisBlock;
    void reset() noexcept override { sentThisBlock.reset(); }
};

void makeMidiOutState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// A new block starts a new count of the notes sent.
void prepareMidiOutNode (const BlockPreparation& block, ModuleNode& node) noexcept;
// The number of notes sent in the block, as live value 0.
void publishMidiOutDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
void processMidiOut (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// A MIDI Out that plays makes the graph send MIDI to the host.
void setUpMidiOutNode (ModuleNode& node, const ModuleDefinition& definition, GraphDemands& demands) noexcept;

// The velocity MIDI Out sends for a VEL reading (0..1 to 1..127; 0 sends nothing).
int midiOutVelocity (float velocity) noexcept;
} // namespace tessivane
