#pragma once

#include "catalogue/Kinds.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

// The plots the tone shapers draw their response and running history in, in module coordinates: the
// painters, the equaliser's band gesture and the canvas's live history all take them from here.
namespace tessivane
{
inline juce::Rectangle<float> graphicEqPlot() noexcept
{
    return {54.0f, 92.0f, 660.0f, 265.0f};
}
inline juce::Rectangle<float> parametricEqPlot() noexcept
{
    return {54.0f, 92.0f, 996.0f, 268.0f};
}
inline juce::Rectangle<float> tiltwerkPlot() noexcept
{
    return {24.0f, 56.0f, 336.0f, 80.0f};
}

// The plot a tone shaper draws its running history over instead of a display strip; nullopt for a
// kind that is not one of them.
[[nodiscard]] std::optional<juce::Rectangle<float>> toneShaperHistoryArea (Kind kind) noexcept;
} // namespace tessivane
