// The modulation sources' control faces: the Random's hidden controls and the wave and mode buttons.

#include "faces/ControlValues.h"
#include "faces/modulation/ModulationControls.h"

namespace tessivane
{
namespace
{
bool randomShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return !isAnyOf (c, {3, 5, 6, 7});
}

bool randomButton (int c) noexcept
{
    return c == 4;
}

bool advancedLfoSegmented (int c) noexcept
{
    return c == 2;
}

bool lfoButton (int c) noexcept
{
    return c == 2;
}
} // namespace

void addModulationControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::random].shown = &randomShown;
    table[kinds::random].button = &randomButton;
    table[kinds::advancedLfo].segmented = &advancedLfoSegmented;
    table[kinds::lfo].button = &lfoButton;
}
} // namespace tessivane
