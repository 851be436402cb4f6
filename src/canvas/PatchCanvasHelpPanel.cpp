/*
 * Sizes the help panel to its content within the canvas space below the top inset, and keeps its
 * place relative to that space from one layout to the next.
 */
#include "canvas/PatchCanvas.h"

namespace tessivane
{

namespace
{
constexpr int margin = 12;
constexpr int maximumPanelWidth = 338;
} // namespace

void PatchCanvas::layoutModuleHelpPanel()
{
    if (helpPanel == nullptr || getWidth() < 25)
        return;

    const auto canvasWidth = getWidth();
    const auto below = std::max (getHeight() - 2 * margin, 0);
    const auto free = below - std::min (topInset, below);
    if (free < 1)
        return;

    // A canvas 400 wide gives max(234, 188) = 234; at 200 the half share wins with 88, and from
    // 504 on the cap of 338 holds.
    const auto width = std::min (maximumPanelWidth, std::max ((canvasWidth - 2 * margin) - 142, (canvasWidth - 2 * margin) / 2));
    auto content = std::max (helpPanel->titleHeightForWidth (width - 58), 28) + helpPanel->summaryHeightForWidth (width - 28) + 3;
    // Rows, status line and buttons are laid out in the width inside the panel's side margins.
    const auto rows = helpPanel->suggestionRowHeightsForWidth (width - 28);
    for (size_t i = 0; i < rows.size(); ++i)
        content += rows[i] + (i == 0 ? 10 : 6);
    if (const auto area = helpPanel->connectionAreaHeightForWidth (width - 28); area > 0)
        content += area + 8;
    content += (helpPanel->footerButtonsFitSideBySide (width - 28) ? 35 : 70) + 22;

    // With 400 free the limits are 300 and 252, so longer content gets 252. At 148 or less there
    // is no room and the panel keeps its old bounds.
    const auto height = std::min ({content, (3 * free) / 4, free - 148});
    if (height < 1)
        return;

    const auto inset = helpPanel->borderInset();
    const juce::Point<int> origin (margin, topInset + margin);
    const bool sized = helpPanel->getWidth() > 0 && helpPanel->getHeight() > 0;
    auto position = origin;
    // helpPanelOrigin still holds the origin of the last layout here, so a moved panel keeps its
    // offset when topInset changes. The first layout goes to the right edge instead.
    if (sized)
        position = origin + (helpPanel->getPosition() + juce::Point<int> (inset, inset) - helpPanelOrigin);
    position.x = juce::jlimit (margin, std::max (margin, canvasWidth - margin - width), position.x);
    position.y = juce::jlimit (origin.y, std::max (origin.y, origin.y + free - height), position.y);
    if (!sized)
        position.x = canvasWidth - margin - width;

    helpPanelOrigin = origin;
    helpPanelFreeSize = {canvasWidth - 2 * margin, free};
    helpPanel->movementBounds = {origin.x, origin.y, helpPanelFreeSize.x, helpPanelFreeSize.y};
    helpPanel->setBounds (position.x - inset, position.y - inset, width + 2 * inset, height + 2 * inset);
}
} // namespace tessivane
