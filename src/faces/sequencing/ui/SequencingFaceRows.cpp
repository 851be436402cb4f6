// The sequencers' face rows: the arpeggiator, the random notes' keyboard, the clocks, the pattern
// builder, the pin sequencer, and the step sequencers the canvas draws itself.

#include "faces/ui/CanvasDrawnFaces.h"
#include "faces/ui/EffectDisplays.h"
#include "faces/ui/FamilyFaceRows.h"
#include "faces/ui/ModuleDisplays.h"
#include "faces/ui/UtilityDisplays.h"

namespace tessivane
{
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
}
} // namespace tessivane
