/*
 * Interns the window-manager atoms through an X library loaded at run time. DISPLAY is looked at
 * on each call, while the interning runs once per process, on the first call that finds a display
 * named.
 */
#include "support/VirtualDisplay.h"

#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

namespace tessivane::test
{
namespace
{
void internWindowManagerAtoms()
{
    void* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11 == nullptr)
        return;
    using Open = void* (*)(const char*);
    using Intern = unsigned long (*) (void*, const char*, int);
    const auto open = reinterpret_cast<Open> (dlsym (x11, "XOpenDisplay"));
    const auto intern = reinterpret_cast<Intern> (dlsym (x11, "XInternAtom"));
    // The last argument of XInternAtom is only_if_exists: 0 makes the server create a name it
    // lacks.
    if (open != nullptr && intern != nullptr)
        if (void* display = open (nullptr))
            for (const char* name :
                 {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
                  "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
                intern (display, name, 0);
}
} // namespace

bool prepareDisplayForWindows()
{
    const char* display = std::getenv ("DISPLAY");
    // An empty DISPLAY counts as unset.
    if (display == nullptr || *display == '\0')
        return false;
    static const bool prepared = []
    {
        internWindowManagerAtoms();
        return true;
    }();
    return prepared;
}
} // namespace tessivane::test
