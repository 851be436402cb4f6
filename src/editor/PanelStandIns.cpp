/*
 * Draws a bordered panel with a bold title and a short note below it, and lets mouse clicks pass
 * through to whatever lies behind.
 */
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
    // Each removeFromTop shortens the area, so the title must be drawn first: it takes the top 20
    // pixels and the note the next 48.
    g.drawFittedText (title, area.removeFromTop (20), juce::Justification::centredLeft, 1);
    g.setColour (colours::textSecondary);
    g.setFont (juce::Font (12.0f));
    g.drawFittedText (note, area.removeFromTop (48), juce::Justification::topLeft, 3);
}

} // namespace tessivane::editor
