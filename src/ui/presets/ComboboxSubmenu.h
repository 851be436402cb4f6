#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmor
{
// How the preset box shows a preset.
struct PresetBoxShowing
{
    bool asGiven = false; // the path's text itself, not its file name without extension
    bool rescan = false;  // bound to a provider: the lists are rebuilt too
};

// The top bar's preset box: the current preset's name, marked " *" while the patch differs from it.
// A click runs the owner's handler (which opens the preset browser); the arrow buttons step through
// the browser the box is bound to.
class ComboboxSubmenu : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer
{
public:
    ComboboxSubmenu();
    ~ComboboxSubmenu() override;

    std::function<void()> onClick;
    std::function<juce::String()> currentPresetProvider;
    std::function<void (int)> onStep;
    std::function<void()> onRefresh;

    using PresetShowing = PresetBoxShowing;
    // Shows the current preset: bound, the provider's preset (rescanning when asked); before that, the
    // path given (as given, or as its file name without extension). While the marker is set the new
    // name carries it too.
    void setCurrentPreset (const juce::String& path, PresetShowing showing = {});
    void setModifiedMarker (bool modified);
    bool isModifiedMarked() const noexcept { return modified; }
    void setMenuLookAndFeel (juce::LookAndFeel*);
    void selectNext();
    void selectPrevious();

    juce::String getShownText() const { return nameLabel.getText(); }

    void mouseDown (const juce::MouseEvent&) override;
    void lookAndFeelChanged() override;
    void resized() override;
    void timerCallback() override {}

private:
    void showName (const juce::String& name);

    bool modified = false;
    juce::Label nameLabel;
    juce::WeakReference<juce::LookAndFeel> menuLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboboxSubmenu)
};
} // namespace velmor
