/*
 * Holds the installed help panel and fits it into the canvas below the top inset. Each placement
 * measures the content for the chosen width, limits the height, then keeps the panel's place
 * relative to the last origin.
 */
#include "ui/canvas/HelpPanelSlot.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr int margin = 12;
constexpr int maximumPanelWidth = 338;
} // namespace

std::unique_ptr<CanvasHelpPanel> HelpPanelSlot::install (std::unique_ptr<CanvasHelpPanel> panel) noexcept
{
    return std::exchange (installed, std::move (panel));
}

void HelpPanelSlot::place (juce::Point<int> canvasSize, int topInset)
{
    if (installed == nullptr || canvasSize.x < 25)
        return;
    auto& help = *installed;

    const auto canvasWidth = canvasSize.x;
    const auto below = std::max (canvasSize.y - 2 * margin, 0);
    const auto free = below - std::min (topInset, below);
    if (free < 1)
        return;

    // A canvas 800 wide leaves 776 inside the margins and gives the full 338; one 300 wide leaves
    // 276, where half, 138, beats 276 - 142 = 134.
    const auto width =
        std::min (maximumPanelWidth, std::max ((canvasWidth - 2 * margin) - 142, (canvasWidth - 2 * margin) / 2));
    auto content = std::max (help.titleHeightForWidth (width - 58), 28) + help.summaryHeightForWidth (width - 28) + 3;
    // Rows, status line and buttons are laid out in the width inside the panel's side margins.
    const auto rows = help.suggestionRowHeightsForWidth (width - 28);
    for (size_t i = 0; i < rows.size(); ++i)
        content += rows[i] + (i == 0 ? 10 : 6);
    if (const auto area = help.connectionAreaHeightForWidth (width - 28); area > 0)
        content += area + 8;
    content += (help.footerButtonsFitSideBySide (width - 28) ? 35 : 70) + 22;

    // With 600 free, content of 500 is cut to 450. Below 592 free the last term is the smaller
    // limit, and at 148 or less the panel is not placed.
    const auto height = std::min ({content, (3 * free) / 4, free - 148});
    if (height < 1)
        return;

    const auto inset = help.borderInset();
    const juce::Point<int> origin (margin, topInset + margin);
    const bool sized = help.getWidth() > 0 && help.getHeight() > 0;
    auto position = origin;
    // Carries the offset from the previous origin over, so a top inset that grows by 40 moves the
    // panel down by 40 before clamping.
    if (sized)
        position = origin + (help.getPosition() + juce::Point<int> (inset, inset) - measuredFrom);
    position.x = juce::jlimit (margin, std::max (margin, canvasWidth - margin - width), position.x);
    position.y = juce::jlimit (origin.y, std::max (origin.y, origin.y + free - height), position.y);
    // A panel without a size yet starts at the right margin.
    if (!sized)
        position.x = canvasWidth - margin - width;

    // Stored only after the old origin was used above.
    measuredFrom = origin;
    help.movementBounds = {origin.x, origin.y, canvasWidth - 2 * margin, free};
    help.setBounds (position.x - inset, position.y - inset, width + 2 * inset, height + 2 * inset);
}
} // namespace tessivane
