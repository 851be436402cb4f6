#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::ui
{
// The square button of the workspace toolbar: a vector icon (ids 0 to 12) drawn in a 28-unit box
// fitted to the button's height. Tool buttons (ids 6 to 12) show their toggle state as an accent;
// panel buttons (ids 3 to 5) show it as a wide or thin bar.
class WorkspaceIconButton : public juce::Button
{
public:
    enum Icon
    {
        zoomOut = 0,
        zoomIn = 1,
        fitPatch = 2,
        moduleBrowser = 3,
        keyboard = 4,
        macroPanel = 5,
        radar = 6,
        signalFlow = 7,
        cableLock = 8,
        normalTool = 10,
        selectionTool = 11,
        zoomTool = 12
    };

    WorkspaceIconButton (const juce::String& text, int icon, bool compact);
    ~WorkspaceIconButton() override = default;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    // The icon colour for the given state, before the disabled fade.
    static juce::Colour iconColourFor (bool toggled, bool highlighted);

    const int icon;
    const bool compact;
};
} // namespace tessivane::ui
