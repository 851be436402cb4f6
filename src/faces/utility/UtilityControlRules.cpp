// The utilities' control faces: the controls a patched input or a fixed panel hides, the VCA's
// switches and the Quantizer's keys and scale buttons.

#include "faces/ControlValues.h"
#include "faces/utility/UtilityControls.h"

namespace tessivane
{
namespace
{
bool slewGlideShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c != 0;
}

bool cvShaperShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c < 2;
}

// Control 1 stands for input 1 while nothing is patched into it; control 2 replaces it then.
bool signalMathShown (const Module& module, const std::vector<Cable>& cables, int c) noexcept
{
    const auto patched = anyCableInto (cables, module.id, 1);
    return !(c == 1 && patched) && !(c == 2 && !patched);
}

bool vcaSegmented (int c) noexcept
{
    return c == 2;
}

FaceRule vcaOption (int c) noexcept
{
    return c == 1 ? FaceRule::yes : FaceRule::general;
}

// The key controls are drawn as keyboard keys.
FaceRule quantizerOption (int c) noexcept
{
    if (isWithin (c, 6, 17))
        return FaceRule::no;
    return c == 3 ? FaceRule::yes : FaceRule::general;
}
} // namespace

void addUtilityControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::slewGlide].shown = &slewGlideShown;
    table[kinds::cvShaper].shown = &cvShaperShown;
    table[kinds::signalMath].shown = &signalMathShown;
    table[kinds::vca].segmented = &vcaSegmented;
    table[kinds::vca].optionRule = &vcaOption;
    table[kinds::quantizer].optionRule = &quantizerOption;
}
} // namespace tessivane
