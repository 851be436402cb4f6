// The Sample Player's control face: the controls it shows and its two-way buttons.

#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/samples/SampleControls.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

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

// The two-way choice: a row of two buttons below the caption.
std::optional<Rect> samplePlayerWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 2 ? std::optional<Rect> (below (slot.cell, 26.0f, 42.0f)) : std::nullopt;
}

std::optional<Rect> samplePlayerOptionButton (const WidgetSlot& slot) noexcept
{
    if (slot.control != 2 || slot.isSegmented() || slot.isOption())
        return std::nullopt;
    const auto area = slot.widget (4, 0);
    return Rect{area.getX() + (float)slot.choice * area.getWidth() / 2.0f, area.getY(), area.getWidth() / 2.0f,
                area.getHeight()};
}
} // namespace

void addSampleControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::samplePlayer].shown = &samplePlayerShown;
    table[kinds::samplePlayer].optionRule = &samplePlayerOption;
    table[kinds::samplePlayer].button = &controlIs<2>;
    table[kinds::samplePlayer].widget = &samplePlayerWidget;
    table[kinds::samplePlayer].optionButton = &samplePlayerOptionButton;
}
} // namespace tessivane
