#include "ui/editor/DesktopFullScreen.h"

#include "ui/hosting/NativeWindowX11.h"

namespace tessivane::editor
{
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
            hostNative::x11::askFullScreen ((unsigned long)(juce::pointer_sized_uint)peer->getNativeHandle(),
                                            fullScreen);
        if (!fullScreen && asking->getBounds() != windowed)
            asking->setBounds (windowed);
    };
    ask();
    for (const int delay : {250, 1000})
        juce::Timer::callAfterDelay (delay, ask);
#endif
}
} // namespace tessivane::editor
