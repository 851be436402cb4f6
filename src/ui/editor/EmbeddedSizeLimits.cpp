#include "ui/editor/EmbeddedSizeLimits.h"

#include "ui/hosting/NativeWindowX11.h"

namespace
{
// The framework lets the back buffer of a window go after three seconds without painting, and places
// the window again (hints included) when it makes a new one; a shorter pause than that is enough here.
constexpr std::uint32_t pauseBeforeNewBufferMs = 2000;
} // namespace

EmbeddedSizeLimits::EmbeddedSizeLimits (juce::Component& editorToLimit, juce::Point<int> smallestSize,
                                        juce::Point<int> largestSize)
    : editor (editorToLimit)
    , smallest (smallestSize)
    , largest (largestSize)
{
}

EmbeddedSizeLimits::~EmbeddedSizeLimits()
{
    watch (nullptr);
}

void EmbeddedSizeLimits::watch (juce::Component* windowOwner)
{
    if (watched == windowOwner)
        return;
    if (watched != nullptr)
        watched->removeComponentListener (this);
    watched = windowOwner;
    if (watched != nullptr)
        watched->addComponentListener (this);
}

void EmbeddedSizeLimits::apply()
{
    auto* peer = editor.getPeer();
    watch (peer != nullptr ? &peer->getComponent() : nullptr);
    if (peer == nullptr)
        return;
    // The limits in the window's own pixels: the editor may be scaled inside the component that owns
    // the window (the LV2 wrapper's), which the platform scales again.
    auto& owner = peer->getComponent();
    const auto scale = peer->getPlatformScaleFactor();
    const auto inWindow = [&] (juce::Point<int> size)
    {
        const auto area = owner.getLocalArea (&editor, juce::Rectangle<int> (size.x, size.y));
        return juce::Point<int> (juce::roundToInt (area.getWidth() * scale),
                                 juce::roundToInt (area.getHeight() * scale));
    };
    // The framework's own hints may still wait in its connection's buffer, and would reach the server
    // after these and replace them: a round trip on its connection (the pointer's position) sends them
    // first.
    juce::Desktop::getInstance().getMousePosition();
    tessivane::hostNative::x11::setSizeLimits ((unsigned long)(juce::pointer_sized_uint)peer->getNativeHandle(),
                                               inWindow (smallest), inWindow (largest));
}

void EmbeddedSizeLimits::painted()
{
    // Drawn through OpenGL, the editor paints on the context's own thread, and the framework keeps no
    // back buffer of the window to let go.
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
        return;
    const auto now = juce::Time::getMillisecondCounter();
    const bool afterPause = !paintedBefore || now - lastPaint >= pauseBeforeNewBufferMs;
    lastPaint = now;
    paintedBefore = true;
    if (afterPause)
        apply();
}

void EmbeddedSizeLimits::componentMovedOrResized (juce::Component&, bool, bool)
{
    apply();
}

void EmbeddedSizeLimits::componentBeingDeleted (juce::Component&)
{
    watch (nullptr);
}
