#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::editor
{
// The window's tooltips: the top bar's icon buttons, the workspace toolbar, the side panels and the
// rest of the window's controls. The canvas and the module browser show their own tips in their own
// style, so this one leaves both out.
class WindowTooltips final : public juce::TooltipWindow
{
public:
    WindowTooltips (juce::Component& window, const juce::Component& canvas, const juce::Component& moduleBrowser);

    juce::String getTipFor (juce::Component& component) override;
    // Whether this window shows the component's tip (the canvas and the browser show their own).
    bool showsTipOf (const juce::Component& component) const;

private:
    const juce::Component& canvas;
    const juce::Component& moduleBrowser;
};
} // namespace tessivane::editor
