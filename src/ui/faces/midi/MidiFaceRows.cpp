// The MIDI tools' face rows: the note inputs' status and the note tools' keyboards.

#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/midi/MidiDisplays.h"

namespace tessivane
{
namespace
{
// The MIDI Range's note keys are toggled, not turned: the wheel zooms over them.
ControlTurn midiRangeTurn (int control)
{
    return {.wheelPasses = control >= 6 && control <= 17};
}
} // namespace

void addMidiFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::midiIn] = {.paint = &paintMidiInDisplay, .liveAreas = &noteToolLiveAreas};
    rows[kinds::mpeControls] = {.paint = &paintMpeControlsDisplay, .liveAreas = &mpeControlsLiveAreas};
    rows[kinds::midiRange] = {&paintNoteLogicKindDisplay, &scaleKeyTargetAt};
    rows[kinds::midiTranspose] = {.paint = &paintNoteLogicKindDisplay, .liveAreas = &noteToolLiveAreas};
    rows[kinds::midiOut] = {&paintNoteLogicKindDisplay};
    rows[kinds::midiRange].turn = &midiRangeTurn;
    // MIDI In's socket section holds two rows of outputs: its rule runs higher.
    rows[kinds::midiIn].panel.socketRuleRise = 150.0f;
}
} // namespace tessivane
