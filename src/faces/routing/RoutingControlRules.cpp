// The routing kinds' control faces: the CV Mixer's hidden control and the Sequential Switch's mode row.

#include "faces/ControlValues.h"
#include "faces/routing/RoutingControls.h"

namespace tessivane
{
namespace
{
bool cvMixerShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c != 2;
}

bool sequentialSwitchSegmented (int c) noexcept
{
    return c == 1;
}
} // namespace

void addRoutingControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::cvMixer].shown = &cvMixerShown;
    table[kinds::sequentialSwitch].segmented = &sequentialSwitchSegmented;
}
} // namespace tessivane
