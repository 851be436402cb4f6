#pragma once

#include "modules/BypassRouting.h"
#include "modules/NotePassing.h"
#include "modules/ProcessorRows.h"
#include "modules/midi/MidiOut.h"
#include "modules/midi/MidiTools.h"
#include "modules/midi/NoteFollowers.h"
#include "modules/sequencing/NoteSelectionSettings.h"

// The MIDI kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
constexpr void addMidiProcessors (ProcessorTable::Rows& rows) noexcept
{
    rows[kinds::midiIn] = processorRow (&processMidiIn, &makeMidiInState);
    rows[kinds::mpeControls] = processorRow (&processMpeControls, &makeMpeControlsState);
    rows[kinds::midiRange] = processorRow (&processMidiRange, &makeMidiRangeState);
    rows[kinds::midiOut] = processorRow (&processMidiOut, &makeMidiOutState, &prepareMidiOutNode);
    rows[kinds::midiOut].publishDisplay = &publishMidiOutDisplay;
    rows[kinds::midiTranspose] = pairOutputRow (&processMidiTranspose, nullptr, 0b1);

    rows[kinds::midiIn].settledRun = &midiInSettledRun;

    rows[kinds::midiRange].configure = &configureNoteSelection;

    // Activity lights: four decaying values, six for the springs; the mixers light channels or inputs.
    for (const Kind kind : {kinds::midiRange, kinds::midiTranspose, kinds::midiOut})
    {
        rows[(size_t)kind].display.activity = DisplayTraits::Activity::firstValues;
        rows[(size_t)kind].display.activityValues = 4;
    }

    // Note followers: the MIDI In shows the newest voice on its channel; the arpeggiator keeps its
    // notes in voice 0 and shows its gate.
    rows[kinds::midiIn].display.shownVoice = DisplayTraits::ShownVoice::newestOnChannel;
    rows[kinds::midiIn].display.voiceState = DisplayTraits::VoiceState::noteFollower;
    rows[kinds::midiIn].display.note = DisplayTraits::Note::displayNote;
    rows[kinds::mpeControls].display.voiceState = DisplayTraits::VoiceState::noteFollower;
    rows[kinds::mpeControls].display.note = DisplayTraits::Note::displayNote;

    for (const Kind kind : {kinds::midiRange, kinds::midiTranspose})
        rows[(size_t)kind].passNotes = &note_passing::patchedFirstInputWhileBypassed;
    rows[kinds::midiRange].bypassedPassesNotes = &note_passing::notePatchedWhileBypassed;
    rows[kinds::midiTranspose].bypassedPassesNotes = &note_passing::notePatchedWhileBypassed;
    rows[kinds::midiTranspose].bypassPasses = &bypass_routing::firstInput;
    rows[kinds::midiRange].bypassPasses = &bypass_routing::everyInput;

    rows[kinds::midiIn].followsChannelNotes = true;
    rows[kinds::mpeControls].followsChannelNotes = true;
    rows[kinds::midiIn].setUpNode = &setUpMidiInNode;
    rows[kinds::midiOut].setUpNode = &setUpMidiOutNode;
}
} // namespace tessivane
