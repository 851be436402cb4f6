// The MIDI kinds' control faces: MIDI In's controls for a mono voice and the MIDI Range's keys.

#include "faces/ControlValues.h"
#include "faces/midi/MidiControls.h"

namespace tessivane
{
namespace
{
// Controls 2 and 3 take edits with one voice, or in mono mode.
bool midiInActive (const Module& module, int c, const ControlActivityFacts& facts) noexcept
{
    return !(c == 2 || c == 3) || facts.voiceCount == 1 || module.voiceMode == VoiceMode::mono;
}

bool midiInSegmented (int c) noexcept
{
    return c == 2;
}

bool midiRangeSegmented (int c) noexcept
{
    return c == 18;
}

// The key controls are drawn as keyboard keys.
FaceRule midiRangeOption (int c) noexcept
{
    if (isWithin (c, 6, 17))
        return FaceRule::no;
    return c == 18 ? FaceRule::yes : FaceRule::general;
}
} // namespace

void addMidiControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::midiIn].active = &midiInActive;
    table[kinds::midiIn].segmented = &midiInSegmented;
    table[kinds::midiRange].segmented = &midiRangeSegmented;
    table[kinds::midiRange].optionRule = &midiRangeOption;
}
} // namespace tessivane
