// The sequencers' control faces: the pin sequencer's lanes and switches, the note tools' keys, and the
// mode and direction buttons.

#include "faces/ControlValues.h"
#include "faces/sequencing/SequencingControls.h"

namespace tessivane
{
namespace
{
bool randomNotesShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c != 6;
}

bool randomNotesSegmented (int c) noexcept
{
    return c == 19;
}

// The key controls are drawn as keyboard keys.
FaceRule randomNotesOption (int c) noexcept
{
    if (isWithin (c, 7, 18))
        return FaceRule::no;
    return c == 19 ? FaceRule::yes : FaceRule::general;
}

// Controls 0..3 take edits while their lane's switch (74..77) is off, controls 78..81 while it is on.
bool vuraradizActive (const Module& module, int c, const ControlActivityFacts&) noexcept
{
    if (isWithin (c, 0, 3))
        return faceParameter (module, 74 + c) < 0.5f;
    if (isWithin (c, 78, 81))
        return faceParameter (module, c - 4) > 0.5f;
    return true;
}

FaceRule vuraradizSwitch (int c) noexcept
{
    return faceRule (c == 4 || isWithin (c, 6, 69) || isWithin (c, 74, 77));
}

bool arpeggiatorSegmented (int c) noexcept
{
    return c == 7;
}

FaceRule arpeggiatorOption (int c) noexcept
{
    return c == 3 ? FaceRule::yes : FaceRule::general;
}

bool arpeggiatorButton (int c) noexcept
{
    return c == 1;
}

bool clockUtilitiesButton (int c) noexcept
{
    return c == 1;
}

bool stepSequencerButton (int c) noexcept
{
    return c == 2;
}

bool patternButton (int c) noexcept
{
    return c == 2;
}
} // namespace

void addSequencingControlRules (ControlFaceTable& table) noexcept
{
    auto& randomNotes = table[kinds::randomNotes];
    randomNotes.shown = &randomNotesShown;
    randomNotes.segmented = &randomNotesSegmented;
    randomNotes.optionRule = &randomNotesOption;

    table[kinds::vuraradiz].active = &vuraradizActive;
    table[kinds::vuraradiz].switchRule = &vuraradizSwitch;

    auto& arpeggiator = table[kinds::arpeggiator];
    arpeggiator.segmented = &arpeggiatorSegmented;
    arpeggiator.optionRule = &arpeggiatorOption;
    arpeggiator.button = &arpeggiatorButton;

    table[kinds::clockUtilities].button = &clockUtilitiesButton;
    table[kinds::stepSequencer].button = &stepSequencerButton;
    table[kinds::pattern].button = &patternButton;
}
} // namespace tessivane
