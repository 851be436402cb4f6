#pragma once

#include "ui/standalone/StandalonePluginHolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmor
{
// The standalone program's one window: it owns the plug-in holder, shows the processor's editor and
// follows its size, applies the editor's size rules to the whole window, and keeps its position in the
// settings file. Its options menu opens the device settings, keeps the state in a file and resets it.
class VelmorStandaloneFilterWindow : public juce::DocumentWindow, private juce::Button::Listener
{
public:
    VelmorStandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour,
                                  tessivane::SettingsFile* settings, VelmorStandalonePluginHolder::Options options);
    ~VelmorStandaloneFilterWindow() override;

    void resized() override;
    void closeButtonPressed() override;
    VelmorStandalonePluginHolder* getPluginHolder() { return pluginHolder.get(); }

    // Where the window starts: the stored position, moved into the display it overlaps most, or the
    // centre of the main display when none is stored.
    juce::Rectangle<int> getInitialBounds() const;
    // The same rule for any size, position and set of displays (x and y of -100 mean none is stored).
    static juce::Rectangle<int> placeWindow (int x, int y, int width, int height,
                                             const juce::Array<juce::Displays::Display>& displays);

    juce::PopupMenu createOptionsMenu() const;
    void handleMenuResult (int result);
    void resetToDefaultState();

    class MainContentComponent;
    class DecoratorConstrainer : public juce::ComponentBoundsConstrainer
    {
    public:
        void setMainContentComponent (MainContentComponent* content) noexcept { contentComponent = content; }
        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                          const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                          bool isStretchingBottom, bool isStretchingRight) override;

    private:
        MainContentComponent* contentComponent = nullptr;
    };

    // What the close button ends with (the application's quit; tests watch it).
    std::function<void()> quitApplication = [] { juce::JUCEApplicationBase::quit(); };

    std::unique_ptr<VelmorStandalonePluginHolder> pluginHolder;
    juce::TextButton optionsButton{"Options"};
    DecoratorConstrainer decoratorConstrainer;

private:
    void buttonClicked (juce::Button*) override;
    void installContent();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmorStandaloneFilterWindow)
};

// The editor's component in the window, which the window resizes to fit: it follows the editor's size,
// and hands a size the user drags to the editor's own rules.
class VelmorStandaloneFilterWindow::MainContentComponent : public juce::Component,
                                                           private juce::Value::Listener,
                                                           private juce::Button::Listener,
                                                           private juce::ComponentListener
{
public:
    explicit MainContentComponent (VelmorStandaloneFilterWindow& owner);
    ~MainContentComponent() override;

    void resized() override;
    juce::AudioProcessorEditor* getEditor() const noexcept { return editor.get(); }
    // Asks once whether the user wants to change the devices when the input is muted against a feedback
    // loop (only processors whose input can hear their output).
    void inputMutedChanged (bool muted);
    bool isFeedbackAlertShown() const noexcept { return alertShown; }

private:
    void valueChanged (juce::Value& value) override;
    void buttonClicked (juce::Button*) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    VelmorStandaloneFilterWindow& owner;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Value inputMutedValue;
    bool alertShown = false;
    bool preventResizingEditor = false;
};

// The editor's "Audio/MIDI Settings" entry: opens the dialog of the first standalone window on the
// desktop, when a standalone holder ever made its processor; otherwise nothing happens.
void showStandaloneAudioSettings();
} // namespace velmor
