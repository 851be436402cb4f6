/*
 * Decides which components get the window's own tooltip and creates the tooltip window on demand.
 * The same rule, showsTipOf, is given to the pointer watcher and asked again by the tooltip window
 * itself.
 */
#include "ui/editor/WindowTooltips.h"

namespace tessivane::editor
{
class WindowTooltips::Tips final : public juce::TooltipWindow
{
public:
    Tips (juce::Component& window, const WindowTooltips& owner)
        : juce::TooltipWindow (&window, 700)
        , rule (owner)
    {
        setOpaque (false);
        setInterceptsMouseClicks (false, false);
    }

    juce::String getTipFor (juce::Component& component) override
    {
        // An empty text makes the framework show no tip, even when the pointer moves onto a
        // skipped component while this window exists.
        return rule.showsTipOf (component) ? juce::TooltipWindow::getTipFor (component) : juce::String();
    }

private:
    const WindowTooltips& rule;
};

WindowTooltips::WindowTooltips (juce::Component& window, const juce::Component& canvasToSkip,
                                const juce::Component& browserToSkip)
    : canvas (canvasToSkip)
    , moduleBrowser (browserToSkip)
    , underPointer (
          window, [this, &window] { return std::make_unique<Tips> (window, *this); },
          [this] (const juce::Component& component) { return showsTipOf (component); })
{
}

bool WindowTooltips::showsTipOf (const juce::Component& component) const
{
    // isParentOf covers descendants at any depth.
    return &component != &canvas && &component != &moduleBrowser && !moduleBrowser.isParentOf (&component);
}
} // namespace tessivane::editor
