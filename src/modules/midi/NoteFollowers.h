#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/KindProcessor.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>

// The kinds that follow the engine's notes: MIDI In (note, gate, velocity and expression as control
// signals, with legato and a trigger) and MPE Controls (the note's gestures, each at its own depth).
namespace tessivane
{
struct MidiInState : RuntimeState
{
    std::int32_t lastNote = -1;
    std::int32_t lastChannel = -1;
    std::uint64_t lastSerial = 0;
    bool gateOut = false;
    bool trigger = false;
    bool retriggerPending = false;
    std::array<float, 9> outputs{}; // NOTE .. TRIG as the last evaluation left them

    void reset() noexcept override;
};

struct MpeControlsState : RuntimeState
{
    std::array<float, 5> outputs{};
};

void makeMidiInState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void makeMpeControlsState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processMidiIn (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The MIDI In's nine output values from the note it follows and the controllers, into `state.outputs`.
void evaluateMidiInOutputs (MidiInState& state, const BlockContext& context, const ModuleNode& node,
                            const NoteFollower& follower) noexcept;
// The outputs a run writes (bit k for output k).
std::uint64_t midiInWrittenOutputs (const MidiInState& state, const ModuleNode& node) noexcept;
// Whether the gate has to be worked out again at a sample past the block's first: the note moved, or a
// retrigger or a trigger is under way.
bool midiInGateMoves (const MidiInState& state, const NoteFollower& follower) noexcept;
// The MIDI In's settled answer (KindProcessor::SettledRun): a run with no note moving holds each output
// at its value (MidiInSettled.cpp).
bool midiInSettledRun (BlockContext& context, ModuleNode& node, int count, SettledValues& held) noexcept;
// The MIDI In names the channel and key priority the engine's note router follows for it.
void setUpMidiInNode (ModuleNode& node, const ModuleDefinition& definition, GraphDemands& demands) noexcept;
void processMpeControls (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
