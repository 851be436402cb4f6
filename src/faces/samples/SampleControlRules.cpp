// The Sample Player's control face: the controls it shows and its two-way buttons.

#include "faces/ControlValues.h"
#include "faces/samples/SampleControls.h"

namespace tessivane
{
namespace
{
bool samplePlayerShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c < 3;
}

// Its two-way choice draws its own row of buttons below the caption.
FaceRule samplePlayerOption (int c) noexcept
{
    return c == 2 ? FaceRule::no : FaceRule::general;
}

bool samplePlayerButton (int c) noexcept
{
    return c == 2;
}
} // namespace

void addSampleControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::samplePlayer].shown = &samplePlayerShown;
    table[kinds::samplePlayer].optionRule = &samplePlayerOption;
    table[kinds::samplePlayer].button = &samplePlayerButton;
}
} // namespace tessivane
