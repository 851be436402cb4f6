// The sequencers' face rows: the arpeggiator, the random notes' keyboard, the clocks, the pattern
// builder, the pin sequencer, and the step sequencers the canvas draws itself.

#include "canvasgeometry/LiveModuleFacts.h"
#include "ui/displays/ControlLook.h"
#include "ui/displays/FaceText.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/CanvasDrawnFaces.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/midi/MidiDisplays.h"
#include "ui/faces/sequencing/EuclideanRing.h"
#include "ui/faces/sequencing/SequencingDisplays.h"

namespace tessivane
{
namespace
{
// The sequencers' and the arpeggiator's direction switches are icon switches; the sequencers' steps show
// their values in place, not in a touch readout.
bool within (int control, int first, int last) noexcept
{
    return control >= first && control <= last;
}

ControlLook stepSequencerControlLook (int control)
{
    return {.options = control == 2 ? ControlLook::Options::icons : ControlLook::Options::ordinary,
            .touchReadout = !within (control, 5, 12) && !within (control, 23, 46)};
}

ControlLook patternControlLook (int control)
{
    return {.options = control == 2 ? ControlLook::Options::icons : ControlLook::Options::ordinary,
            .touchReadout = !within (control, 7, 22)};
}

ControlLook euclideanControlLook (int control)
{
    return {.touchReadout = !within (control, 8, 39)};
}

// The note keys, the step grids and the hits are toggled, not turned: the wheel zooms over them.
ControlTurn randomNotesTurn (int control)
{
    return {.wheelPasses = within (control, 7, 18)};
}

ControlTurn stepSequencerTurn (int control)
{
    return {.wheelPasses = within (control, 5, 7) || within (control, 18, 70)};
}

ControlTurn euclideanTurn (int control)
{
    return {.wheelPasses = within (control, 8, 39)};
}

ControlLook arpeggiatorControlLook (int control)
{
    return control == 1 ? ControlLook{.options = ControlLook::Options::icons} : ControlLook{};
}

// The Euclidean sequencer's controls show the hits and rotation its inputs set, and its playhead.
void euclideanLiveFacts (const Module&, const ModulePreviewRecord& record, LiveModuleFacts& facts)
{
    facts.stepOffset = live::phase (record);
    facts.currentHits = display::roundHalfEven (live::euclideanHits (record));
    facts.currentRotation = display::roundHalfEven (live::euclideanRotation (record));
}
} // namespace

void addSequencingFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::arpeggiator] = {&paintArpeggiatorDisplay};
    rows[kinds::randomNotes] = {
        .paint = &paintNoteLogicKindDisplay, .hitTest = &scaleKeyTargetAt, .liveAreas = &randomNotesLiveAreas};
    rows[kinds::clockUtilities] = {&paintNoteLogicKindDisplay};
    rows[kinds::pattern] = {.paint = &paintPatternBuilderKindDisplay, .liveAreas = &patternLiveAreas};
    rows[kinds::vuraradiz] = {.paint = &paintPinSequencerDisplay, .liveAreas = &pinSequencerLiveAreas};
    rows[kinds::stepSequencer].liveAreas = &stepSequencerLiveAreas;
    rows[kinds::stepSequencer].controlLook = &stepSequencerControlLook;
    rows[kinds::pattern].controlLook = &patternControlLook;
    rows[kinds::arpeggiator].controlLook = &arpeggiatorControlLook;
    rows[kinds::randomNotes].turn = &randomNotesTurn;
    rows[kinds::stepSequencer].turn = &stepSequencerTurn;
    auto& euclidean = rows[kinds::euclideanSequencer];
    euclidean.liveAreas = &euclideanLiveAreas;
    euclidean.makeState = &makeEuclideanRingState; // the ring's fixed layers
    euclidean.live.addFacts = &euclideanLiveFacts;
    euclidean.controlLook = &euclideanControlLook;
    euclidean.turn = &euclideanTurn;
    // The pin sequencer's open face rules its sockets off as an ordinary panel does.
    rows[kinds::vuraradiz].panel.ordinarySocketRuleWhenOpen = true;
}
} // namespace tessivane
