#pragma once

#include "model/Patch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace tessivane
{
// What the canvas needs of the module help panel to place it inside itself and to keep it in step
// with the patch. The help panel of the module browser implements it; the canvas owns the panel once
// it is installed (PatchCanvas::setHelpPanel) and places it with layoutModuleHelpPanel.
class CanvasHelpPanel : public juce::Component
{
public:
    ~CanvasHelpPanel() override = default;

    // Heights of the panel's parts laid out for a width, rounded up.
    virtual int titleHeightForWidth (int width) const = 0;
    virtual int summaryHeightForWidth (int width) const = 0;
    // Heights of the visible suggestion rows, in order (none when no row is visible).
    virtual std::vector<int> suggestionRowHeightsForWidth (int width) const = 0;
    // The connection area's height; 0 when it has nothing to show.
    virtual int connectionAreaHeightForWidth (int width) const = 0;
    // Whether the footer's two buttons fit side by side in the width.
    virtual bool footerButtonsFitSideBySide (int width) const = 0;
    // The margin around the panel's body (its shadow), outside the laid-out content.
    virtual int borderInset() const = 0;

    // Whether a suggested connection is being previewed.
    virtual bool isPreviewing() const = 0;
    // Hides the suggestions that `patch` already has and shows the others; true when any row's
    // visibility changed.
    virtual bool refreshConnections (const Patch& patch) = 0;

    // The module the panel was built for (0: none), with its instance token and the document version.
    std::int32_t moduleId = 0;
    std::uint64_t instanceToken = 0;
    std::uint64_t documentVersion = 0;
};
} // namespace tessivane
