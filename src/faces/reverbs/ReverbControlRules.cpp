// The reverbs' and resonators' control faces: the Hall Reverb's hold while the engine follows it, the
// Spring Reverb's switch and the resonators' buttons.

#include "faces/ControlValues.h"
#include "faces/reverbs/ReverbControls.h"

namespace tessivane
{
namespace
{
// The hold takes edits while it is switched on, or while the engine reports it holding.
bool hallReverbActive (const Module& module, int c, const ControlActivityFacts& facts) noexcept
{
    if (c != 5 || isFaceSwitchOn (module, 7))
        return true;
    return facts.liveDataCurrent && (facts.liveFlags & 8) != 0 && facts.liveRecordFilled && facts.liveHold > 0.5f;
}

FaceRule springReverbSwitch (int c) noexcept
{
    return c == 0 ? FaceRule::yes : FaceRule::general;
}

FaceRule resonatorOption (int c) noexcept
{
    return c == 6 || c == 7 ? FaceRule::yes : FaceRule::general;
}

// The polarity draws its own column of buttons below the caption.
FaceRule combResonatorOption (int c) noexcept
{
    return c == 3 ? FaceRule::no : FaceRule::general;
}

bool combResonatorButton (int c) noexcept
{
    return c == 3;
}
} // namespace

void addReverbControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::hallReverb].active = &hallReverbActive;
    table[kinds::springReverb].switchRule = &springReverbSwitch;
    table[kinds::resonator].optionRule = &resonatorOption;
    table[kinds::combResonator].optionRule = &combResonatorOption;
    table[kinds::combResonator].button = &combResonatorButton;
}
} // namespace tessivane
