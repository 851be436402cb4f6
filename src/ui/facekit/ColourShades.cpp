/*
 * Moves each colour channel towards 255 by scaling the distance left: 100 with factor 0.5 gives
 * 177.5, cut to 177.
 */
#include "ui/facekit/ColourShades.h"

namespace tessivane
{
juce::Colour lightenedChannels (juce::Colour colour, float factor) noexcept
{
    const auto channel = [factor] (juce::uint8 value)
    { return (juce::uint8) (int)(255.0f - (255.0f - (float)value) * factor); };
    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()),
                         colour.getAlpha());
}
} // namespace tessivane
