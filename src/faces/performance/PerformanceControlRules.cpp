// The performance kinds' control faces: the pads' and the gate buttons' controls.

#include "catalogue/ModuleSize.h"
#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/performance/PerformanceControls.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// One control per pad, `columns` to a row, centred on the panel.
template <int columns>
std::optional<Rect> padsWidget (const WidgetSlot& slot) noexcept
{
    const auto c = slot.control;
    const auto panelWidth = (float)moduleSize (slot.kind).first;
    const auto left = (panelWidth - ((float)(columns - 1) * 118.0f + 110.0f)) / 2.0f + 22.0f;
    return Rect{(float)(c % columns) * 118.0f + left, (float)(c / columns) * 118.0f + 133.0f, 66.0f, 25.0f};
}

// The buttons side by side, centred on a panel at least wide enough for two.
std::optional<Rect> gateButtonsWidget (const WidgetSlot& slot) noexcept
{
    const auto buttons = slot.buttons;
    const auto margin = (float)(std::max (100 * buttons, 144) - 100 * buttons + 32);
    return Rect{margin / 2.0f + 100.0f * (float)slot.control + 2.0f, 156.0f, 96.0f, 32.0f};
}

// The Bounce Pad's controls follow its pad size.
std::optional<Rect> bouncePadBounds (const Module& module, int c, Rect rect) noexcept
{
    if (!std::isfinite (module.padSize))
        return std::nullopt;
    const auto change = module.padSize - 244.0f;
    return followResizedPanel (rect, c, change, change);
}
} // namespace

void addPerformanceControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::pads].widget = &padsWidget<4>;
    table[kinds::pads8].widget = &padsWidget<4>;
    table[kinds::pads4].widget = &padsWidget<2>;
    table[kinds::gateButtons].widget = &gateButtonsWidget;
    table[kinds::gateButtons].uncaptioned = &everyControl;
    table[kinds::bouncePad].instanceBounds = &bouncePadBounds;
}
} // namespace tessivane
