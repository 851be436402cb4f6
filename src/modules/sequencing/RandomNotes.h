#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/sequencing/StepClock.h"

#include <cstdint>
#include <utility>

// Random Notes: on every clock step a note drawn from the candidate list (the note range through the
// keyboard filter), a velocity from the velocity range, and a chance of silence; seeded, so the same
// seed and a reset play the same sequence again.
namespace tessivane
{
struct RandomNotesState : RuntimeState
{
    StepClockState clock;
    std::uint32_t noteWord = 1;    // notes and velocities
    std::uint32_t silenceWord = 1; // silent steps
    std::int64_t seed = -1;        // the seed the generators came from; -1 before the first sample
    float note = 60.0f;
    float velocity = 0.0f;
    bool silent = false;
    float lastPassedNote = 60.0f;
    bool resetPending = false; // the editor's reset, taken on the next sample
};

// The two generators a seed value gives: notes and velocities, and silence (neither is ever 0).
std::pair<std::uint32_t, std::uint32_t> randomNotesGenerators (std::uint32_t seed) noexcept;

void makeRandomNotesState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void prepareRandomNotesNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void processRandomNotes (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane
