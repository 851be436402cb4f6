#pragma once

#include "browserlibrary/ModuleHelp.h"
#include "model/Patch.h"
#include "ui/velmor/WorkspacePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace tessivane
{
// What the canvas needs of the module help panel to place it inside itself, keep it in step with the
// patch and preview its suggestions. The module browser's help panel implements it; the canvas owns
// the panel once it is installed (PatchCanvas::setHelpPanel) and places it with layoutModuleHelpPanel.
class CanvasHelpPanel : public ui::WorkspacePanel
{
public:
    CanvasHelpPanel()
        : ui::WorkspacePanel (0, 0xff1d232b)
    {
    }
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
    // Hides the suggestions that `patch` already has and shows the others; true when the selected
    // suggestion was hidden by this call (its preview must end).
    virtual bool refreshConnections (const Patch& patch) = 0;

    // Fills the panel for a kind in a label style; `toTop` scrolls back to the first line.
    virtual void showKind (Kind kind, PatchLabelStyle style, bool toTop) { juce::ignoreUnused (kind, style, toTop); }
    virtual Kind shownKind() const { return 0; }
    virtual PatchLabelStyle shownLabelStyle() const { return PatchLabelStyle::hardware; }
    // The status line and the confirm button's text ("": the confirm and cancel buttons hide).
    virtual void setPendingConnection (const juce::String& status, const juce::String& confirmLabel)
    {
        juce::ignoreUnused (status, confirmLabel);
    }
    // Unselects the selected suggestion and clears the status line.
    virtual void clearPendingConnection() {}
    // The selected suggestion while its button is shown.
    [[nodiscard]] virtual std::optional<ui::HelpConnection> selectedConnection() const { return std::nullopt; }

    // Set by the canvas.
    std::function<void (ui::HelpConnection)> onConnectionSelected;
    std::function<void (bool apply)> onPendingConnectionFinished;
    std::function<void()> onClose;
    std::function<void()> onBoundsChanged;
    std::function<void()> onLayoutChanged;

    // The module the panel was built for (0: none), with its instance token and the document version.
    std::int32_t moduleId = 0;
    std::uint64_t instanceToken = 0;
    std::uint64_t documentVersion = 0;
};
} // namespace tessivane
