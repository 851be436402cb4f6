#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The size limits a plug-in host sees for the editor's window. The framework marks the window a host
// embeds as one fixed size (smallest and largest both its current size) or leaves the limits out, and
// hosts such as jalv then keep the window at least as large as the editor last asked to be: the
// editor could not be made smaller than 1320 x 750, taller than a 1366 x 768 screen with the host's
// bars. This writes the editor's own limits into the hints of the window it is shown in, again after
// every move or change of size of that window (the framework writes its own at each).
class EmbeddedSizeLimits : private juce::ComponentListener
{
public:
    EmbeddedSizeLimits (juce::Component& editor, juce::Point<int> smallest, juce::Point<int> largest);
    ~EmbeddedSizeLimits() override;

    // Finds the window the editor is shown in and writes the limits into its hints.
    void apply();

private:
    void componentMovedOrResized (juce::Component&, bool, bool) override;
    void componentBeingDeleted (juce::Component&) override;
    void watch (juce::Component* windowOwner);

    juce::Component& editor;
    const juce::Point<int> smallest, largest;
    juce::Component* watched = nullptr;
};
