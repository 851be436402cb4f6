#pragma once

#include "ui/velmor/TipsUnderPointer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::editor
{
// The window's tooltips: the top bar's icon buttons, the workspace toolbar, the side panels and the
// rest of the window's controls. The canvas and the module browser show their own tips in their own
// style, so this one leaves both out. Its tooltip window exists only while the pointer is over a
// control whose tip it shows.
class WindowTooltips final
{
public:
    WindowTooltips (juce::Component& window, const juce::Component& canvas, const juce::Component& moduleBrowser);

    // Whether this window shows the component's tip (the canvas and the browser show their own).
    bool showsTipOf (const juce::Component& component) const;
    // The tooltip window while the pointer is over such a control, else null.
    juce::TooltipWindow* tipWindow() const noexcept { return underPointer.window(); }

private:
    class Tips;

    const juce::Component& canvas;
    const juce::Component& moduleBrowser;
    velmor::TipsUnderPointer underPointer;
};
} // namespace tessivane::editor
