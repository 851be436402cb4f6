// The sequencers' face rows: the arpeggiator, the random notes' keyboard, the clocks, the pattern
// builder, the pin sequencer, and the step sequencers the canvas draws itself.

#include "displays/ControlLook.h"
#include "faces/ui/CanvasDrawnFaces.h"
#include "faces/ui/EffectDisplays.h"
#include "faces/ui/FamilyFaceRows.h"
#include "faces/ui/ModuleDisplays.h"
#include "faces/ui/UtilityDisplays.h"

namespace tessivane
{
namespace
{
// The sequencers' and the arpeggiator's direction switches are icon switches.
ControlLook stepDirectionControlLook (int control)
{
    return control == 2 ? ControlLook{.options = ControlLook::Options::icons} : ControlLook{};
}

ControlLook arpeggiatorControlLook (int control)
{
    return control == 1 ? ControlLook{.options = ControlLook::Options::icons} : ControlLook{};
}
} // namespace

void addSequencingFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::arpeggiator] = {&paintArpeggiatorDisplay};
    rows[kinds::randomNotes] = {.paint = &paintNoteLogicKindDisplay,
                                .hitTest = &scaleKeyTargetAt,
                                .liveAreas = &randomNotesLiveAreas};
    rows[kinds::clockUtilities] = {&paintNoteLogicKindDisplay};
    rows[kinds::pattern] = {.paint = &paintPatternBuilderKindDisplay, .liveAreas = &patternLiveAreas};
    rows[kinds::vuraradiz] = {.paint = &paintPinSequencerDisplay, .liveAreas = &pinSequencerLiveAreas};
    rows[kinds::stepSequencer].liveAreas = &stepSequencerLiveAreas;
    rows[kinds::euclideanSequencer].liveAreas = &euclideanLiveAreas;
    setControlLooks (rows, {kinds::stepSequencer, kinds::pattern}, &stepDirectionControlLook);
    rows[kinds::arpeggiator].controlLook = &arpeggiatorControlLook;
}
} // namespace tessivane
