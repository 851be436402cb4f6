#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmor
{
// The cross-shaped close button of floating panels and dialogs. Its text is never painted.
class PresetBrowserCloseButton : public juce::Button
{
public:
    PresetBrowserCloseButton();
    ~PresetBrowserCloseButton() override = default;

    juce::Colour hoverColour{0xffd8ded8};     // behind the cross while hovered or held (alpha replaced)
    juce::Colour crossColour{0xff74746f};     // the cross while not held down
    juce::Colour crossDownColour{0xff202020}; // the cross while held down

protected:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserCloseButton)
};
} // namespace velmor
