#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/sequencing/NoteTuning.h"
#include "modules/sequencing/SequencerSteps.h"
#include "modules/sequencing/StepClock.h"

// The Step Sequencer (32 notes with gates) and the Euclidean Sequencer (hits spread evenly over a ring of
// steps), both on the shared step clock.
namespace tessivane
{
struct NoteSequencerState : RandomStepsState
{
    using RandomStepsState::RandomStepsState;

    StepClockState clock;
    StepHandOver handOver;
    bool resetPending = false; // the editor's reset, taken on the next sample
    int playedStep = -1;
    TunedNote stepPitch;
    int hits = 0;   // Euclidean: held from the last step
    int offset = 0; // ...
};

void makeNoteSequencerState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void prepareNoteSequencerNode (const BlockPreparation& block, ModuleNode& node) noexcept;
// The record's note: the pitch the shown node plays, to the nearest whole note (halves to even).
void publishNoteSequencerDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
void processStepSequencer (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void processEuclideanSequencer (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// Whether step `step` of a ring of `steps` is a hit with `hits` hits turned by `offset`.
bool euclideanHit (int step, int steps, int hits, int offset) noexcept;
} // namespace tessivane
