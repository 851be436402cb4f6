// The MIDI tools' panels and value texts: the MIDI Range's note keys are drawn and set on its keyboard,
// and the MIDI In's sockets sit above its bottom strip.

#include "faces/ControlValues.h"
#include "faces/midi/MidiControls.h"

namespace tessivane
{
void addMidiPanelRules (ControlFaceTable& table) noexcept
{
    table[kinds::midiRange].text.drawnElsewhere = &controlsWithin<6, 17>;
    table[kinds::midiRange].text.untyped = &controlsWithin<6, 17>;
    // The MIDI In's sockets sit above its bottom strip, its socket rows' separator 150 above the bottom.
    table[kinds::midiIn].panel.labelsBelowSocket = true;
    table[kinds::midiIn].panel.socketSeparatorAboveBottom = 150.0f;
}
} // namespace tessivane
