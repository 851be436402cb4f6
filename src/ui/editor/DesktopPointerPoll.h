#pragma once

namespace tessivane::editor
{
// The framework's desktop asks the display server where the pointer is ten times a second while any
// component listens to the mouse globally, and every text field does from its creation: an editor
// keeps that poll going on the message thread for as long as it exists, shown or not. The editors of
// the process count themselves here while they show; when none shows, the poll stops, and it comes
// back as the first shows again. Message thread only.
class DesktopPointerPoll
{
public:
    // An editor shows (it is made, or comes back from its rest); the poll runs as the framework has it.
    static void editorShown();
    // An editor stopped showing (it rests, or goes while shown); the last one stops the poll.
    static void editorHidden();
    // While no editor shows: stops the poll again where the desktop set it going meanwhile (it does
    // whenever a global mouse listener comes or goes, as a tooltip's window does). A resting editor's
    // watch calls it.
    static void keepStopped();
    // Whether the framework's poll runs now.
    static bool isPolling();

private:
    static inline int showing = 0;
};
} // namespace tessivane::editor
