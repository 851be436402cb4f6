#pragma once

// The canvas's view controller: the view moves the canvas offers, worked out from the view it shows
// and the room it has: a zoom about a point, a rectangle fitted below the toolbox band, one module
// focused and the view before it given back, and the edge scroll of a dragged cable. It works out
// views and remembers only what the focus toggle needs; the canvas keeps each view in the document.

#include "model/SuggestedWiring.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace tessivane
{
// The room a view is worked out for: the component's size and the toolbox band over its top.
struct ViewRoom
{
    float width = 0.0f, height = 0.0f;
    int topInset = 0;
};

class ViewController
{
public:
    static constexpr float minimumZoom = 0.1f;
    static constexpr float maximumZoom = 2.0f;
    static constexpr float maximumFitZoom = 1.25f;

    // `current` zoomed to `zoom` (held to the zoom range) about a component point, which stays where
    // it is on screen; none for a zoom that is not a number or a view without a zoom.
    [[nodiscard]] static std::optional<View> zoomedAbout (const View& current, float zoom, juce::Point<float> anchor);
    // The view that fits `bounds` (patch coordinates) into the room below the band, zoomed in at
    // most to `maximum`.
    static View fitting (juce::Rectangle<float> bounds, float maximum, const ViewRoom& room);

    // The view a focus toggle on the module whose panel is `box` (patch coordinates) goes to: the
    // module filling the room, or, when this module is focused and the view has not moved since,
    // the view from before the focus. None when the room is too small to show anything.
    [[nodiscard]] std::optional<View> toggleFocus (int moduleId, juce::Rectangle<float> box, const View& current,
                                                   const ViewRoom& room);
    // The view a focus toggle gives back, while one is focused.
    const std::optional<View>& viewBeforeFocus() const noexcept { return savedView; }

private:
    std::optional<View> savedView;
    View zoomedView{32.0f, 24.0f, 1.0f};
    int zoomedModuleId = 0;
};

// Edge auto-scroll: the direction a pointer near the edges of `area` scrolls the view (each axis -1..1;
// 0 deeper inside than the edge zone or farther outside than the margin), and the view offset that
// direction gives after `elapsedMs` (at most 50 ms counted).
juce::Point<float> edgeScrollDirection (juce::Rectangle<float> area, juce::Point<float> pointer,
                                        float displayScale) noexcept;
juce::Point<float> edgeScrollOffset (juce::Point<float> direction, double elapsedMs, float displayScale) noexcept;
} // namespace tessivane
