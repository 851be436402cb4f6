#pragma once

// The view gestures: the view panned by a drag (the middle button, Space, the background), the zoom
// tool's drag and click, and a two-finger pinch. Each is a gesture of the canvas's router
// (ui/canvas/GestureRouter.h) with its own state, and moves the view only through `ViewGestureHost`.

#include "ui/canvas/GestureRouter.h"

namespace tessivane
{
// What a view gesture may do to the canvas that runs it.
class ViewGestureHost
{
public:
    virtual ~ViewGestureHost() = default;

    virtual float zoom() const = 0;
    virtual juce::Point<float> offset() const = 0;
    // Shows the view at `offset` and `zoom` (the zoom already within its range).
    virtual void showView (juce::Point<float> offset, float zoom) = 0;
    // Zooms to `zoom` about a component point, which stays where it is.
    virtual void zoomAbout (float zoom, juce::Point<float> anchor) = 0;
    // A click on the empty background: nothing is selected or focused any more.
    virtual void clearSelection() = 0;
};

class ViewGesture : public CanvasGesture
{
public:
    explicit ViewGesture (ViewGestureHost& gestureHost) noexcept
        : host (gestureHost)
    {
    }

    bool release (const GesturePointer&) override { return true; }
    void cancel() override {}

protected:
    ViewGestureHost& host;
};

// The view follows the pointer from where it was at the press. A press on the empty background that
// never moves is a click, which clears the selection at its release.
class ViewPan final : public ViewGesture
{
public:
    explicit ViewPan (ViewGestureHost& host);

    // The press was on the empty background.
    void pressedOnBackground() noexcept { backgroundClick = true; }
    // The press was on the background and has not moved far enough to be a drag yet.
    bool isBackgroundClick() const noexcept { return backgroundClick; }

    void drag (const GesturePointer& pointer) override;
    bool release (const GesturePointer& pointer) override;
    [[nodiscard]] bool movesOnLift() const noexcept override { return true; }

private:
    juce::Point<float> offsetAtPress;
    bool backgroundClick = false;
};

// The zoom tool: a drag up zooms in about the press and down zooms out; a click steps in, or out
// when the press asked for it.
class ZoomDrag final : public ViewGesture
{
public:
    ZoomDrag (ViewGestureHost& host, float zoomAtPress, bool zoomOut) noexcept;

    void drag (const GesturePointer& pointer) override;
    bool release (const GesturePointer& pointer) override;
    [[nodiscard]] bool movesOnLift() const noexcept override { return false; }

    float startZoom() const noexcept { return zoomAtPress; }

private:
    float zoomAtPress;
    bool zoomOut;
};

// Two fingers zoom the view about their middle by the ratio of their spread. Fingers too close at the
// start wait until they are far enough apart. The pinch lasts until every finger has lifted; once one
// of its two fingers lifts, the other no longer zooms.
class Pinch final : public ViewGesture
{
public:
    Pinch (ViewGestureHost& host, int fingerA, juce::Point<float> a, int fingerB, juce::Point<float> b);

    // Both fingers' latest positions. True when the view moved.
    bool follow (juce::Point<float> a, juce::Point<float> b);
    // One finger lifted.
    void lift (int finger) noexcept;

    // Whether `finger` is one of the two that still zoom.
    bool zoomsWith (int finger) const noexcept { return twoFingers && (finger == first || finger == second); }
    int firstFinger() const noexcept { return first; }
    int secondFinger() const noexcept { return second; }

    void drag (const GesturePointer&) override {} // the canvas hands over both fingers through `follow`
    [[nodiscard]] bool movesOnLift() const noexcept override { return false; }
    bool followsPointer() const noexcept override { return false; }

private:
    void anchorAt (juce::Point<float> a, juce::Point<float> b);

    int first, second;
    bool twoFingers = true;
    bool spreadEnough = false;
    float startDistance = 0.0f;
    float startZoom = 1.0f;
    juce::Point<float> anchor; // canvas units
};
} // namespace tessivane
