/*
 * Filters a JUCE tooltip window: getTipFor returns an empty string, which shows no tip, wherever
 * showsTipOf says no.
 */
#include "editor/WindowTooltips.h"

namespace tessivane::editor
{
WindowTooltips::WindowTooltips (juce::Component& window, const juce::Component& canvasToSkip,
                                const juce::Component& browserToSkip)
    : juce::TooltipWindow (&window, 700)
    , canvas (canvasToSkip)
    , moduleBrowser (browserToSkip)
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

bool WindowTooltips::showsTipOf (const juce::Component& component) const
{
    // isParentOf covers descendants at any depth but not the browser itself, hence the separate
    // comparison.
    return &component != &canvas && &component != &moduleBrowser && !moduleBrowser.isParentOf (&component);
}

juce::String WindowTooltips::getTipFor (juce::Component& component)
{
    return showsTipOf (component) ? juce::TooltipWindow::getTipFor (component) : juce::String();
}
} // namespace tessivane::editor
