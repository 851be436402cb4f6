// The routing kinds' control faces: the CV Mixer's hidden control and the Sequential Switch's mode row.

#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/routing/RoutingControls.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
bool cvMixerShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c != 2;
}

// Centred on the panel, which widens with the inputs.
std::optional<Rect> sequentialSwitchWidget (const WidgetSlot& slot) noexcept
{
    if (slot.control != 1)
        return std::nullopt;
    const auto n = (float)juce::jlimit (4, 16, slot.inputs);
    return Rect{(48.0f * n - 112.0f) / 2.0f + 120.0f, 202.0f, 312.0f, 36.0f};
}
} // namespace

void addRoutingControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::cvMixer].shown = &cvMixerShown;
    table[kinds::sequentialSwitch].segmented = &controlIs<1>;
    table[kinds::sequentialSwitch].widget = &sequentialSwitchWidget;
}
} // namespace tessivane
