/*
 * Computes where the floating toolbar's buttons, dividers and panel go for a given canvas, without
 * touching any component. It scales the sizes to the room available, wraps the three button groups
 * onto one to three rows, then positions the panel and clamps it inside the canvas. The wrapping
 * results feed everything after them, so the steps must keep their order. Item and divider
 * coordinates are relative to the panel, while the panel and movement bounds use the canvas's
 * coordinates.
 */
#include "ui/editor/ToolboxLayout.h"

#include <algorithm>

namespace tessivane::editor
{
namespace
{
constexpr float designRowWidth = 182.0f; // the widest group at scale 1
constexpr int inset = 12;

// Places items of one row from `origin`: each is its nominal width, or what is left of the group.
struct RowPlacer
{
    ToolboxLayout& layout;
    juce::Point<int> origin;
    int groupWidth;
    int offset = 0;

    void place (ToolboxItem item, int width, int gapAfter)
    {
        const int fitted = std::max (0, std::min (width, groupWidth - offset));
        layout.items[(size_t)item] = {origin.x + offset, origin.y, fitted, layout.button};
        // Advances by the nominal width even when the item was cut, so later items keep their
        // places and shrink to zero past the group's end.
        offset += width + gapAfter;
    }
};
} // namespace

std::optional<ToolboxLayout> layoutToolbox (juce::Rectangle<int> canvas, int sizePercent, int margin,
                                            juce::Rectangle<int> currentPanel, juce::Rectangle<int> previousMovement)
{
    const int aw = canvas.getWidth() - 2 * inset;
    const int ah = canvas.getHeight() - 2 * inset;
    if (aw <= 0 || ah <= 0)
        return std::nullopt;

    ToolboxLayout layout;
    const int x0 = canvas.getX() + inset;
    const int y0 = canvas.getY() + inset;
    const int m = aw >= inset ? aw - inset : 0;
    // The widest group must fit one row: a canvas 127 wide gives m = 91 and scale 0.5 at 100
    // percent, and tools then comes to exactly 91.
    const float scale = std::min ((float)m / designRowWidth, (float)sizePercent / 100.0f);
    const int u = layout.button = (int)(28.0f * scale);
    const int t = layout.gap = (int)(4.0f * scale);
    const int w = layout.groupGap = (int)(20.0f * scale);
    const int hw = layout.halfGroupGap = w / 2;
    const int z = layout.readoutWidth = (int)(32.0f * scale);

    const int toggles = 4 * u + 3 * t;
    // The trailing hw leaves room for the divider after the lock button; adding w - hw below
    // completes a full group gap, even when w is odd.
    const int tools = 5 * u + 3 * t + w + hw;
    const int navigation = 3 * u + t + z;

    int toolsX = toggles + w;
    // At scale 1 the first two groups need 326 and all three need 456, so m = 364 wraps only the
    // navigation group.
    if (toolsX > 0 && tools + toolsX > m)
    {
        layout.toolsRowY = u + t;
        toolsX = 0;
    }
    int navigationX = (w - hw) + tools + toolsX;
    layout.navigationRowY = layout.toolsRowY;
    if (navigationX > 0 && navigation + navigationX > m)
    {
        layout.navigationRowY = layout.toolsRowY + u + t;
        navigationX = 0;
    }
    layout.contentWidth = std::max ({tools + toolsX, toggles, navigation + navigationX, 0});
    layout.rowsHeight = layout.navigationRowY + u;

    juce::Point<int> position{x0, y0};
    // Keeps the panel's offset from the old movement area when the canvas moves or resizes; an
    // empty previous area means the top-left corner.
    if (previousMovement.getWidth() > 0 && previousMovement.getHeight() > 0)
        position = {x0 + currentPanel.getX() + margin - previousMovement.getX(),
                    y0 + currentPanel.getY() + margin - previousMovement.getY()};
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when the content outgrows the canvas.
    position.x = std::clamp (position.x, x0, std::max (x0, x0 + aw - layout.contentWidth - inset));
    position.y = std::clamp (position.y, y0, std::max (y0, canvas.getY() + ah - layout.rowsHeight));
    layout.movementBounds = {x0, y0, aw, ah};
    layout.panelBounds = {position.x - margin, position.y - margin,
                          std::max (layout.contentWidth + inset + 2 * margin, 0),
                          std::max (layout.rowsHeight + inset + 2 * margin, 0)};

    // Half of the inset added to the panel's size, so the content has equal padding on both sides.
    const int p = margin + 6;
    RowPlacer togglesRow{layout, {p, p}, toggles};
    togglesRow.place (browserToggle, u, t);
    togglesRow.place (keyboardToggle, u, t);
    togglesRow.place (sidePanelToggle, u, t);
    togglesRow.place (radarToggle, u, 0);

    RowPlacer toolsRow{layout, {p + toolsX, p + layout.toolsRowY}, tools};
    toolsRow.place (handTool, u, t);
    toolsRow.place (selectionTool, u, t);
    toolsRow.place (zoomTool, u, w);
    toolsRow.place (signalFlowToggle, u, t);
    toolsRow.place (cableLockToggle, u, 0);

    RowPlacer navigationRow{layout, {p + navigationX, p + layout.navigationRowY}, navigation};
    navigationRow.place (fitView, u, t);
    navigationRow.place (zoomOut, u, 0);
    navigationRow.place (zoomReadout, z, 0);
    navigationRow.place (zoomIn, u, 0);

    auto verticalLine = [&] (float x, const juce::Rectangle<int>& besides)
    { layout.dividers.emplace_back (x, (float)(besides.getY() + t), x, (float)(besides.getY() + u - t)); };
    // A wrapped tools group starts its own row, with no toggles to its left to divide from.
    if (layout.toolsRowY == 0)
        layout.dividers.emplace_back ((float)(p + toolsX - hw), (float)(p + t), (float)(p + toolsX - hw),
                                      (float)(p + u - t));
    const auto& flow = layout.items[signalFlowToggle];
    const auto& lock = layout.items[cableLockToggle];
    verticalLine ((float)(flow.getX() - hw), flow);
    verticalLine ((float)(lock.getRight() + hw), lock);

    layout.coveredCorner = {layout.contentWidth + 2 * inset, layout.rowsHeight + 2 * inset};
    return layout;
}
} // namespace tessivane::editor
