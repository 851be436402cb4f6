// A user's hand on a virtual display, for the tests of the programs in real hosts: the X server's test
// extension moves the pointer, clicks and types, so that the events reach whichever window the server
// gives them to, as a real mouse and keyboard's do.
//
//   tessivane_user_input click <x> <y>    moves the pointer to the root window's point and clicks
//   tessivane_user_input move <x> <y>     moves the pointer to the root window's point
//   tessivane_user_input resize <window> <width> <height>
//                                         asks for a window (given as 0x...) to take that size, as a
//                                         drag of its frame does: a window manager keeps it within the
//                                         window's size limits
//   tessivane_user_input type <text>      types the text's letters and digits, key by key
//   tessivane_user_input key <name>       presses and releases one key by its name (F11, Escape...)
//   tessivane_user_input focus            prints the window that has the input focus (as 0x...)
//
// Several commands may follow one another. Exits 0 once done, 1 when the display cannot be opened, the
// extension is missing or a command is not understood.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
void settle (Display* display, int milliseconds)
{
    XSync (display, False);
    std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
}
} // namespace

int main (int argc, char** argv)
{
    Display* display = XOpenDisplay (nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display == nullptr || !XTestQueryExtension (display, &event, &error, &major, &minor))
        return 1;
    for (int i = 1; i < argc; ++i)
    {
        const bool click = std::strcmp (argv[i], "click") == 0;
        if ((click || std::strcmp (argv[i], "move") == 0) && i + 2 < argc)
        {
            XTestFakeMotionEvent (display, -1, std::atoi (argv[i + 1]), std::atoi (argv[i + 2]), CurrentTime);
            settle (display, 100);
            if (click)
            {
                XTestFakeButtonEvent (display, 1, True, CurrentTime);
                settle (display, 80);
                XTestFakeButtonEvent (display, 1, False, CurrentTime);
                settle (display, 300);
            }
            i += 2;
        }
        else if (std::strcmp (argv[i], "type") == 0 && i + 1 < argc)
        {
            for (const char* letter = argv[++i]; *letter != 0; ++letter)
            {
                const char name[2] = {*letter, 0};
                const auto code = XKeysymToKeycode (display, XStringToKeysym (name));
                if (code == 0)
                    return 1;
                XTestFakeKeyEvent (display, code, True, CurrentTime);
                XTestFakeKeyEvent (display, code, False, CurrentTime);
                settle (display, 80);
            }
        }
        else if (std::strcmp (argv[i], "key") == 0 && i + 1 < argc)
        {
            const auto code = XKeysymToKeycode (display, XStringToKeysym (argv[++i]));
            if (code == 0)
                return 1;
            XTestFakeKeyEvent (display, code, True, CurrentTime);
            settle (display, 50);
            XTestFakeKeyEvent (display, code, False, CurrentTime);
            settle (display, 300);
        }
        else if (std::strcmp (argv[i], "resize") == 0 && i + 3 < argc)
        {
            const auto window = (Window)std::strtoul (argv[i + 1], nullptr, 16);
            const int width = std::atoi (argv[i + 2]), height = std::atoi (argv[i + 3]);
            if (window == 0 || width <= 0 || height <= 0)
                return 1;
            XResizeWindow (display, window, (unsigned)width, (unsigned)height);
            settle (display, 300);
            i += 3;
        }
        else if (std::strcmp (argv[i], "focus") == 0)
        {
            Window focused = 0;
            int revert = 0;
            XGetInputFocus (display, &focused, &revert);
            std::printf ("0x%lx\n", (unsigned long)focused);
        }
        else
            return 1;
    }
    XCloseDisplay (display);
    return 0;
}
