#include "editor/PanelStandIns.h"

#include "velmor/Palette.h"

namespace tessivane::editor
{
namespace colours = tessivane::ui::colours;

PanelStandIn::PanelStandIn (const juce::String& titleText, const juce::String& noteText)
    : title (titleText)
    , note (noteText)
{
    setInterceptsMouseClicks (false, false);
}

void PanelStandIn::paint (juce::Graphics& g)
{
    g.fillAll (colours::surface);
    g.setColour (colours::outline);
    g.drawRect (getLocalBounds());
    auto area = getLocalBounds().reduced (12, 10);
    g.setColour (colours::text);
    g.setFont (juce::Font (14.0f, juce::Font::bold));
    g.drawFittedText (title, area.removeFromTop (20), juce::Justification::centredLeft, 1);
    g.setColour (colours::textSecondary);
    g.setFont (juce::Font (12.0f));
    g.drawFittedText (note, area.removeFromTop (48), juce::Justification::topLeft, 3);
}

ModuleBrowserStandIn::ModuleBrowserStandIn()
    : PanelStandIn ("Modules", "The module browser comes here.")
{
}

void ModuleBrowserStandIn::paint (juce::Graphics& g)
{
    PanelStandIn::paint (g);
    if (!savedGroupsView || statusText.isEmpty())
        return;
    g.setColour (colours::accent);
    g.setFont (juce::Font (11.5f));
    g.drawFittedText (statusText, getLocalBounds().reduced (12, 0).removeFromBottom (40),
                      juce::Justification::centredLeft, 2);
}

KeyboardStripStandIn::KeyboardStripStandIn (juce::MidiKeyboardState& state)
    : keyboard (state, juce::MidiKeyboardComponent::horizontalKeyboard)
{
    keyboard.setWantsKeyboardFocus (false);
    keyboard.setMouseClickGrabsKeyboardFocus (false);
    addAndMakeVisible (keyboard);
}

void KeyboardStripStandIn::resized()
{
    keyboard.setBounds (getLocalBounds().reduced (6));
}

void KeyboardStripStandIn::paint (juce::Graphics& g)
{
    g.fillAll (colours::surface);
}
} // namespace tessivane::editor
