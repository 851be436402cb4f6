#pragma once

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A placeholder for an editor panel that is still to come: it stands where its panel will stand and
// says what it is, so the window's layout, flags and callbacks work before the real panel does.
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

} // namespace tessivane::editor
