#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// The size limits a plug-in host sees for the editor's window. The framework marks the window a host
// embeds with its current size alone and no limits, and hosts that read the limits from the window
// (the common wrappers of X11 editors in GTK hosts, jalv's and Ardour's) then keep it at least as large
// as the editor last asked to be: 1320 x 750, taller than a 1366 x 768 screen with the host's bars.
// This writes the editor's own limits into the hints of the window it is shown in, again whenever the
// framework has written its own over them: at every move or change of size of that window, and when
// it paints again after a pause (it then rebuilds its back buffer and places the window once more).
class EmbeddedSizeLimits : private juce::ComponentListener
{
public:
    EmbeddedSizeLimits (juce::Component& editor, juce::Point<int> smallest, juce::Point<int> largest);
    ~EmbeddedSizeLimits() override;

    // Finds the window the editor is shown in and writes the limits into its hints.
    void apply();
    // Called as the editor paints: at its first painting and after a pause long enough for the
    // framework to have let its back buffer go, the limits are written again.
    void painted();

private:
    void componentMovedOrResized (juce::Component&, bool, bool) override;
    void componentBeingDeleted (juce::Component&) override;
    void watch (juce::Component* windowOwner);

    juce::Component& editor;
    const juce::Point<int> smallest, largest;
    juce::Component* watched = nullptr;
    std::uint32_t lastPaint = 0;
    bool paintedBefore = false;
};
