/*
 * Registers the sequencing kinds by writing their functions and display traits into the rows of a
 * shared table. Each row is first built from a process, a make-state and a prepare function, then
 * given the extras its kind needs. Nothing is processed here; the table only records which
 * functions belong to which kind.
 */
#pragma once

#include "catalogue/KindPositions.h"
#include "modules/ProcessorRows.h"
#include "modules/sequencing/Arpeggiator.h"
#include "modules/sequencing/ArpeggiatorSetUp.h"
#include "modules/sequencing/ClockUtility.h"
#include "modules/sequencing/NoteSelectionSettings.h"
#include "modules/sequencing/NoteSequencers.h"
#include "modules/sequencing/PatternBuilder.h"
#include "modules/sequencing/PinSequencer.h"
#include "modules/sequencing/RandomNotes.h"
#include "modules/sequencing/SequencerSettings.h"

// The sequencing kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
// Rows are assigned whole first and their single fields afterwards. Keep that order: a
// processorRow assignment placed after a field's would replace the row and lose the field. Being
// constexpr, the function can run during compilation and is implicitly inline, so several source
// files may include it.
constexpr void addSequencingProcessors (ProcessorTable::Rows& rows) noexcept
{
    using namespace positions;

    // Sequencers and clocks.
    rows[kinds::stepSequencer] =
        processorRow (&processStepSequencer, &makeNoteSequencerState, &prepareNoteSequencerNode);
    // Shares its state and prepare functions with the Step Sequencer, so a change to either
    // function affects both kinds; only the process function differs.
    rows[kinds::euclideanSequencer] =
        processorRow (&processEuclideanSequencer, &makeNoteSequencerState, &prepareNoteSequencerNode);
    rows[kinds::stepSequencer].publishDisplay = &publishNoteSequencerDisplay;
    rows[kinds::euclideanSequencer].publishDisplay = &publishNoteSequencerDisplay;
    rows[kinds::pattern] = processorRow (&processPatternBuilder, &makePatternBuilderState, &preparePatternBuilderNode);
    rows[kinds::pattern].refreshParameters = &refreshPatternBuilderNode;
    // The one row here built with parameterPreparedRow instead of processorRow.
    rows[kinds::vuraradiz] =
        parameterPreparedRow (&processPinSequencer, &makePinSequencerState, &preparePinSequencerNode);
    rows[kinds::arpeggiator] = processorRow (&processArpeggiator, &makeArpeggiatorState, &prepareArpeggiatorNode);
    rows[kinds::randomNotes] = processorRow (&processRandomNotes, &makeRandomNotesState, &prepareRandomNotesNode);
    rows[kinds::clockUtilities] = processorRow (&processClockUtility, &makeClockUtilityState, &prepareClockUtilityNode);

    // Kinds whose configuration lives in settings of their own (KindSettings.h).
    rows[kinds::stepSequencer].configure = &configureSequencer;
    // One configure function serves three kinds and fills the same SequencerSettings, whose
    // stepMask means active steps for one kind and hits for another.
    rows[kinds::euclideanSequencer].configure = &configureSequencer;
    rows[kinds::pattern].configure = &configureSequencer;
    rows[kinds::randomNotes].configure = &configureNoteSelection;

    // Activity lights: four decaying values, six for the springs; the mixers light channels or inputs.
    {
        rows[kinds::clockUtilities].display.activity = DisplayTraits::Activity::firstValues;
        rows[kinds::clockUtilities].display.activityValues = 4;
    }

    rows[kinds::arpeggiator].display.shownVoice = DisplayTraits::ShownVoice::first;
    rows[kinds::arpeggiator].display.voiceState = DisplayTraits::VoiceState::secondOutput;
    rows[kinds::arpeggiator].display.note = DisplayTraits::Note::displayNote;
    rows[kinds::arpeggiator].display.voiceDisplayNote = true;

    // These are the same three kinds that configureSequencer serves above.
    for (const Kind kind : {kinds::stepSequencer, kinds::euclideanSequencer, kinds::pattern})
        rows[(size_t)kind].refreshedAfterEdit = true;
    rows[kinds::arpeggiator].arpeggiates = true;
    // Holds the position of the pattern's RANDOM input, not a flag.
    rows[kinds::pattern].everyVoiceInput = pattern::input::random;
}
} // namespace tessivane
