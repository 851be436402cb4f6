#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace tessivane::editor
{
// Every window of the framework ticks its display refresh at the display's rate (100 times a second
// where the display tells none), listened to or not, for as long as the window exists: a host runs
// those ticks on its own window thread, for an editor it has closed too. The window reads that rate
// from the displays whenever it reads its own geometry. The editors count themselves here while they
// show; when none shows, the displays' rate reads as once a second and the hidden editors' windows are
// told their geometry, so their refreshes tick once a second; the first editor shown again puts the
// rates back and tells the windows again. Message thread only.
class HiddenDisplayRefresh
{
public:
    // The rate a hidden editor's display refresh ticks at while no editor shows.
    static constexpr double hiddenRateHz = 1.0;
    // How long after telling the windows they are told again.
    static constexpr int repeatDelayMs = 300;

    // An editor shows (it is made, or comes back from its rest).
    static void editorShown (juce::Component& editor);
    // An editor stopped showing (it rests, or goes while shown); the last one slows the refresh.
    static void editorHidden (juce::Component& editor);
    // An editor goes, shown or resting: its window is told nothing more. When it was the last editor,
    // the rates go back for the windows that stay.
    static void editorGone (juce::Component& editor, bool wasShowing);

    // Whether the displays' rate reads as the hidden one now.
    static bool isSlowed();

private:
    static void slowDown();
    static void restore();
    static void tellWindows();
    static void tellWindowsNow();
    static void forget (juce::Component& editor);

    static inline int showing = 0;
    static inline std::vector<juce::Component::SafePointer<juce::Component>> editors;
    static inline std::vector<std::optional<double>> savedRates;
    static inline bool slowed = false;
};
} // namespace tessivane::editor
