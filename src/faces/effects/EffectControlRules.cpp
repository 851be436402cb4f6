// The effects' control faces: the controls a sync switch or the tap count hides or greys out, and the
// switches drawn as option rows and buttons.

#include "faces/ControlValues.h"
#include "faces/effects/EffectControls.h"

namespace tessivane
{
namespace
{
// Exactly one of the two delay controls shows, by the sync switch.
bool feedbackDelayShown (const Module& module, const std::vector<Cable>&, int c) noexcept
{
    const auto synced = isFaceSwitchOn (module, 3);
    return !(c == 0 && synced) && !(c == 2 && !synced);
}

bool decimatorShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c != 6;
}

bool flangerShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return !isAnyOf (c, {4, 6, 8});
}

bool pitchShifterActive (const Module& module, int c, const ControlActivityFacts&) noexcept
{
    return c != 5 || roundedFaceParameter (module, 2) != 0;
}

FaceRule pitchShifterOption (int c) noexcept
{
    return c == 2 || c == 4 ? FaceRule::yes : FaceRule::general;
}

// A tap's pan flip takes edits while ping-pong is on and the tap is among those in use.
bool tapEchoActive (const Module& module, int c, const ControlActivityFacts&) noexcept
{
    return !isWithin (c, 26, 41) || (isFaceSwitchOn (module, 5) && c - 26 < roundedFaceParameter (module, 4));
}

bool chorusSegmented (int c) noexcept
{
    return c == 1 || c == 2;
}

bool pitchRelaySegmented (int c) noexcept
{
    return c == 6;
}

bool cassetteSegmented (int c) noexcept
{
    return c == 0;
}

FaceRule diodeOption (int c) noexcept
{
    return c == 1 ? FaceRule::yes : FaceRule::general;
}

// The mode draws its own column of buttons below the caption.
FaceRule envelopeFollowerOption (int c) noexcept
{
    return c == 5 ? FaceRule::no : FaceRule::general;
}

bool envelopeFollowerButton (int c) noexcept
{
    return c == 5;
}

// The shape draws its own column of buttons below the caption.
FaceRule ringModulatorOption (int c) noexcept
{
    return c == 2 ? FaceRule::no : FaceRule::general;
}

bool ringModulatorButton (int c) noexcept
{
    return c == 2;
}
} // namespace

void addEffectControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::feedbackDelay].shown = &feedbackDelayShown;
    table[kinds::decimator].shown = &decimatorShown;
    table[kinds::flanger].shown = &flangerShown;
    table[kinds::pitchShifter].active = &pitchShifterActive;
    table[kinds::pitchShifter].optionRule = &pitchShifterOption;
    table[kinds::tapEcho].active = &tapEchoActive;
    table[kinds::chorus].segmented = &chorusSegmented;
    table[kinds::pitchRelay].segmented = &pitchRelaySegmented;
    table[kinds::cassette].segmented = &cassetteSegmented;
    table[kinds::diode].optionRule = &diodeOption;
    table[kinds::envelopeFollower].optionRule = &envelopeFollowerOption;
    table[kinds::envelopeFollower].button = &envelopeFollowerButton;
    table[kinds::ringModulator].optionRule = &ringModulatorOption;
    table[kinds::ringModulator].button = &ringModulatorButton;
}
} // namespace tessivane
