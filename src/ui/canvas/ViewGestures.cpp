#include "ui/canvas/ViewGestures.h"

#include "ui/canvas/ViewController.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr int dragThreshold = 4; // whole pixels before a press is a drag
constexpr int clickSlop = 3;     // whole pixels a click may travel
constexpr float zoomStep = 1.2f;
constexpr float zoomPerPixel = 0.01f;
constexpr float pinchSpreadMinimum = 8.0f;
} // namespace

ViewPan::ViewPan (ViewGestureHost& gestureHost)
    : ViewGesture (gestureHost)
    , offsetAtPress (gestureHost.offset())
{
}

void ViewPan::drag (const GesturePointer& pointer)
{
    if (pointer.travelled >= dragThreshold)
        backgroundClick = false;
    host.showView (offsetAtPress + (pointer.position - pointer.pressPosition), host.zoom());
}

bool ViewPan::release (const GesturePointer& pointer)
{
    if (backgroundClick && pointer.travelled <= clickSlop)
        host.clearSelection();
    return true;
}

//==============================================================================
ZoomDrag::ZoomDrag (ViewGestureHost& gestureHost, float startZoom, bool out) noexcept
    : ViewGesture (gestureHost)
    , zoomAtPress (startZoom)
    , zoomOut (out)
{
}

void ZoomDrag::drag (const GesturePointer& pointer)
{
    if (pointer.travelled >= dragThreshold)
        host.zoomAbout (zoomAtPress * std::exp ((pointer.pressPosition.y - pointer.position.y) * zoomPerPixel),
                        pointer.pressPosition);
}

bool ZoomDrag::release (const GesturePointer& pointer)
{
    if (pointer.travelled <= clickSlop)
        host.zoomAbout (zoomAtPress * (zoomOut ? 1.0f / zoomStep : zoomStep), pointer.pressPosition);
    return true;
}

//==============================================================================
Pinch::Pinch (ViewGestureHost& gestureHost, int fingerA, juce::Point<float> a, int fingerB, juce::Point<float> b)
    : ViewGesture (gestureHost)
    , first (fingerA)
    , second (fingerB)
{
    anchorAt (a, b);
}

void Pinch::anchorAt (juce::Point<float> a, juce::Point<float> b)
{
    startDistance = a.getDistanceFrom (b);
    spreadEnough = startDistance >= pinchSpreadMinimum;
    startZoom = host.zoom();
    anchor = ((a + b) * 0.5f - host.offset()) / startZoom;
}

bool Pinch::follow (juce::Point<float> a, juce::Point<float> b)
{
    if (!spreadEnough)
    {
        anchorAt (a, b);
        return false;
    }
    const auto zoom = juce::jlimit (ViewController::minimumZoom, ViewController::maximumZoom,
                                    startZoom * a.getDistanceFrom (b) / startDistance);
    host.showView ((a + b) * 0.5f - anchor * zoom, zoom);
    return true;
}

void Pinch::lift (int finger) noexcept
{
    if (finger == first || finger == second)
        twoFingers = false;
}
} // namespace tessivane
