#pragma once

#include "ui/velmor/MenuDrawable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tessivane::ui
{
// The small icon button at the end of a side-panel row (rename, delete). Its name is its accessible
// text and is never drawn. The active flag marks the row as the current one with a faint background.
// A release after a drag, or a pop-up click, does not click it.
class SidebarRowActionButton : public juce::Button
{
public:
    SidebarRowActionButton (const juce::String& name, unsigned iconId, juce::Colour iconColour,
                            juce::Colour activeColour);

    // Repaints only when the flag changes.
    void setActive (bool active);
    bool isActive() const noexcept { return active; }

    void mouseUp (const juce::MouseEvent&) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    const std::unique_ptr<MenuDrawable> icon;
    const juce::Colour iconColour, activeColour;

private:
    bool active = false;
};
} // namespace tessivane::ui
