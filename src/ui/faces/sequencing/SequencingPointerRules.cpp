// Where the sequencers' faces depart from the ordinary panel for the pointer: the note steps a played
// note sets, the controls the faces press for themselves rather than through their readouts, the
// messages of their reset and randomise buttons, and the faces that stay editable while bypassed.

#include "catalogue/KindPositions.h"
#include "faces/FaceControls.h"
#include "model/Module.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/sequencing/SequencerFacePresses.h"

#include <cmath>

namespace tessivane
{
namespace
{
bool stepSequencerNoteControl (int control) noexcept
{
    return (control >= 5 && control <= 12) || (control >= 23 && control <= 46);
}

constexpr int euclideanFirstNote = 8, euclideanNotes = 32;

bool euclideanNoteControl (int control) noexcept
{
    return control >= euclideanFirstNote && control < euclideanFirstNote + euclideanNotes;
}

// Only the steps within the pattern's length play.
bool euclideanNoteStepLive (const Module& module, int control)
{
    if (!euclideanNoteControl (control))
        return true;
    return control - euclideanFirstNote < juce::roundToInt (module.parameters[positions::euclidean::parameter::length]);
}

// The Pattern Builder's steps are drawn on the face.
bool patternStepControl (int control) noexcept
{
    return control >= 7 && control <= 22;
}

// The pin sequencer's lane controls.
bool pinSequencerLaneControl (int control) noexcept
{
    return control >= 0 && control <= 3;
}

// The pin sequencer's first and last four controls anchor their readout on the whole control, not its label.
FaceReadout pinSequencerReadout (const FaceReadoutAsk& ask)
{
    const auto control = ask.control;
    if (pinSequencerLaneControl (control) || (control >= 78 && control <= 81))
        return {.anchor = controlBoundsForKind (ask.module.kind, control, 32, 4, 0)};
    return {};
}
} // namespace

void addSequencingPointerRules (FaceRowTable::Rows& rows) noexcept
{
    auto& step = rows[kinds::stepSequencer].pointer;
    step.noteControl = &stepSequencerNoteControl;
    step.editableWhileBypassed = true;
    rows[kinds::stepSequencer].press = &pressStepGate;

    auto& euclidean = rows[kinds::euclideanSequencer].pointer;
    euclidean.noteControl = &euclideanNoteControl;
    euclidean.noteStepLive = &euclideanNoteStepLive;

    auto& pattern = rows[kinds::pattern].pointer;
    pattern.readoutOnlyInField = &patternStepControl;
    pattern.randomiseMessage = "Randomized active, unlocked CV steps.";
    pattern.editableWhileBypassed = true;
    rows[kinds::pattern].press = &pressPatternStep;

    auto& pins = rows[kinds::vuraradiz].pointer;
    pins.readoutOnlyInField = &pinSequencerLaneControl;
    pins.readout = &pinSequencerReadout;
    pins.resetMessage = "Reset: all four lanes restart at step one and cycle counters return to zero.";

    rows[kinds::arpeggiator].pointer.resetMessage = "Reset: the first note is armed for the next clock.";
    rows[kinds::randomNotes].pointer.resetMessage = "Reset: the seeded stream restarts on the next clock.";
    rows[kinds::clockUtilities].pointer.resetMessage =
        "Reset: pending pulses are cleared and the clock count restarts.";
}
} // namespace tessivane
