#pragma once

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Placeholders for the editor's panels that are still to come (module browser, macro and snapshot
// panels, keyboard strip). Each stands where its panel will stand, says
// what it is, and offers the few hooks the window already calls, so the window's layout, flags and
// callbacks work today and the real panels replace these one by one.
namespace tessivane::editor
{
// A titled, empty panel.
class PanelStandIn : public juce::Component
{
public:
    PanelStandIn (const juce::String& title, const juce::String& note);
    void paint (juce::Graphics&) override;

    const juce::String title;
    const juce::String note;
};

// The module browser's place: its saved-groups view flag and the status line the canvas fills.
class ModuleBrowserStandIn : public PanelStandIn
{
public:
    ModuleBrowserStandIn();
    void paint (juce::Graphics&) override;

    bool savedGroupsView = false;
    int labelStyle = 0;
    juce::String statusText;
};

// The keyboard strip's place: the processor's on-screen keyboard, played with the mouse.
class KeyboardStripStandIn : public juce::Component
{
public:
    explicit KeyboardStripStandIn (juce::MidiKeyboardState& state);
    void resized() override;
    void paint (juce::Graphics&) override;

    juce::MidiKeyboardComponent keyboard;
};
} // namespace tessivane::editor
