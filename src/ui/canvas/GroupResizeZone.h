#pragma once

#include "canvasgeometry/HitTesting.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane
{
// The width of a group frame's resize border on screen.
int groupBorderWidth (float zoom) noexcept;

// The resize zone of a group frame (canvas units) under a component point: its edges and corners
// within the border width, found in the frame's own whole-pixel coordinates on screen.
inline juce::ResizableBorderComponent::Zone groupResizeZoneAt (juce::Rectangle<float> frame, CanvasView view,
                                                               juce::Point<float> position)
{
    const auto onScreen = frame.transformedBy (juce::AffineTransform::scale (view.zoom).translated (view.offset))
                              .getSmallestIntegerContainer();
    return juce::ResizableBorderComponent::Zone::fromPositionOnBorder (
        onScreen.withZeroOrigin(), juce::BorderSize<int> (groupBorderWidth (view.zoom)),
        position.roundToInt() - onScreen.getPosition());
}
} // namespace tessivane
