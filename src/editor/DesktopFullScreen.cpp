#include "editor/DesktopFullScreen.h"

#if JUCE_LINUX
  #include <X11/Xlib.h>
  #include <dlfcn.h>
#endif

namespace tessivane::editor
{
namespace
{
#if JUCE_LINUX
// The few calls of the X library the request needs, found at run time as the framework finds its own
// (no display library is linked into the program).
struct XCalls
{
    decltype (&XOpenDisplay) openDisplay = nullptr;
    decltype (&XCloseDisplay) closeDisplay = nullptr;
    decltype (&XInternAtom) internAtom = nullptr;
    decltype (&XDefaultRootWindow) rootWindow = nullptr;
    decltype (&XSendEvent) sendEvent = nullptr;
    decltype (&XFlush) flush = nullptr;

    static const XCalls* find()
    {
        static const XCalls calls = []
        {
            XCalls found;
            if (void* library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL))
            {
                found.openDisplay = (decltype (found.openDisplay))dlsym (library, "XOpenDisplay");
                found.closeDisplay = (decltype (found.closeDisplay))dlsym (library, "XCloseDisplay");
                found.internAtom = (decltype (found.internAtom))dlsym (library, "XInternAtom");
                found.rootWindow = (decltype (found.rootWindow))dlsym (library, "XDefaultRootWindow");
                found.sendEvent = (decltype (found.sendEvent))dlsym (library, "XSendEvent");
                found.flush = (decltype (found.flush))dlsym (library, "XFlush");
            }
            return found;
        }();
        const bool complete = calls.openDisplay != nullptr && calls.closeDisplay != nullptr &&
                              calls.internAtom != nullptr && calls.rootWindow != nullptr &&
                              calls.sendEvent != nullptr && calls.flush != nullptr;
        return complete ? &calls : nullptr;
    }
};

// Asks the window manager to add or remove the window's full-screen state (the message a client sends
// for a window on the screen); leaving it, the maximised state the framework asked for on the way in
// goes too.
void askWindowManager (juce::ComponentPeer& peer, bool fullScreen)
{
    const auto* x = XCalls::find();
    if (x == nullptr)
        return;
    Display* display = x->openDisplay (nullptr);
    if (display == nullptr)
        return;
    const auto send = [&] (bool add, const char* first, const char* second)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = (::Window)(juce::pointer_sized_uint)peer.getNativeHandle();
        event.xclient.message_type = x->internAtom (display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = add ? 1 : 0;
        event.xclient.data.l[1] = (long)x->internAtom (display, first, False);
        event.xclient.data.l[2] = second != nullptr ? (long)x->internAtom (display, second, False) : 0;
        event.xclient.data.l[3] = 1; // an ordinary program asks
        x->sendEvent (display, x->rootWindow (display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                      &event);
    };
    send (fullScreen, "_NET_WM_STATE_FULLSCREEN", nullptr);
    if (!fullScreen)
        send (false, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    x->flush (display);
    x->closeDisplay (display);
}
#endif
} // namespace

void setDesktopFullScreen (juce::ResizableWindow& window, bool fullScreen)
{
    window.setFullScreen (fullScreen);
#if JUCE_LINUX
    // The framework's own requests (the window's mapping, its maximising) go out on its connection and
    // may reach the window manager after this one, which it then ignores for a window it does not manage
    // yet: the request is made again a little later, while the window still asks for that state.
    // Back from full screen the window takes its windowed place again once the manager has let it go.
    const auto windowed = window.getBounds();
    juce::Component::SafePointer<juce::ResizableWindow> asking (&window);
    const auto ask = [asking, fullScreen, windowed]
    {
        if (asking == nullptr || asking->isFullScreen() != fullScreen)
            return;
        if (auto* peer = asking->getPeer(); peer != nullptr && peer->getNativeHandle() != nullptr)
            askWindowManager (*peer, fullScreen);
        if (!fullScreen && asking->getBounds() != windowed)
            asking->setBounds (windowed);
    };
    ask();
    for (const int delay : {250, 1000})
        juce::Timer::callAfterDelay (delay, ask);
#endif
}
} // namespace tessivane::editor
