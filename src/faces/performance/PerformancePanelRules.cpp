// The performance controls' panels: the Bounce Pad and the Snapshot Switch size their displays from
// their own stored sizes, the switch offers its Snapshots button, the pads' faces draw all their
// controls, and the pads and the Gate Buttons come in sizes of their own cells (the Gate Buttons' face
// laid out for eight).

#include "catalogue/ModuleCatalogue.h"
#include "catalogue/ModuleSize.h"
#include "faces/ControlValues.h"
#include "faces/performance/PerformanceControls.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tessivane
{
namespace
{
juce::Rectangle<float> bouncePadDisplay (const Module& module) noexcept
{
    return {14.0f, 54.0f, module.padSize, module.padSize};
}

juce::Rectangle<float> snapshotSwitchDisplay (const Module& module) noexcept
{
    return {16.0f, 51.0f, 284.0f, 34.0f * (float)std::max (1, (int)module.snapshotSlotCount)};
}

// Pad and gate-button cells are square: 110 pads 118 apart, 88 buttons 100 apart.
constexpr float padSide = 110.0f;
constexpr float padPitch = 118.0f;
constexpr float cellTop = 56.0f;

constexpr std::array<int, 3> padCounts{4, 8, 16};
constexpr std::array<int, 8> buttonCounts{1, 2, 3, 4, 5, 6, 7, 8};

// The pad kinds: four pads in two columns, eight or sixteen in four.
template <int pads>
int padCount (const Module&) noexcept
{
    return pads;
}

template <int pads>
int padCells (int) noexcept
{
    return pads;
}

template <int pads>
juce::Rectangle<float> padCell (Kind kind, int cell, int) noexcept
{
    if (cell >= pads)
        return {};
    constexpr int columns = pads == 4 ? 2 : 4;
    const auto catalogueWidth = (float)moduleSize (kind).first;
    const auto left = (catalogueWidth - ((float)(columns - 1) * padPitch + padSide)) / 2.0f;
    return {left + padPitch * (float)(cell % columns), cellTop + padPitch * (float)(cell / columns), padSide, padSide};
}

// A pad module of `count` pads has the panel of the pad kind with that many.
juce::Point<float> padPanelSize (Kind, int count) noexcept
{
    const auto [width, height] = moduleSize (count == 4 ? kinds::pads4 : count == 8 ? kinds::pads8 : kinds::pads);
    return {(float)width, (float)height};
}

template <int pads>
void setPadExpansion (ExpansionFace& expansion) noexcept
{
    expansion.count = &padCount<pads>;
    expansion.steps = padCounts;
    expansion.defaultCount = pads;
    expansion.previewSize = &padPanelSize;
    expansion.cellCount = &padCells<pads>;
    expansion.cell = &padCell<pads>;
}

int buttonCount (const Module& module) noexcept
{
    return module.buttons;
}

int buttonCells (int count) noexcept
{
    return count;
}

juce::String buttonCountText (int count)
{
    return juce::String (count) + (count == 1 ? " button" : " buttons");
}

juce::Point<float> buttonsPanelSize (Kind kind, int count) noexcept
{
    const auto height = (float)moduleSize (kind).second;
    return {100 * count >= 145 ? 100.0f * (float)count + 32.0f : 176.0f, height};
}

juce::Rectangle<float> buttonCell (Kind, int cell, int count) noexcept
{
    if (cell >= count)
        return {};
    const auto margin = ((float)std::max (100 * count, 144) - 100.0f * (float)count + 32.0f) / 2.0f;
    return {margin + 100.0f * (float)cell + 6.0f, cellTop, 88.0f, 88.0f};
}

// The Gate Buttons' face is laid out and typed for eight buttons.
const ModuleDefinition& gateButtonsFace() noexcept
{
    return gateButtonsDefinition (8);
}

// The snapshot slot whose trigger input a socket is: the inputs count 0, 1, 2, 3, then the select
// input 4, then slot 4 and up.
int snapshotSlotOfInput (int port) noexcept
{
    return port > 4 ? port - 1 : port;
}

// The slot a trigger input recalls; the select input recalls none.
int snapshotRecalledBy (int port) noexcept
{
    return port == 4 ? -1 : snapshotSlotOfInput (port);
}

// The select input shows always, a slot's trigger input once the slot is taken.
bool snapshotInputShown (const Module& module, int port) noexcept
{
    if (port == 4)
        return true;
    const auto slot = snapshotSlotOfInput (port);
    return slot >= 0 && slot < 64 && ((module.snapshotSlotMask >> slot) & 1u) != 0;
}

// The trigger labels run six to a row below the list, in the order of the taken slots.
juce::Rectangle<float> snapshotSwitchLabel (const Module& module, int port, bool)
{
    constexpr float labelHeight = 14.0f;
    const auto rows = std::max (1, (int)module.snapshotSlotCount);
    const auto top = module.minimized ? 48.0f : 67.0f + std::max (127.0f, 34.0f * (float)rows);
    if (port == 4)
        return {355.0f, top + 46.0f, 60.0f, labelHeight};
    const auto slot = snapshotSlotOfInput (port);
    const auto below = slot > 0 && slot < 64 ? module.snapshotSlotMask & ((std::uint64_t{1} << slot) - 1) : 0;
    const auto index = std::popcount (below);
    return {17.0f + 55.333333f * (float)(index % 6), top + 46.0f + 52.0f * (float)(index / 6), 53.333333f, labelHeight};
}
} // namespace

void addPerformancePanelRules (ControlFaceTable& table) noexcept
{
    table[kinds::bouncePad].panel.display = &bouncePadDisplay;
    table[kinds::snapshotSwitch].panel.display = &snapshotSwitchDisplay;
    table[kinds::snapshotSwitch].panel.snapshotsButton = true;
    table[kinds::snapshotSwitch].panel.inputShown = &snapshotInputShown;
    table[kinds::snapshotSwitch].panel.socketLabel = &snapshotSwitchLabel;
    // The switch's sockets carry no hint; an input's text names the snapshot it recalls.
    table[kinds::snapshotSwitch].panel.socketHints = PanelFace::SocketHints::none;
    table[kinds::snapshotSwitch].panel.snapshotOfInput = &snapshotRecalledBy;
    table[kinds::gateButtons].text.faceDefinition = &gateButtonsFace;
    auto& buttons = table[kinds::gateButtons].expansion;
    buttons.count = &buttonCount;
    buttons.steps = buttonCounts;
    buttons.defaultCount = 4;
    buttons.countText = &buttonCountText;
    buttons.previewSize = &buttonsPanelSize;
    buttons.cellCount = &buttonCells;
    buttons.cell = &buttonCell;
    setPadExpansion<4> (table[kinds::pads4].expansion);
    setPadExpansion<8> (table[kinds::pads8].expansion);
    setPadExpansion<16> (table[kinds::pads].expansion);
    for (const auto kind : {kinds::pads4, kinds::pads8, kinds::pads})
    {
        table[kind].text.drawnElsewhere = &everyControl;
        // The pads' sockets sit above the bottom strip.
        table[kind].panel.labelsBelowSocket = true;
    }
}
} // namespace tessivane
