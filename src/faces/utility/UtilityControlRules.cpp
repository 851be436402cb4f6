// The utilities' control faces: the controls a patched input or a fixed panel hides, the VCA's
// switches and the Quantizer's keys and scale buttons.

#include "catalogue/KindPositions.h"
#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/KeyboardKeys.h"
#include "faces/WidgetShapes.h"
#include "faces/utility/UtilityControls.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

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

// The response switch fills its cell.
std::optional<Rect> vcaWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 1 ? std::optional<Rect> (slot.cell) : std::nullopt;
}

// The keys (6 and up) fill their cells; the first two controls are value boxes 76 and 132 wide; the
// scale buttons stack 28 high in a column 104 wide.
std::optional<Rect> quantizerWidget (const WidgetSlot& slot) noexcept
{
    const auto c = slot.control;
    const auto& L = slot.cell;
    if (c >= 6)
        return L;
    if (c == 0 || c == 1)
    {
        const auto width = c == 0 ? 76.0f : 132.0f;
        return Rect{L.getCentreX() - width / 2.0f, L.getY() + 36.0f, width, 24.0f};
    }
    if (slot.isOption())
        return centredBelow (L, 104.0f, 26.0f, 28.0f * (float)slot.choices());
    return std::nullopt;
}

// The timing switch fills its cell.
std::optional<Rect> slewGlideWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 3 ? std::optional<Rect> (slot.cell) : std::nullopt;
}

// The value boxes sit at the right of their rows, the captions to their left.
std::optional<Rect> rectifierWidget (const WidgetSlot& slot) noexcept
{
    if (slot.isOption())
        return std::nullopt;
    const auto& L = slot.cell;
    return Rect{L.getRight() - 164.0f, L.getY(), 164.0f, L.getHeight()};
}

std::optional<Rect> rectifierCaption (const WidgetSlot& slot) noexcept
{
    const auto widget = slot.widget (4, 0);
    return Rect{std::min (widget.getX() - 8.0f, 24.0f), 197.0f, std::max (widget.getX() - 32.0f, 0.0f), 24.0f};
}

// The shaper's controls follow its own size: value boxes and captions on the instance's cells.
Rect cvShaperWidget (Rect cell) noexcept
{
    return {cell.getX(), cell.getY() + 36.0f, std::max (cell.getWidth(), 0.0f), 24.0f};
}

Rect cvShaperCaption (Rect cell) noexcept
{
    return {cell.getX(), cell.getY() + 10.0f, std::max (cell.getWidth(), 0.0f), 18.0f};
}

// The keys (6..17) follow the root: the first key is the root's.
std::optional<Rect> quantizerBounds (const Module& module, int c, Rect) noexcept
{
    if (!isWithin (c, 6, 17))
        return std::nullopt;
    return keyboardKeyBounds (c - 6 + roundedFaceParameter (module, positions::quantizer::parameter::root));
}

// The shaper's controls follow its own size.
std::optional<Rect> cvShaperBounds (const Module& module, int c, Rect rect) noexcept
{
    if (rect.isEmpty() || !std::isfinite (module.shaperWidth) || !std::isfinite (module.shaperHeight))
        return std::nullopt;
    return followResizedPanel (rect, c, module.shaperWidth - 400.0f, module.shaperHeight - 522.0f);
}
} // namespace

void addUtilityControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::slewGlide].shown = &slewGlideShown;
    table[kinds::cvShaper].shown = &cvShaperShown;
    table[kinds::signalMath].shown = &signalMathShown;
    table[kinds::signalMath].markersOnShownControlsOnly = true;
    table[kinds::vca].segmented = &controlIs<2>;
    table[kinds::vca].optionRule = &vcaOption;
    table[kinds::quantizer].optionRule = &quantizerOption;
    table[kinds::vca].widget = &vcaWidget;
    table[kinds::vca].uncaptioned = &controlIsNot<0>;
    table[kinds::quantizer].widget = &quantizerWidget;
    table[kinds::quantizer].uncaptioned = &controlsFrom<6>;
    table[kinds::slewGlide].widget = &slewGlideWidget;
    table[kinds::slewGlide].uncaptioned = &controlIs<3>;
    table[kinds::rectifier].widget = &rectifierWidget;
    table[kinds::rectifier].caption = &rectifierCaption;
    table[kinds::cvShaper].instanceWidget = &cvShaperWidget;
    table[kinds::cvShaper].instanceCaption = &cvShaperCaption;
    table[kinds::quantizer].instanceBounds = &quantizerBounds;
    table[kinds::quantizer].fillsCell = &controlsWithin<6, 17>;
    table[kinds::cvShaper].instanceBounds = &cvShaperBounds;
}
} // namespace tessivane
