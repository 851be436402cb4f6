#pragma once

#include "model/SuggestedConnections.h"
#include "ui/canvas/CanvasHelpPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <utility>

namespace tessivane
{
// The module help panel inside the canvas: the panel the module browser installed, where its last
// placement measured from (a panel the user dragged keeps its offset when the canvas or its top band
// changes size), and the suggested connection it is previewing.
class HelpPanelSlot
{
public:
    CanvasHelpPanel* panel() const noexcept { return installed.get(); }
    bool isShown() const noexcept { return installed != nullptr && installed->isVisible(); }
    // Takes a new panel (or none) and hands back the one held before, for its parent to let go of.
    std::unique_ptr<CanvasHelpPanel> install (std::unique_ptr<CanvasHelpPanel> panel) noexcept;

    // Places the panel in a canvas of `canvasSize` below a band of `topInset` pixels: at the right edge
    // the first time, afterwards where the user moved it, always inside the free area, and sets the
    // area it may be dragged in. Nothing when there is no panel or no room for it.
    void place (juce::Point<int> canvasSize, int topInset);

    // The suggested connection being previewed.
    const std::optional<SuggestedConnectionPreview>& preview() const noexcept { return previewed; }
    bool isPreviewing() const noexcept { return previewed.has_value(); }
    void startPreview (SuggestedConnectionPreview preview) { previewed = std::move (preview); }
    // Ends the preview and hands back what it held.
    [[nodiscard]] std::optional<SuggestedConnectionPreview> endPreview() noexcept
    {
        return std::exchange (previewed, std::nullopt);
    }

private:
    std::unique_ptr<CanvasHelpPanel> installed;
    juce::Point<int> measuredFrom; // the free area's top-left at the last placement
    std::optional<SuggestedConnectionPreview> previewed;
};
} // namespace tessivane
