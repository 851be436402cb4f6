#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::ui
{
// Play/Stop of all sequencers; its toggle state says whether they run.
class TopBarTransportButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;
    ~TopBarTransportButton() override = default;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

// A top-bar button that opens a menu, with a caret pointing down.
class TopBarMenuButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;
    ~TopBarMenuButton() override = default;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

// A tab of a side panel ("Macros" on the left side, "Snapshots" on the right). Its owner sets its
// toggle state from the view it shows; a click only reports itself.
class SidebarTab : public juce::Button
{
public:
    enum Side
    {
        right = 0,
        left = 1
    };
    SidebarTab (const juce::String& text, int side);
    ~SidebarTab() override = default;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    const int side;
};
} // namespace tessivane::ui
