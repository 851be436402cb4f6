// The effects' control faces: the controls a sync switch or the tap count hides or greys out, and the
// switches drawn as option rows and buttons.

#include "catalogue/KindPositions.h"
#include "faces/ControlValues.h"
#include "faces/FaceGrid.h"
#include "faces/WidgetShapes.h"
#include "faces/effects/EffectControls.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
// Exactly one of the two delay controls shows, by the sync switch.
bool feedbackDelayShown (const Module& module, const std::vector<Cable>&, int c) noexcept
{
    const auto synced = isFaceSwitchOn (module, 3);
    return !(c == 0 && synced) && !(c == 2 && !synced);
}

bool decimatorShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c != 6;
}

bool flangerShown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return !isAnyOf (c, {4, 6, 8});
}

bool pitchShifterActive (const Module& module, int c, const ControlActivityFacts&) noexcept
{
    return c != 5 || roundedFaceParameter (module, 2) != 0;
}

FaceRule pitchShifterOption (int c) noexcept
{
    return c == 2 || c == 4 ? FaceRule::yes : FaceRule::general;
}

// A tap's pan flip takes edits while ping-pong is on and the tap is among those in use.
bool tapEchoActive (const Module& module, int c, const ControlActivityFacts&) noexcept
{
    return !isWithin (c, 26, 41) || (isFaceSwitchOn (module, 5) && c - 26 < roundedFaceParameter (module, 4));
}

bool chorusSegmented (int c) noexcept
{
    return c == 1 || c == 2;
}

FaceRule diodeOption (int c) noexcept
{
    return c == 1 ? FaceRule::yes : FaceRule::general;
}

// The mode draws its own column of buttons below the caption.
FaceRule envelopeFollowerOption (int c) noexcept
{
    return c == 5 ? FaceRule::no : FaceRule::general;
}

// The shape draws its own column of buttons below the caption.
FaceRule ringModulatorOption (int c) noexcept
{
    return c == 2 ? FaceRule::no : FaceRule::general;
}

std::optional<Rect> diodeWidget (const WidgetSlot& slot) noexcept
{
    if (slot.control != 1)
        return std::nullopt;
    return insetBelow (slot.cell, 10.0f, 26.0f, std::max (slot.cell.getHeight() - 26.0f, 0.0f));
}

std::optional<Rect> pitchRelayWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 6 ? std::optional<Rect> (insetBelow (slot.cell, 8.0f, 26.0f, 28.0f)) : std::nullopt;
}

// The shape: buttons 92 wide.
std::optional<Rect> ringModulatorWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 2 ? std::optional<Rect> (centredBelow (slot.cell, 92.0f, 26.0f, 56.0f)) : std::nullopt;
}

std::optional<Rect> ringModulatorOptionButton (const WidgetSlot& slot) noexcept
{
    return slot.control == 2 ? stackedOptionButton (slot) : std::nullopt;
}

// The mode: two buttons 72 wide.
std::optional<Rect> envelopeFollowerWidget (const WidgetSlot& slot) noexcept
{
    return slot.control == 5 ? std::optional<Rect> (centredBelow (slot.cell, 72.0f, 26.0f, 56.0f)) : std::nullopt;
}

std::optional<Rect> envelopeFollowerOptionButton (const WidgetSlot& slot) noexcept
{
    return slot.control == 5 ? stackedOptionButton (slot) : std::nullopt;
}

// The pan flips (26..41) fill their cells.
std::optional<Rect> tapEchoWidget (const WidgetSlot& slot) noexcept
{
    return isWithin (slot.control, 26, 41) ? std::optional<Rect> (slot.cell) : std::nullopt;
}

bool tapEchoUncaptioned (int c) noexcept
{
    return c == 5 || c == 6;
}

// The option columns: one row 22 high per choice.
std::optional<Rect> pitchShifterWidget (const WidgetSlot& slot) noexcept
{
    if (!slot.isOption())
        return std::nullopt;
    return below (slot.cell, 26.0f, 22.0f * (float)slot.choices());
}

// Control 4 lists its choices after the first in reverse order.
std::optional<Rect> pitchShifterOptionButton (const WidgetSlot& slot) noexcept
{
    if (slot.control != 4 || slot.choice == 0 || slot.isSegmented() || !slot.isOption())
        return std::nullopt;
    const auto area = slot.widget (4, 0);
    const auto row = area.getHeight() / (float)std::max (slot.choices(), 1);
    return Rect{area.getX(), area.getY() + (float)(3 - slot.choice) * row, area.getWidth(), std::max (row, 0.0f)};
}

// The tap lengths (8..23): 82 high while the routing switch is on, 101 otherwise.
std::optional<Rect> tapEchoBounds (const Module& module, int c, Rect) noexcept
{
    if (!isWithin (c, 8, 23))
        return std::nullopt;
    const auto height = isFaceSwitchOn (module, positions::tap_echo::parameter::routing) ? 82.0f : 101.0f;
    return Rect{20.0f + 29.5f * (float)(c - 8), 56.0f, 26.5f, height};
}
} // namespace

void addEffectControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::feedbackDelay].shown = &feedbackDelayShown;
    table[kinds::decimator].shown = &decimatorShown;
    table[kinds::flanger].shown = &flangerShown;
    table[kinds::pitchShifter].active = &pitchShifterActive;
    table[kinds::pitchShifter].optionRule = &pitchShifterOption;
    table[kinds::tapEcho].active = &tapEchoActive;
    table[kinds::chorus].segmented = &chorusSegmented;
    table[kinds::pitchRelay].segmented = &controlIs<6>;
    table[kinds::cassette].segmented = &controlIs<0>;
    table[kinds::diode].optionRule = &diodeOption;
    table[kinds::envelopeFollower].optionRule = &envelopeFollowerOption;
    table[kinds::envelopeFollower].button = &controlIs<5>;
    table[kinds::ringModulator].optionRule = &ringModulatorOption;
    table[kinds::ringModulator].button = &controlIs<2>;
    table[kinds::diode].widget = &diodeWidget;
    table[kinds::pitchRelay].widget = &pitchRelayWidget;
    table[kinds::ringModulator].widget = &ringModulatorWidget;
    table[kinds::ringModulator].optionButton = &ringModulatorOptionButton;
    table[kinds::envelopeFollower].widget = &envelopeFollowerWidget;
    table[kinds::envelopeFollower].optionButton = &envelopeFollowerOptionButton;
    table[kinds::tapEcho].widget = &tapEchoWidget;
    table[kinds::tapEcho].uncaptioned = &tapEchoUncaptioned;
    table[kinds::cassette].uncaptioned = &controlIs<0>;
    table[kinds::pitchShifter].widget = &pitchShifterWidget;
    table[kinds::pitchShifter].optionButton = &pitchShifterOptionButton;
    table[kinds::decimator].hidesSyncToggle = true;
    table[kinds::tapEcho].instanceBounds = &tapEchoBounds;
    table[kinds::tapEcho].fillsCell = &controlsWithin<8, 23>;
}
} // namespace tessivane
