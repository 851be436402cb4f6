#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keyboard input for the editor where a plug-in host embeds it in a window of its own. The framework's
// embedding loses a clicked text field's keyboard in two ways. It gives the field the keyboard only
// when the server's input focus is on the editor's window at that moment, and with a window manager
// the host's window may hold it then (jalv, Qtractor). And when the input focus comes back to the
// editor's window (the window manager activates the host's window on a click, which hands the focus
// on), the framework gives the keyboard back to the component that had it when the window last lost
// the focus, over the field just clicked: after an in-editor dialog, the canvas took it back at every
// click (Ardour's first-run question). Typing then goes nowhere.
// This watches the editor's clicks: when the component a click gives the keyboard did not get it, or
// loses it again within moments without a click, the editor's window takes the input focus itself
// and the component takes the keyboard again.
class EmbeddedKeyboardFocus : private juce::MouseListener, private juce::FocusChangeListener
{
public:
    explicit EmbeddedKeyboardFocus (juce::Component& editor);
    ~EmbeddedKeyboardFocus() override;

    // The component that takes the keyboard on a click at `clicked` (it or an enclosing one inside
    // `editor`), or null when none does.
    static juce::Component* keyboardTakerFor (juce::Component& clicked, juce::Component& editor);

private:
    void mouseDown (const juce::MouseEvent& event) override;
    void globalFocusChanged (juce::Component* focused) override;
    void takeKeyboard (juce::Component& taker);

    juce::Component& editor;
    // The component the last click gave the keyboard, while it may still be taken back from it once.
    juce::Component::SafePointer<juce::Component> clicked;
    juce::uint32 clickedAt = 0;
    static constexpr juce::uint32 takenBackWithin = 300; // milliseconds after the click
};
