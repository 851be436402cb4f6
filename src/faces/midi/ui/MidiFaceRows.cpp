// The MIDI tools' face rows: the note inputs' status and the note tools' keyboards.

#include "faces/ui/FamilyFaceRows.h"
#include "faces/ui/ModuleDisplays.h"
#include "faces/ui/UtilityDisplays.h"

namespace tessivane
{
void addMidiFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::midiIn] = {.paint = &paintMidiInDisplay, .liveAreas = &noteToolLiveAreas};
    rows[kinds::mpeControls] = {.paint = &paintMpeControlsDisplay, .liveAreas = &mpeControlsLiveAreas};
    rows[kinds::midiRange] = {&paintNoteLogicKindDisplay, &scaleKeyTargetAt};
    rows[kinds::midiTranspose] = {.paint = &paintNoteLogicKindDisplay, .liveAreas = &noteToolLiveAreas};
    rows[kinds::midiOut] = {&paintNoteLogicKindDisplay};
    // MIDI In's socket section holds two rows of outputs: its rule runs higher.
    rows[kinds::midiIn].panel.socketRuleRise = 150.0f;
}
} // namespace tessivane
