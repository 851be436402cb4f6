// The oscillators' control faces: the wave pickers' buttons and the controls the wave choice greys out.

#include "faces/ControlValues.h"
#include "faces/oscillators/OscillatorControls.h"

namespace tessivane
{
namespace
{
// Controls 3 and 4 take edits while the wave (control 0) is choice 3.
bool oscillatorActive (const Module& module, int c, const ControlActivityFacts&) noexcept
{
    return !(c == 3 || c == 4) || roundedFaceParameter (module, 0) == 3;
}

bool oscillatorButton (int c) noexcept
{
    return c == 0;
}

FaceRule noiseOption (int c) noexcept
{
    return c == 0 ? FaceRule::yes : FaceRule::general;
}

bool noiseButton (int c) noexcept
{
    return c == 0;
}

FaceRule complexOscillatorOption (int c) noexcept
{
    return c == 6 ? FaceRule::yes : FaceRule::general;
}

bool complexOscillatorButton (int c) noexcept
{
    return c == 5;
}
} // namespace

void addOscillatorControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::oscillator].active = &oscillatorActive;
    table[kinds::oscillator].button = &oscillatorButton;
    table[kinds::noise].optionRule = &noiseOption;
    table[kinds::noise].button = &noiseButton;
    table[kinds::complexOscillator].optionRule = &complexOscillatorOption;
    table[kinds::complexOscillator].button = &complexOscillatorButton;
}
} // namespace tessivane
