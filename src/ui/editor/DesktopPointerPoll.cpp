#include "ui/editor/DesktopPointerPoll.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::editor
{
namespace
{
// The desktop's poll is its own private timer. An explicit cast may name a base class that is not
// accessible, so the timer is reached without touching anything else of the desktop.
juce::Timer& desktopTimer()
{
    return *((juce::Timer*)&juce::Desktop::getInstance());
}

// The desktop sets its poll going again (or not, with no global listener left) whenever a global mouse
// listener comes or goes.
struct NoListener final : juce::MouseListener
{
};
} // namespace

void DesktopPointerPoll::editorShown()
{
    if (showing++ != 0 || desktopTimer().isTimerRunning())
        return;
    NoListener listener;
    auto& desktop = juce::Desktop::getInstance();
    desktop.addGlobalMouseListener (&listener);
    desktop.removeGlobalMouseListener (&listener);
}

void DesktopPointerPoll::editorHidden()
{
    if (showing > 0 && --showing == 0)
        desktopTimer().stopTimer();
}

void DesktopPointerPoll::keepStopped()
{
    if (showing == 0 && desktopTimer().isTimerRunning())
        desktopTimer().stopTimer();
}

bool DesktopPointerPoll::isPolling()
{
    return desktopTimer().isTimerRunning();
}
} // namespace tessivane::editor
