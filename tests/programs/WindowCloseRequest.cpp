// Asks a top-level window to close the way a window manager's close button does: a WM_DELETE_WINDOW
// client message, for the tests of the programs on a virtual display without a window manager.
//
//   tessivane_close_window <window name>
//
// Exits 0 once the message is sent, 1 when the display cannot be opened or no window has the name.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace
{
// The first window below `window` (itself included) whose name is `name`; 0 when none is.
Window findNamed (Display* display, Window window, const char* name)
{
    char* windowName = nullptr;
    if (XFetchName (display, window, &windowName) != 0 && windowName != nullptr)
    {
        const bool same = std::strcmp (windowName, name) == 0;
        XFree (windowName);
        if (same)
            return window;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = findNamed (display, children[i], name);
    if (children != nullptr)
        XFree (children);
    return found;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <window name>\n", argv[0]);
        return 1;
    }
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "close-window: cannot open the display\n");
        return 1;
    }
    const Window window = findNamed (display, DefaultRootWindow (display), argv[1]);
    if (window == 0)
    {
        std::fprintf (stderr, "close-window: no window is called \"%s\"\n", argv[1]);
        XCloseDisplay (display);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom (display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (display, window, False, NoEventMask, &event);
    XFlush (display);
    XCloseDisplay (display);
    return 0;
}
