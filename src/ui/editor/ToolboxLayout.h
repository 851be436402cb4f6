#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <vector>

// How the floating workspace toolbar packs its three groups of buttons (panel toggles, pointer
// tools, navigation) into the canvas: scaled with the toolbox size setting, but never wider than the
// canvas allows, wrapping the tools and then the navigation onto further rows when the canvas is narrow.
namespace tessivane::editor
{
// The toolbar's items, in the order of the rows.
enum ToolboxItem
{
    browserToggle,
    keyboardToggle,
    sidePanelToggle,
    radarToggle,
    handTool,
    selectionTool,
    zoomTool,
    signalFlowToggle,
    cableLockToggle,
    fitView,
    zoomOut,
    zoomReadout,
    zoomIn,
    toolboxItemCount
};

struct ToolboxLayout
{
    int button = 0;       // u: side of a square button
    int gap = 0;          // t: between buttons of a group
    int groupGap = 0;     // w: between groups
    int halfGroupGap = 0; // hw
    int readoutWidth = 0; // z
    int toolsRowY = 0;    // rows of the tools and the navigation group, from the first row's top
    int navigationRowY = 0;
    int contentWidth = 0;                                       // PW
    int rowsHeight = 0;                                         // RH
    juce::Rectangle<int> panelBounds;                           // in the canvas's parent
    juce::Rectangle<int> movementBounds;                        // the area the panel was laid out in
    std::array<juce::Rectangle<int>, toolboxItemCount> items{}; // in panel coordinates
    std::vector<juce::Line<float>> dividers;                    // in panel coordinates
    juce::Point<int> coveredCorner;                             // the canvas corner the toolbar covers (width, height)
};

// The layout for a canvas at `canvas` (in the parent's coordinates), the toolbox size in percent and
// the panel's frame margin. `currentPanel` and `previousMovement` keep a user-dragged panel's offset from
// the canvas corner. Nothing when the canvas is too small to hold any of it.
[[nodiscard]] std::optional<ToolboxLayout> layoutToolbox (juce::Rectangle<int> canvas, int sizePercent, int margin,
                                                          juce::Rectangle<int> currentPanel,
                                                          juce::Rectangle<int> previousMovement);
} // namespace tessivane::editor
