// Asks a top-level window to close the way a window manager's close button does: a WM_DELETE_WINDOW
// client message, for the tests of the programs on a virtual display without a window manager.
//
//   tessivane_close_window --prepare         makes the window manager's protocol atoms, as a window
//                                            manager would, and stays connected until it is ended:
//                                            the framework looks them up only if they exist when a
//                                            program starts, and never hears a close request otherwise
//                                            (the display forgets them when its last client leaves)
//   tessivane_close_window <window id>       (as xwininfo prints it, e.g. 0x200021)
//
// Exits 0 once done, 1 when the display cannot be opened or the id is not a number.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

int main (int argc, char** argv)
{
    if (argc == 2 && std::strcmp (argv[1], "--prepare") == 0)
    {
        Display* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return 1;
        for (const char* name : {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_STATE", "WM_CHANGE_STATE"})
            XInternAtom (display, name, False);
        XSync (display, False);
        std::puts ("ready");
        std::fflush (stdout);
        for (XEvent event;;)
            XNextEvent (display, &event);
    }
    char* end = nullptr;
    const auto window = argc == 2 ? (Window)std::strtoul (argv[1], &end, 0) : 0;
    if (window == 0 || end == nullptr || *end != 0)
    {
        std::fprintf (stderr, "usage: %s <window id>\n", argv[0]);
        return 1;
    }
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "close-window: cannot open the display\n");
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
    XSync (display, False);
    XCloseDisplay (display);
    return 0;
}
