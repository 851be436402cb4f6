// The filters' control faces: the 3550's range switch and the Multimode Filter's response menu.

#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/filters/FilterControls.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
bool filter3550Shown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c != 3;
}

FaceRule filter3550Switch (int c) noexcept
{
    return faceRule (c == 3);
}

// The option buttons of control 5 stand in a column 88 wide.
std::optional<Rect> dropsVcfWidget (const WidgetSlot& slot) noexcept
{
    if (slot.control != 5 || !slot.isOption())
        return std::nullopt;
    return centredBelow (slot.cell, 88.0f, 26.0f, 56.0f);
}

// The 3550's dials sit over the rule engraved under their labels, as the instruments' do.
std::optional<Rect> filter3550Widget (const WidgetSlot& slot) noexcept
{
    if (slot.isOption())
        return std::nullopt;
    return engravedLabelRule (slot);
}

std::optional<Rect> filter3550DialSquare (int c, Rect rect) noexcept
{
    if (c == 2)
        return Rect{rect.getCentreX() - 26.0f, rect.getY() + 38.0f, 52.0f, 52.0f};
    if (c == 4)
        return Rect{rect.getCentreX() - 26.0f, rect.getY() + 10.0f, 52.0f, 52.0f};
    return std::nullopt;
}

// The Multimode Filter's response menu sets each response's slopes side by side, the formant filters last.
std::vector<ValueMenuChoice> multimodeFilterValueMenu (int control, const juce::StringArray& names)
{
    std::vector<ValueMenuChoice> choices;
    if (control != 2 || names.size() < 10)
        return choices;
    constexpr int order[] = {0, 3, 2, 4, 1, 5, 6, 7, 8, 9};
    for (int position = 0; position < 10; ++position)
    {
        const int value = order[position];
        auto text = names[value];
        if (value < 8)
            text << " dB";
        choices.push_back ({value, text, position == 2 || position == 4 || position == 6 || position == 8});
    }
    return choices;
}
} // namespace

void addFilterControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::multimodeFilter].text.valueMenu = &multimodeFilterValueMenu;
    table[kinds::filter3550].shown = &filter3550Shown;
    table[kinds::filter3550].switchRule = &filter3550Switch;
    table[kinds::dropsVcf].widget = &dropsVcfWidget;
    table[kinds::filter3550].widget = &filter3550Widget;
    table[kinds::filter3550].dialSquare = &filter3550DialSquare;
}
} // namespace tessivane
