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

PresetSelectorStandIn::PresetSelectorStandIn()
{
    setInterceptsMouseClicks (false, false);
}

void PresetSelectorStandIn::paint (juce::Graphics& g)
{
    g.setColour (colours::topBarText);
    g.setFont (juce::Font (14.0f));
    g.drawFittedText (shownText(), getLocalBounds().reduced (4, 0), juce::Justification::centred, 1);
}

void PresetSelectorStandIn::setCurrentPreset (const juce::String& path)
{
    selectedPath = path;
    if (path == currentPath)
        return;
    currentPath = path;
    repaint();
}

void PresetSelectorStandIn::setModifiedMarker (bool modified)
{
    if (modified == modifiedMarker)
        return;
    modifiedMarker = modified;
    repaint();
}

juce::String PresetSelectorStandIn::shownText() const
{
    auto name =
        juce::File::isAbsolutePath (currentPath) ? juce::File (currentPath).getFileNameWithoutExtension() : currentPath;
    // The patch a new instance starts with has no file of its own.
    if (name.isEmpty() || name == "(Init)")
        name = "Init";
    return modifiedMarker ? name + " *" : name;
}
} // namespace tessivane::editor
